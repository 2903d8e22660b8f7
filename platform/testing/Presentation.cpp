/*
 * Helpers that let a test find what is on screen and act on it as a user would. presentedChain
 * follows presentedViewController links from a root controller, currentAlert picks an alert out of
 * that chain, and tapAlertAction looks for that alert's button by title. The tap happens only when
 * a window hit test at the button's centre lands inside the button. navigationStack resolves a
 * controller to the navigation controller it is or sits in.
 */
#include "testing/Presentation.h"

#include "ui/app/Window.h"
#include "ui/controllers/ActionView.h"
#include "ui/controllers/AlertController.h"
#include "ui/controllers/AlertView.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controllers/TopMostViewController.h"
#include "ui/view/View.h"

namespace ui::inline quelvarin_platform::testing {

std::shared_ptr<ViewController> topViewController() {
    return topMostViewController();
}

std::vector<std::shared_ptr<ViewController>> presentedChain(std::shared_ptr<ViewController> root) {
    if (!root) {
        root = firstWindowRootViewController();
    }
    std::vector<std::shared_ptr<ViewController>> chain;
    // The root itself is never in the chain, only what it presents and what each of those presents
    // in turn; with no root the chain is empty.
    for (auto next = root ? root->presentedViewController() : nullptr; next;
         next = next->presentedViewController()) {
        chain.push_back(next);
    }
    return chain;
}

std::vector<std::shared_ptr<ViewController>>
navigationStack(const std::shared_ptr<ViewController>& controller) {
    auto navigation = std::dynamic_pointer_cast<NavigationController>(controller);
    if (!navigation && controller) {
        navigation = controller->navigationController();
    }
    return navigation ? navigation->viewControllers() : std::vector<std::shared_ptr<ViewController>>{};
}

std::shared_ptr<AlertController> currentAlert() {
    std::shared_ptr<AlertController> alert;
    // Later entries overwrite earlier ones, so the top-most live alert wins; for a chain of
    // [sheet, alert being dismissed] the result is null.
    for (const auto& controller : presentedChain()) {
        if (auto candidate = std::dynamic_pointer_cast<AlertController>(controller);
            candidate && !candidate->isBeingDismissed()) {
            alert = candidate;
        }
    }
    return alert;
}

bool tapAlertAction(const std::string& title) {
    const auto alert = currentAlert();
    if (!alert) {
        return false;
    }
    for (const auto& button : alert->alertView()->actionViews()) {
        if (button->title() != title) {
            continue;
        }
        const auto window = button->window();
        if (!window) {
            return false;
        }
        const auto bounds = button->bounds();
        // Converted with a null target, the point is in the coordinate space that the window's hit
        // test is given next.
        const auto centre = button->convert(Point{bounds.midX(), bounds.midY()}, nullptr);
        const auto hit = window->hitTest(centre);
        // If another view covers the button's centre, the hit lands outside the button and nothing
        // is tapped.
        if (!hit || !hit->isDescendant(*button)) {
            return false;
        }
        // Only the first button with a matching title is tried; any failure on it returns false
        // without looking at later buttons.
        return button->performTap();
    }
    return false;
}

} // namespace ui::inline quelvarin_platform::testing
