/*
 * Drives WebViewController from the shared ViewsTest host screen. Each test pushes a screen for a
 * HyperTextModel with open, then checks which of the web view and the styled-text scroll view is
 * visible. It also checks what the scripted loader was asked to fetch and how the spinner and back
 * button behave. The ScriptedLoader is installed as the default web loader, so tests finish,
 * commit or fail each load by hand. The loop tests pop each screen before the next case, so every
 * case starts from the host.
 */
#include "Quelvarin/views/WebViewController.h"
#include "ViewsFixture.h"
#include "testing/Finders.h"
#include "ui/app/Application.h"
#include "ui/controllers/BarButtonItem.h"
#include "ui/controllers/NavigationItem.h"
#include "ui/graphics/Image.h"
#include "web/ScriptedLoader.h"

namespace {

using quelvarin::HyperTextModel;
using quelvarin::WebViewController;

class WebViewControllerTest : public viewstest::ViewsTest {
protected:
    // The loader must be the default before any screen is created, so that every web view made
    // later loads through it. The member initialiser has already run when this body executes.
    WebViewControllerTest() { web::WebView::defaultLoader() = loader; }

    /// The screen pushed for `model`, as the terms row pushes it.
    std::shared_ptr<WebViewController> open(std::optional<HyperTextModel> model) {
        auto screen = WebViewController::create();
        screen->model = std::move(model);
        // The push has no animation so the screen is on top at once. Running until idle and laying
        // out lets queued work and the first load request happen before any check.
        navigation->pushViewController(screen, false);
        env.runUntilIdle();
        env.layout();
        return screen;
    }

    std::shared_ptr<web::ScriptedLoader> loader = foundation::make<web::ScriptedLoader>();
};

// The title, the address and the offline HTML content that is used when the address cannot be
// opened.
const HyperTextModel terms{"Terms of Use", "https://issuer.example/terms", "<p>Offline terms</p>"};

TEST_F(WebViewControllerTest, AnOpenableAddressLoadsInTheWebViewUnderTheTitle) {
    const auto screen = open(terms);
    // The screen's views are held as weak pointers, so lock gives the test a strong reference
    // while it checks them.
    const auto page = screen->wkWebView.lock();
    EXPECT_FALSE(page->isHidden());
    EXPECT_TRUE(screen->scrollView.lock()->isHidden());
    EXPECT_EQ(screen->title(), "Terms of Use");
    // Exactly one load is requested, for the model's address, with a 60-second timeout.
    ASSERT_EQ(loader->tasks().size(), 1U);
    EXPECT_EQ(loader->lastTask()->request().url.absoluteString(), "https://issuer.example/terms");
    EXPECT_EQ(loader->lastTask()->request().timeoutInterval, 60);
    EXPECT_TRUE(screen->activityIndicator.lock()->isAnimating());
    EXPECT_FALSE(navigation->isNavigationBarHidden());
}

TEST_F(WebViewControllerTest, TheSpinnerStopsHoweverTheLoadEnds) {
    enum class End { finish, failAfterCommit, failBeforeStart };
    // Three ways for a load to end: it finishes, it fails after its content has started arriving,
    // or it fails before any commit. Each case gets a fresh screen and the same offline error.
    for (const auto end : {End::finish, End::failAfterCommit, End::failBeforeStart}) {
        const auto screen = open(terms);
        const auto spinner = screen->activityIndicator.lock();
        ASSERT_TRUE(spinner->isAnimating());
        const auto task = loader->lastTask();
        const web::Error offline{-1009, web::Error::urlDomain,
                                 "The Internet connection appears to be offline."};
        switch (end) {
        case End::finish:
            task->finish("<html>terms</html>");
            break;
        case End::failAfterCommit:
            task->commit();
            task->fail(offline);
            break;
        case End::failBeforeStart:
            task->fail(offline);
            break;
        }
        // The loader's completions reach the screen only when queued work runs, so the spinner is
        // checked after this.
        env.runUntilIdle();
        EXPECT_FALSE(spinner->isAnimating()) << static_cast<int>(end);
        EXPECT_TRUE(spinner->isHidden());
        navigation->popViewController(false);
    }
}

TEST_F(WebViewControllerTest, WithoutAnOpenableAddressTheContentIsShownAsStyledText) {
    struct Case {
        std::optional<std::string> url;
        bool openable;
    };
    for (const auto& c :
         {Case{"", true}, Case{"not an address|x", true}, Case{"https://issuer.example/t", false}}) {
        // The handler captures the current case by reference; that case outlives the push and
        // checks of this iteration.
        ui::Application::shared().setCanOpenURLHandler([&c](const std::string&) { return c.openable; });
        // The three cases are an empty address, an unparseable string, and a well-formed address
        // that the application refuses to open. All three must fall back to text.
        const auto screen = open(HyperTextModel{"Privacy", c.url, "<p>Read <b>these</b> terms</p>"});
        EXPECT_TRUE(screen->wkWebView.lock()->isHidden()) << c.url.value_or("");
        EXPECT_FALSE(screen->scrollView.lock()->isHidden());
        // The loader is shared across iterations, so an empty list shows that none of the cases so
        // far asked for a page.
        EXPECT_TRUE(loader->tasks().empty()) << "no page was asked for";
        const auto label = screen->contentLabel.lock();
        ASSERT_TRUE(label->attributedText());
        // The HTML tags are gone from the label's text, leaving only the words.
        EXPECT_EQ(label->attributedText()->string(), "Read these terms");
        EXPECT_TRUE(ui::testing::findByText("Read these terms"));
        navigation->popViewController(false);
    }
}

TEST_F(WebViewControllerTest, WithoutModelOrContentNoDataIsFound) {
    // The cases are no model at all, and a model with an empty address and content made only of
    // spaces. Both must show the no-data message.
    for (const auto& model :
         {std::optional<HyperTextModel>(), std::optional(HyperTextModel{"Empty", "", "  "})}) {
        const auto screen = open(model);
        // The title follows the model's text, and stays empty when there is no model.
        EXPECT_EQ(screen->title(), model ? model->text : std::nullopt);
        EXPECT_FALSE(screen->scrollView.lock()->isHidden());
        EXPECT_TRUE(ui::testing::findByText("No data found"));
        navigation->popViewController(false);
    }
}

TEST_F(WebViewControllerTest, TheBackImageHidesTheBarAndPopsTheScreen) {
    std::weak_ptr<WebViewController> weak;
    {
        const auto screen = open(terms);
        weak = screen;
        EXPECT_TRUE(screen->navigationItem()->hidesBackButton());
        const auto item = screen->navigationItem()->leftBarButtonItem();
        ASSERT_TRUE(item);
        const auto back = std::dynamic_pointer_cast<ui::Button>(item->customView());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->frame().size, (ui::Size{30, 30}));
        ASSERT_TRUE(back->image());
        EXPECT_EQ(back->image()->name(), "back_icon");
        EXPECT_TRUE(events.tap(back));
        EXPECT_TRUE(navigation->isNavigationBarHidden());
    }
    // Advancing the environment's clock lets the pop complete before the top screen is checked.
    env.advance(1);
    EXPECT_EQ(navigation->topViewController(), host);
    // Nothing else may keep the screen alive after the pop, including the back button's tap
    // handler.
    EXPECT_TRUE(weak.expired());
}

} // namespace
