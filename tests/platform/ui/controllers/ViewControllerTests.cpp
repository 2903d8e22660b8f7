/*
 * Exercises ViewController on the ControllerTest fixture, using its screen() controllers, its
 * window showing root, and its shared callback log. The tests cover lazy view loading, layout
 * notifications, appearance callbacks when the window's root changes, title propagation,
 * parent–child links, and loading a view and outlet from a registered nib.
 */
#include "platform/ui/controllers/ControllerTestSupport.h"

#include "ui/app/Screen.h"
#include "ui/controllers/NavigationItem.h"
#include "ui/controllers/TabBarItem.h"
#include "ui/resources/NibRegistry.h"
#include "ui/view/Label.h"

namespace ui::inline quelvarin_platform::test {
namespace {

using ViewControllerTest = ControllerTest;

// loadCount shows that a second view() call returns the same view without loading again; a freshly
// loaded view takes the main screen's bounds as its frame.
TEST_F(ViewControllerTest, LoadsItsViewOnceOnFirstUse) {
    const auto controller = screen("a");
    EXPECT_FALSE(controller->isViewLoaded());
    EXPECT_EQ(controller->viewIfLoaded(), nullptr);
    const auto view = controller->view();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(controller->isViewLoaded());
    EXPECT_EQ(controller->view(), view);
    EXPECT_EQ(controller->loadCount, 1);
    EXPECT_EQ(view->frame(), Screen::main().bounds());
}

// setNeedsLayout marks the view and layoutIfNeeded runs one pass and clears the mark, so the
// second call runs nothing; a frame change marks the view again, bringing the count to 2.
TEST_F(ViewControllerTest, HearsEveryLayoutPassOfItsView) {
    const auto controller = screen("a");
    const auto view = controller->view();
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(controller->layoutCount, 1);
    view->layoutIfNeeded();
    EXPECT_EQ(controller->layoutCount, 1) << "no pass without a mark";
    view->setFrame({0, 0, 100, 100});
    view->layoutIfNeeded();
    EXPECT_EQ(controller->layoutCount, 2);
}

// root is already in the window through the fixture, sized to its bounds and appeared.
TEST_F(ViewControllerTest, WindowRootFillsTheWindowAndAppears) {
    EXPECT_EQ(root->view()->superview(), window);
    EXPECT_EQ(root->view()->frame(), window->bounds());
    EXPECT_EQ(root->appearanceState(), ViewController::AppearanceState::appeared);

    const auto next = screen("next");
    window->setRootViewController(next);
    // The old root disappears completely before the new one starts to appear, and its view leaves
    // the window.
    EXPECT_EQ(*log,
              (CallbackLog{"root.willDisappear", "root.didDisappear", "next.willAppear", "next.didAppear"}));
    EXPECT_EQ(root->view()->superview(), nullptr);
    EXPECT_EQ(next->view()->superview(), window);
}

TEST_F(ViewControllerTest, TitleNamesTheNavigationAndTabBarItems) {
    const auto controller = screen("a");
    controller->setTitle("Cards");
    EXPECT_EQ(controller->navigationItem()->title(), "Cards");
    EXPECT_EQ(controller->tabBarItem()->title(), "Cards");
}

TEST_F(ViewControllerTest, ChildrenKnowTheirParentAndMoveBetweenParents) {
    const auto first = screen("first");
    const auto second = screen("second");
    const auto child = screen("child");
    first->addChild(child);
    EXPECT_EQ(child->parent(), first);
    // Adding to a second parent takes the child out of the first, so each controller has one
    // parent at most.
    second->addChild(child);
    EXPECT_EQ(child->parent(), second);
    EXPECT_TRUE(first->children().empty());
    // second is child's parent here, so the addition would make a cycle and is refused.
    child->addChild(second);
    EXPECT_EQ(second->parent(), nullptr) << "an ancestor cannot become a child";
    child->removeFromParent();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(second->children().empty());
}

TEST_F(ViewControllerTest, ChildInItsParentsViewGetsTheParentsAppearance) {
    const auto child = screen("child");
    root->addChild(child);
    root->view()->addSubview(child->view());
    // A container shows a child added while it is on screen itself.
    child->beginAppearanceTransition(true, false);
    child->endAppearanceTransition();
    // Cleared so the log holds only the callbacks caused by the root change; each of root's
    // callbacks is followed by the child's matching one.
    log->clear();
    window->setRootViewController(screen("other"));
    EXPECT_EQ(*log, (CallbackLog{"root.willDisappear", "child.willDisappear", "root.didDisappear",
                                 "child.didDisappear", "other.willAppear", "other.didAppear"}));
}

class NibScreen : public ViewController {
    FOUNDATION_OBJECT(NibScreen)
public:
    std::weak_ptr<Label> nameLabel;

protected:
    // Forwards the nib name and bundle to ViewController, which loads from the nib when the view
    // is first asked for.
    NibScreen(std::optional<std::string> nib, std::shared_ptr<foundation::Bundle> bundle)
        : ViewController(std::move(nib), std::move(bundle)) {}
};

TEST_F(ViewControllerTest, NibNameGivesTheViewAndOutletsFromTheNib) {
    // The loader builds a 320×480 view with a label, and when the owner is a NibScreen it sets
    // that view and points nameLabel at the label; the label stays alive only as the view's
    // subview, since nameLabel is weak.
    NibRegistry::add("", "NibScreen", [](const std::shared_ptr<foundation::Object>& owner) {
        auto view = make<View>(Rect{0, 0, 320, 480});
        auto label = make<Label>();
        view->addSubview(label);
        if (auto screen = std::dynamic_pointer_cast<NibScreen>(owner)) {
            screen->setView(view);
            screen->nameLabel = label;
        }
        return std::vector<std::shared_ptr<foundation::Object>>{view};
    });
    const auto controller = make<NibScreen>("NibScreen", nullptr);
    EXPECT_EQ(controller->view()->frame(), (Rect{0, 0, 320, 480}));
    EXPECT_NE(controller->nameLabel.lock(), nullptr);

    // Hidden, the nib is treated as missing: view() still gives an empty view and no outlet is
    // set.
    NibRegistry::hide("", "NibScreen");
    const auto missing = make<NibScreen>("NibScreen", nullptr);
    ASSERT_NE(missing->view(), nullptr) << "a missing nib leaves an empty screen";
    EXPECT_EQ(missing->nameLabel.lock(), nullptr);
    // Removed at the end so the registration does not reach other tests.
    NibRegistry::remove("", "NibScreen");
}

} // namespace
} // namespace ui::inline quelvarin_platform::test
