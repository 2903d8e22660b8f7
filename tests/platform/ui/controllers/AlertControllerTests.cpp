#include "platform/ui/controllers/ControllerTestSupport.h"

#include "testing/EventGenerator.h"
#include "testing/Presentation.h"
#include "ui/controllers/ActionView.h"
#include "ui/controllers/AlertAction.h"
#include "ui/controllers/AlertController.h"
#include "ui/controllers/AlertView.h"
#include "ui/controllers/NavigationController.h"
#include "ui/view/Label.h"

namespace ui::inline quelvarin_platform::test {
namespace {

using AlertControllerTest = ControllerTest;
using Style = AlertAction::Style;

std::shared_ptr<AlertController> makeAlert(std::vector<std::string>& events) {
    auto alert = AlertController::create("Error", "Something went wrong");
    alert->addAction(AlertAction::create("Retry", Style::defaultStyle, [&events](AlertAction& action) {
        events.push_back("handler " + action.title().value_or(""));
    }));
    alert->addAction(AlertAction::create("Cancel", Style::cancel, [&events](AlertAction& action) {
        events.push_back("handler " + action.title().value_or(""));
    }));
    return alert;
}

TEST_F(AlertControllerTest, ShowsTitleMessageAndOneButtonPerAction) {
    std::vector<std::string> events;
    const auto alert = makeAlert(events);
    root->present(alert, true);
    env.advance(defaultTransitionDuration);
    EXPECT_EQ(ui::testing::currentAlert(), alert);
    EXPECT_TRUE(log->empty()) << "the presenter stays on screen";
    const auto view = alert->alertView();
    EXPECT_EQ(view->titleLabel()->text(), "Error");
    EXPECT_EQ(view->messageLabel()->text(), "Something went wrong");
    ASSERT_EQ(view->actionViews().size(), 2U);
    EXPECT_EQ(view->actionViews()[0]->title(), "Retry");
    EXPECT_EQ(view->actionViews()[1]->title(), "Cancel");
    EXPECT_EQ(alert->actions()[1]->style(), Style::cancel);
}

TEST_F(AlertControllerTest, TitleOnlyAlertHidesTheMessageAndHasNoButtons) {
    const auto alert = AlertController::create("Copied", std::nullopt);
    root->present(alert, false);
    EXPECT_TRUE(alert->alertView()->messageLabel()->isHidden());
    EXPECT_TRUE(alert->alertView()->actionViews().empty());
    EXPECT_FALSE(ui::testing::tapAlertAction("OK"));
}

TEST_F(AlertControllerTest, TappingAnActionDismissesTheAlertThenRunsItsHandler) {
    std::vector<std::string> events;
    const auto alert = makeAlert(events);
    root->present(alert, false);
    ASSERT_TRUE(ui::testing::tapAlertAction("Cancel"));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(ui::testing::currentAlert(), nullptr);
    EXPECT_TRUE(events.empty()) << "the handler waits for the dismissal";
    EXPECT_FALSE(ui::testing::tapAlertAction("Retry")) << "the alert is leaving";
    env.advance(defaultTransitionDuration);
    EXPECT_EQ(events, std::vector<std::string>{"handler Cancel"});
    EXPECT_EQ(alert->viewIfLoaded()->window(), nullptr);
}

TEST_F(AlertControllerTest, AUsersTouchOnAnActionButtonRunsIt) {
    std::vector<std::string> events;
    const auto alert = makeAlert(events);
    root->present(alert, false);
    ui::testing::EventGenerator user;
    ASSERT_TRUE(user.tap(alert->alertView()->actionViews()[0]));
    env.advance(defaultTransitionDuration);
    EXPECT_EQ(events, std::vector<std::string>{"handler Retry"});
}

TEST_F(AlertControllerTest, HandlerThatDismissesTheScreenClosesItsNavigationController) {
    const auto navigation = NavigationController::create(screen("card"));
    root->present(navigation, false);
    const auto card = navigation->topViewController();
    auto alert = AlertController::create("Alert", "Blocked");
    alert->addAction(
        AlertAction::create("Close", Style::cancel, [card](AlertAction&) { card->dismiss(true); }));
    card->present(alert, false);
    ASSERT_TRUE(ui::testing::tapAlertAction("Close"));
    env.advance(defaultTransitionDuration * 2);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(ui::testing::presentedChain().empty());
}

TEST_F(AlertControllerTest, CoveredOrUnknownButtonsCannotBeTapped) {
    std::vector<std::string> events;
    const auto alert = makeAlert(events);
    root->present(alert, false);
    EXPECT_FALSE(ui::testing::tapAlertAction("Delete"));
    const auto cover = make<View>(window->bounds());
    window->addSubview(cover);
    EXPECT_FALSE(ui::testing::tapAlertAction("Retry"));
    cover->removeFromSuperview();
    alert->alertView()->actionViews()[0]->setHidden(true);
    EXPECT_FALSE(ui::testing::tapAlertAction("Retry"));
    env.advance(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(root->presentedViewController(), alert);
}

} // namespace
} // namespace ui::inline quelvarin_platform::test
