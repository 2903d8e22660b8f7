/*
 * Checks that a transition still running when its test environment is torn down leaves none of its
 * objects alive. Each entry of runningTransitions starts one kind of transition in a fresh Scene
 * and records, in an Involved, weak references to what it touches along with the transition's
 * coordinator. The test runs half the transition's duration and confirms the coordinator is still
 * alive. It then lets the Scene, and with it the environment, go out of scope and expects every
 * recorded reference to have expired.
 */
#include "platform/ui/controllers/ControllerTestSupport.h"

#include "platform/ui/controllers/SheetTransitionSupport.h"
#include "testing/Presentation.h"
#include "ui/controllers/AlertAction.h"
#include "ui/controllers/AlertController.h"
#include "ui/controllers/NavigationController.h"

#include <functional>

namespace ui::inline quelvarin_platform::test {
namespace {

// A sheet that keeps its own transitioning delegate (and so its interaction controller), as the
// component library's sheets do.
class OwnSheet : public ViewController {
    FOUNDATION_OBJECT(OwnSheet)
public:
    // Made once per sheet and installed as its transitioning delegate in the constructor, so the
    // sheet holds it for its whole life; the interactive cases set its interactive flag and drive
    // its interaction directly.
    const std::shared_ptr<SheetDelegate> handler = make<SheetDelegate>();

protected:
    // Protected; the tests create the sheet through make<OwnSheet>().
    OwnSheet() {
        setModalPresentationStyle(ModalPresentationStyle::custom);
        setTransitioningDelegate(handler);
    }
};

/// A window showing "root", in an environment of its own so that a test can outlive it.
struct Scene {
    // Declared first, so it is built before the window that makeKeyWindow returns and, as members
    // are destroyed in reverse order, destroyed after the window and controllers below.
    ui::testing::TestEnvironment env;
    std::shared_ptr<CallbackLog> log = std::make_shared<CallbackLog>();
    std::shared_ptr<Window> window = env.makeKeyWindow();
    std::shared_ptr<RecordingController> root = RecordingController::create("root", log);

    // root is shown as the window's root; each transition either starts from it or replaces it.
    Scene() { window->setRootViewController(root); }
};

/// What a transition involves; none of it may outlive the environment.
struct Involved {
    // Weak, so recording an object never keeps it alive; the void element type lets controllers,
    // views, delegates and actions share one list.
    std::vector<std::weak_ptr<void>> objects;
    /// The transition's coordinator, to check that it still runs when the environment ends.
    std::weak_ptr<TransitionCoordinator> coordinator;

    // When the view is not loaded or there is no presentation controller, the recorded weak
    // pointer is empty, and an empty weak pointer counts as expired.
    void add(const std::shared_ptr<ViewController>& controller) {
        objects.emplace_back(controller);
        objects.emplace_back(controller->viewIfLoaded());
        objects.emplace_back(controller->presentationController());
    }
};

// name labels failures through SCOPED_TRACE; duration is halved to stop the transition part-way.
struct RunningTransition {
    const char* name;
    double duration;
    /// Starts the transition in `scene` and names what it involves.
    std::function<void(Scene&, Involved&)> start;
};

// The coordinator is read right after dismiss, so it belongs to this dismissal.
void dismissAnimated(const std::shared_ptr<ViewController>& presented, Involved& involved) {
    // A completion that holds the dismissed screen, as handlers often do.
    presented->dismiss(true, [presented] { (void)presented; });
    involved.coordinator = presented->transitionCoordinator();
    involved.add(presented);
}

// Replaces root as the window's root; root stays recorded by the test and must expire as well.
std::shared_ptr<NavigationController> showNavigation(Scene& scene, Involved& involved) {
    const auto navigation = NavigationController::create(RecordingController::create("first", scene.log));
    scene.window->setRootViewController(navigation);
    involved.add(navigation);
    involved.add(navigation->topViewController());
    return navigation;
}

// Presented without animation, so the sheet is fully shown before the caller starts the animated
// dismissal being tested.
std::shared_ptr<OwnSheet> presentSheet(Scene& scene) {
    const auto sheet = make<OwnSheet>();
    scene.root->present(sheet, false);
    return sheet;
}

// Every entry starts its transition and returns without finishing it.
const std::vector<RunningTransition> runningTransitions = {
    {"animated presentation", defaultTransitionDuration,
     [](Scene& scene, Involved& involved) {
         const auto modal = RecordingController::create("modal", scene.log);
         scene.root->present(modal, true);
         involved.coordinator = modal->transitionCoordinator();
         involved.add(modal);
     }},
    {"animated dismissal", defaultTransitionDuration,
     [](Scene& scene, Involved& involved) {
         const auto modal = RecordingController::create("modal", scene.log);
         modal->setModalPresentationStyle(ModalPresentationStyle::fullScreen);
         scene.root->present(modal, false);
         dismissAnimated(modal, involved);
     }},
    {"dismissal of a presented navigation controller", defaultTransitionDuration,
     [](Scene& scene, Involved& involved) {
         const auto navigation =
             NavigationController::create(RecordingController::create("first", scene.log));
         scene.root->present(navigation, false);
         // Recorded here because dismissAnimated records only the navigation controller itself.
         involved.add(navigation->topViewController());
         dismissAnimated(navigation, involved);
     }},
    {"animated push", defaultTransitionDuration,
     [](Scene& scene, Involved& involved) {
         const auto navigation = showNavigation(scene, involved);
         const auto pushed = RecordingController::create("pushed", scene.log);
         navigation->pushViewController(pushed, true);
         involved.coordinator = pushed->transitionCoordinator();
         involved.add(pushed);
     }},
    {"animated pop", defaultTransitionDuration,
     [](Scene& scene, Involved& involved) {
         const auto navigation = showNavigation(scene, involved);
         const auto pushed = RecordingController::create("pushed", scene.log);
         // Pushed without animation, so the only transition running is the pop; its coordinator
         // comes from the navigation controller because the pushed screen is the one leaving.
         navigation->pushViewController(pushed, false);
         navigation->popViewController(true);
         involved.coordinator = navigation->transitionCoordinator();
         involved.add(pushed);
     }},
    {"alert dismissed by its action", defaultTransitionDuration,
     [](Scene& scene, Involved& involved) {
         const auto alert = AlertController::create("Saved", std::nullopt);
         const auto action = AlertAction::create("OK", AlertAction::Style::defaultStyle, nullptr);
         alert->addAction(action);
         scene.root->present(alert, false);
         // Tapping the action dismisses the alert and starts the transition read next; if the tap
         // fails, ASSERT_TRUE returns from this lambda only.
         ASSERT_TRUE(ui::testing::tapAlertAction("OK"));
         involved.coordinator = alert->transitionCoordinator();
         involved.add(alert);
         // The action is recorded too, because the alert was given it and must release it.
         involved.objects.emplace_back(action);
     }},
    {"custom presentation", slideDuration,
     [](Scene& scene, Involved& involved) {
         const auto sheet = make<OwnSheet>();
         scene.root->present(sheet, true);
         involved.coordinator = sheet->transitionCoordinator();
         involved.add(sheet);
         involved.objects.emplace_back(sheet->handler);
     }},
    {"custom dismissal", slideDuration,
     [](Scene& scene, Involved& involved) {
         const auto sheet = presentSheet(scene);
         involved.objects.emplace_back(sheet->handler);
         dismissAnimated(sheet, involved);
     }},
    {"interactive dismissal left unfinished", slideDuration,
     [](Scene& scene, Involved& involved) {
         const auto sheet = presentSheet(scene);
         // Set before dismissAnimated so the dismissal starts as interactive; the update to 0.4
         // then leaves it part-way, neither finished nor cancelled.
         sheet->handler->interactive = true;
         involved.objects.emplace_back(sheet->handler);
         involved.objects.emplace_back(sheet->handler->interaction);
         dismissAnimated(sheet, involved);
         sheet->handler->interaction->update(0.4);
     }},
    {"interactive dismissal cancelled while the sheet returns", slideDuration,
     [](Scene& scene, Involved& involved) {
         const auto sheet = presentSheet(scene);
         sheet->handler->interactive = true;
         involved.objects.emplace_back(sheet->handler);
         dismissAnimated(sheet, involved);
         // Cancelled at 0.8, so the environment ends while the sheet is animating back into place.
         sheet->handler->interaction->update(0.8);
         sheet->handler->interaction->cancel();
     }},
};

TEST(TransitionLifetimeTest, TransitionsStillRunningWhenTheEnvironmentEndsLeaveNothingBehind) {
    for (const auto& transition : runningTransitions) {
        SCOPED_TRACE(transition.name);
        // Declared outside the inner scope so its weak references can still be checked after the
        // Scene is destroyed.
        Involved involved;
        {
            Scene scene;
            involved.objects.emplace_back(scene.window);
            involved.objects.emplace_back(scene.root);
            transition.start(scene, involved);
            // Half the duration, so the transition is still under way when the scope closes.
            scene.env.advance(transition.duration / 2);
            EXPECT_NE(involved.coordinator.lock(), nullptr) << "the transition is still running";
        }
        for (std::size_t index = 0; index < involved.objects.size(); ++index) {
            // The index shows which recorded object survived; objects are in the order recorded,
            // starting with window and root.
            EXPECT_TRUE(involved.objects[index].expired()) << "object " << index << " outlived its test";
        }
        // Checked separately, as the coordinator was confirmed alive before the scope closed.
        EXPECT_TRUE(involved.coordinator.expired());
    }
}

} // namespace
} // namespace ui::inline quelvarin_platform::test
