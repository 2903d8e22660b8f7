#include "Quelvarin/views/GenericAlertView.h"

#include "Ostrevalkine/controls/NuvControlSupport.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "ui/app/Screen.h"
#include "ui/graphics/Layer.h"

namespace quelvarin {

namespace {
constexpr double alertPanelWidth = 300;
constexpr double panelHeight = 280;
constexpr double alertInset = 20;
constexpr double imageSize = 64;
constexpr double alertButtonHeight = 44;
constexpr double alertBackdropAlpha = 0.4;

std::shared_ptr<ui::Button> panelButton(const char* identifier) {
    auto button = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    button->setAccessibilityIdentifier(identifier);
    return button;
}

// Cancel and proceed side by side along the panel's foot; a lone proceed button spans the foot, so it
// sits in the middle.
void placeButtons(const ui::View& panel, ui::Button& proceed, ui::Button& cancel, bool single) {
    const double width = panel.bounds().width();
    const double top = panel.bounds().height() - alertInset - alertButtonHeight;
    if (single) {
        proceed.setFrame({alertInset, top, width - 2 * alertInset, alertButtonHeight});
        return;
    }
    const double buttonWidth = (width - 3 * alertInset) / 2;
    cancel.setFrame({alertInset, top, buttonWidth, alertButtonHeight});
    proceed.setFrame({2 * alertInset + buttonWidth, top, buttonWidth, alertButtonHeight});
}
} // namespace

// A full-screen backdrop holding the centred panel: image, message, then cancel and proceed side by side.
void GenericAlertView::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        const auto screen = ui::Screen::main().bounds();
        auto alert = foundation::make<GenericAlertView>();
        alert->setFrame(screen);
        alert->setBackgroundColor(ui::Color::black().withAlphaComponent(alertBackdropAlpha));
        auto panel = foundation::make<ui::View>(ui::Rect{(screen.width() - alertPanelWidth) / 2,
                                                         (screen.height() - panelHeight) / 2, alertPanelWidth,
                                                         panelHeight});
        panel->setBackgroundColor(ui::Color::white());
        panel->setAutoresizingMask(
            ui::AutoresizingMask::flexibleLeftMargin | ui::AutoresizingMask::flexibleRightMargin |
            ui::AutoresizingMask::flexibleTopMargin | ui::AutoresizingMask::flexibleBottomMargin);
        alert->addSubview(panel);
        auto image = foundation::make<ui::ImageView>(
            ui::Rect{(alertPanelWidth - imageSize) / 2, alertInset, imageSize, imageSize});
        image->setContentMode(ui::ContentMode::scaleAspectFit);
        panel->addSubview(image);
        const double textTop = alertInset * 2 + imageSize;
        const double buttonTop = panelHeight - alertInset - alertButtonHeight;
        auto message = foundation::make<ui::Label>(
            ui::Rect{alertInset, textTop, alertPanelWidth - 2 * alertInset, buttonTop - textTop});
        message->setNumberOfLines(0);
        message->setTextAlignment(ui::TextAlignment::center);
        panel->addSubview(message);
        auto cancel = panelButton("GenericAlertView.cancel");
        cancel->setTitle("Cancel");
        auto proceed = panelButton("GenericAlertView.proceed");
        placeButtons(*panel, *proceed, *cancel, false);
        panel->addSubview(cancel);
        panel->addSubview(proceed);
        proceed->addTarget(alert, &GenericAlertView::proceedActions, ui::ControlEvents::touchUpInside);
        cancel->addTarget(alert, &GenericAlertView::cancelActions, ui::ControlEvents::touchUpInside);

        alert->outerView = panel;
        alert->img = image;
        alert->contentLbl = message;
        alert->proceedBtn = proceed;
        alert->cancelBtn = cancel;
        alert->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{alert};
    });
}

std::shared_ptr<GenericAlertView> GenericAlertView::loadFromNib() {
    return firstFrameworkNibObject<GenericAlertView>(nibName);
}

void GenericAlertView::layoutSubviews() {
    ui::View::layoutSubviews();
    const auto panel = outerView.lock();
    const auto proceed = proceedBtn.lock();
    const auto cancel = cancelBtn.lock();
    if (!panel || !img.lock() || !contentLbl.lock() || !proceed || !cancel) {
        return;
    }
    // Read at every layout, so a changed theme colour shows at the next pass.
    const auto theme = themeColor();
    panel->layer()->setCornerRadius(10);
    proceed->layer()->setCornerRadius(10);
    cancel->setHidden(alertSingleAction);
    placeButtons(*panel, *proceed, *cancel, alertSingleAction);
    cancel->setTitleColor(theme);
    cancel->layer()->setCornerRadius(10);
    cancel->layer()->setBorderWidth(1);
    cancel->layer()->setBorderColor(theme);
    proceed->setTitleColor(ui::Color::white());
    proceed->setBackgroundColor(theme);
}

void GenericAlertView::proceedActions(ui::Button&) {
    ostrevalkine::fireClosure(onClick, sharedAs<GenericAlertView>(), true);
}

void GenericAlertView::cancelActions(ui::Button&) {
    ostrevalkine::fireClosure(onClick, sharedAs<GenericAlertView>(), false);
}

} // namespace quelvarin
