/*
 * Checks the generic alert view as an owner fills it after loading it from its nib: message text,
 * an image from the framework bundle, the proceed title, the single-action flag, and an onClick
 * callback that receives true for proceed and false for cancel. The cancel button's visibility and
 * the theme-driven button colours are applied only during layout. The tests therefore change these
 * inputs, call setNeedsLayout and run a layout pass before they check. The alert never removes
 * itself; dismissal is left to the owner.
 */
#include "Quelvarin/environment/NuvBundle.h"
#include "Quelvarin/views/GenericAlertView.h"
#include "ViewsFixture.h"
#include "foundation/Bundle.h"
#include "testing/Finders.h"
#include "ui/app/Screen.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/Layer.h"
#include "ui/resources/NibRegistry.h"

namespace {

using quelvarin::GenericAlertView;

class GenericAlertViewTest : public viewstest::ViewsTest {
protected:
    /// The alert as an owner shows it: loaded, filled, on its screen, listening.
    std::shared_ptr<GenericAlertView> showAlert(bool singleAction) {
        auto alert = GenericAlertView::loadFromNib();
        EXPECT_TRUE(alert);
        if (!alert) {
            return nullptr;
        }
        alert->contentLbl.lock()->setText("Set the daily limit to $ 500?");
        alert->img.lock()->setImage(
            ui::Image::named("checked", quelvarin::NuvBundle::shared().frameworkBundle()));
        alert->proceedBtn.lock()->setTitle("Proceed");
        alert->alertSingleAction = singleAction;
        alert->onClick = [this](bool proceed) { answers.push_back(proceed); };
        show(alert, ui::Screen::main().bounds());
        return alert;
    }

    // One entry per tap: true for proceed, false for cancel.
    std::vector<bool> answers;
};

TEST_F(GenericAlertViewTest, ProceedAndCancelReportTheirAnswerOncePerTap) {
    const auto alert = showAlert(false);
    ASSERT_TRUE(alert);
    EXPECT_TRUE(ui::testing::findByText("Set the daily limit to $ 500?"));
    EXPECT_TRUE(alert->img.lock()->image());
    EXPECT_TRUE(events.tap(alert->cancelBtn.lock()));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(events.tap(ui::testing::findByText("Proceed")));
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    // After two taps the alert is still in its superview, because the tap only reports the answer.
    EXPECT_TRUE(alert->superview()) << "closing is the owner's work";
}

TEST_F(GenericAlertViewTest, ASingleActionAlertHidesCancelFromTheNextLayout) {
    const auto alert = showAlert(true);
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->cancelBtn.lock()->isHidden());
    EXPECT_TRUE(events.tap(alert->proceedBtn.lock()));
    EXPECT_EQ(answers, std::vector<bool>{true});

    alert->alertSingleAction = false;
    // Flipping the flag alone leaves the button hidden; it takes effect only after setNeedsLayout
    // and a layout pass.
    EXPECT_TRUE(alert->cancelBtn.lock()->isHidden()) << "nothing changes before the next layout";
    alert->setNeedsLayout();
    env.layout();
    EXPECT_FALSE(alert->cancelBtn.lock()->isHidden());
}

TEST_F(GenericAlertViewTest, ButtonsTakeTheThemeColourReadAtEveryLayout) {
    // The fallback theme colour: red 0x4C, green 0x7D, full blue, opaque. This is the same as the
    // default (76, 125, 255) in the hex colour tests.
    const auto fallback = ui::Color::rgba(0x4C / 255.0, 0x7D / 255.0, 1);
    const auto alert = showAlert(false);
    ASSERT_TRUE(alert);
    const auto proceed = alert->proceedBtn.lock();
    const auto cancel = alert->cancelBtn.lock();
    EXPECT_EQ(proceed->backgroundColor(), fallback);
    EXPECT_EQ(alert->outerView.lock()->layer()->cornerRadius(), 10);

    // themeColorHexString comes from the fixture and is reread on every layout. A black theme
    // gives the proceed button a black fill and a white title, and gives the cancel button a black
    // title and a 1-point black border, both with radius 10.
    themeColorHexString() = "#000000";
    alert->setNeedsLayout();
    env.layout();
    EXPECT_EQ(proceed->backgroundColor(), ui::Color::black());
    EXPECT_EQ(proceed->titleColor(), ui::Color::white());
    EXPECT_EQ(proceed->layer()->cornerRadius(), 10);
    EXPECT_EQ(cancel->titleColor(), ui::Color::black());
    EXPECT_EQ(cancel->layer()->borderColor(), ui::Color::black());
    EXPECT_EQ(cancel->layer()->borderWidth(), 1);
    EXPECT_EQ(cancel->layer()->cornerRadius(), 10);

    // A colour name is not a hex text and parses to nothing, so the proceed button returns to the
    // fallback.
    themeColorHexString() = "black";
    alert->setNeedsLayout();
    env.layout();
    EXPECT_EQ(proceed->backgroundColor(), fallback) << "a text that gives no colour falls back";
}

TEST_F(GenericAlertViewTest, WithoutTheNibOrTheFrameworkThereIsNoAlert) {
    // Two failure paths. First the nib is hidden from the registry; then the bundle search path is
    // emptied so the framework bundle itself cannot be found. Each makes loadFromNib return null.
    ui::NibRegistry::hide("com.quelvarin.sdk", GenericAlertView::nibName);
    EXPECT_FALSE(GenericAlertView::loadFromNib());
    foundation::Bundle::setSearchPath(std::vector<std::filesystem::path>{});
    EXPECT_FALSE(GenericAlertView::loadFromNib());
}

TEST_F(GenericAlertViewTest, ATapWithoutListenerDoesNothingAndTheAlertIsFreedWhenRemoved) {
    std::weak_ptr<GenericAlertView> weak;
    {
        auto alert = GenericAlertView::loadFromNib();
        ASSERT_TRUE(alert);
        show(alert, ui::Screen::main().bounds());
        EXPECT_TRUE(events.tap(alert->proceedBtn.lock()));
        // The weak pointer is taken after the tap, so a tap with no onClick must leave no extra
        // reference. Once the alert is removed and an idle pass has run, nothing holds it.
        weak = alert;
        alert->removeFromSuperview();
    }
    env.runUntilIdle();
    EXPECT_TRUE(weak.expired());
}

} // namespace
