#include "Quelvarin/views/WebViewController.h"

#include "Quelvarin/environment/NuvBundle.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "foundation/HtmlImport.h"
#include "foundation/Url.h"
#include "ui/app/Application.h"
#include "ui/app/Screen.h"
#include "ui/controllers/BarButtonItem.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controllers/NavigationItem.h"
#include "ui/graphics/Image.h"

namespace quelvarin {

namespace {
constexpr const char* noDataText = "No data found";
constexpr double pageMargin = 16;
constexpr double backButtonSize = 30;
constexpr double pageTimeout = 60;
} // namespace

void WebViewController::registerNib() {
    registerFrameworkNib(nibName, [](const std::shared_ptr<foundation::Object>& owner) {
        const auto screen = ui::Screen::main().bounds();
        auto root = foundation::make<ui::View>(screen);
        root->setBackgroundColor(ui::Color::white());
        auto scroll = foundation::make<ui::ScrollView>(screen);
        scroll->setAutoresizingMask(flexibleSize);
        root->addSubview(scroll);
        auto label = foundation::make<ui::Label>(ui::Rect{
            pageMargin, pageMargin, screen.width() - 2 * pageMargin, screen.height() - 2 * pageMargin});
        label->setNumberOfLines(0);
        label->setAutoresizingMask(flexibleSize);
        scroll->addSubview(label);
        auto page = foundation::make<web::WebView>(screen);
        page->setAutoresizingMask(flexibleSize);
        root->addSubview(page);
        auto spinner = foundation::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::large);
        spinner->setCenter(root->center());
        root->addSubview(spinner);

        if (const auto screenController = std::dynamic_pointer_cast<WebViewController>(owner)) {
            screenController->setView(root);
            screenController->scrollView = scroll;
            screenController->contentLabel = label;
            screenController->wkWebView = page;
            screenController->activityIndicator = spinner;
        }
        return std::vector<std::shared_ptr<foundation::Object>>{root};
    });
}

namespace {
// The address a text makes, when it makes one.
std::optional<foundation::Url> address(const std::optional<std::string>& text) {
    return foundation::Url::make(text.value_or(""));
}
} // namespace

std::shared_ptr<WebViewController> WebViewController::create(std::optional<std::string> nibName,
                                                             std::shared_ptr<foundation::Bundle> bundle) {
    return foundation::make<WebViewController>(std::move(nibName), std::move(bundle));
}

std::shared_ptr<WebViewController> WebViewController::create() {
    return create(nibName, NuvBundle::shared().frameworkBundle());
}

WebViewController::WebViewController(std::optional<std::string> nibName,
                                     std::shared_ptr<foundation::Bundle> bundle)
    : ui::ViewController(std::move(nibName), std::move(bundle)) {}

void WebViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setUpContent();
}

void WebViewController::setUpContent() {
    const auto page = wkWebView.lock();
    const auto scroll = scrollView.lock();
    const auto label = contentLabel.lock();
    const auto spinner = activityIndicator.lock();
    if (page) {
        page->setNavigationDelegate(sharedAs<WebViewController>());
    }
    setTitle(model ? model->text : std::nullopt);
    setUpNavigationBar();

    if (scroll) {
        scroll->setHidden(false);
    }
    if (page) {
        page->setHidden(true);
    }
    if (spinner) {
        spinner->setHidden(true);
    }
    if (label) {
        label->setText(noDataText);
    }

    const auto url = model ? model->url : std::nullopt;
    if (const auto valid = address(url);
        valid && ui::Application::shared().canOpenURL(valid->absoluteString())) {
        if (scroll) {
            scroll->setHidden(true);
        }
        if (page) {
            page->setHidden(false);
        }
        if (spinner) {
            spinner->setHidden(false);
        }
        loadPage(url);
        return;
    }
    showContent(model ? model->content.value_or("") : "");
}

bool WebViewController::showContent(const std::string& html) {
    const auto label = contentLabel.lock();
    auto text = foundation::attributedStringFromHtml(html);
    // An empty import is what unreadable content gives: "No data found" stays.
    if (!label || text.empty()) {
        return false;
    }
    label->setAttributedText(std::move(text));
    if (const auto scroll = scrollView.lock()) {
        const double width = scroll->bounds().width() - 2 * pageMargin;
        const auto fitted = label->sizeThatFits({width, 0});
        label->setFrame({pageMargin, pageMargin, width, fitted.height});
        scroll->setContentSize({scroll->bounds().width(), fitted.height + 2 * pageMargin});
    }
    return true;
}

void WebViewController::setUpNavigationBar() {
    if (const auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, false);
    }
    navigationItem()->setHidesBackButton(true, true);
    const auto bundle = NuvBundle::shared().frameworkBundle();
    if (!bundle) {
        return;
    }
    auto back = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    back->addTarget(sharedAs<WebViewController>(), &WebViewController::backTapped,
                    ui::ControlEvents::touchUpInside);
    back->setFrame({0, 0, backButtonSize, backButtonSize});
    back->setImage(ui::Image::named("back_icon", bundle));
    back->setAccessibilityIdentifier("back_icon");
    navigationItem()->setLeftBarButtonItems({ui::BarButtonItem::withCustomView(back)});
}

void WebViewController::loadPage(const std::optional<std::string>& urlString) {
    const auto valid = address(urlString);
    const auto page = wkWebView.lock();
    if (!valid || !page) {
        return;
    }
    page->load({*valid, foundation::UrlRequest::CachePolicy::useProtocolCachePolicy, pageTimeout});
}

void WebViewController::backTapped(ui::Button&) {
    const auto navigation = navigationController();
    if (!navigation) {
        return;
    }
    navigation->setNavigationBarHidden(true, false);
    navigation->popViewController(true);
}

void WebViewController::didStartProvisionalNavigation(web::WebView&,
                                                      const std::shared_ptr<web::Navigation>&) {
    if (const auto spinner = activityIndicator.lock()) {
        spinner->startAnimating();
    }
}

void WebViewController::didFailProvisionalNavigation(web::WebView&, const std::shared_ptr<web::Navigation>&,
                                                     const web::Error&) {
    stopIndicator();
}

void WebViewController::didFinish(web::WebView&, const std::shared_ptr<web::Navigation>&) {
    stopIndicator();
}

void WebViewController::didFail(web::WebView&, const std::shared_ptr<web::Navigation>&, const web::Error&) {
    stopIndicator();
}

void WebViewController::stopIndicator() {
    if (const auto spinner = activityIndicator.lock()) {
        spinner->stopAnimating();
    }
}

} // namespace quelvarin
