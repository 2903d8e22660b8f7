/*
 * Checks View's tree, geometry and event rules. It covers subview order and reparenting, the
 * refusal of cycles, tag search, the order of move hooks, frame, bounds, centre and transform, and
 * point and rect conversion through nested and rotated views. It also covers hit testing,
 * inherited tint, the appearance proxy, the freeing of a window's tree and one first responder per
 * window. HookView logs its hooks into a vector, and each test builds its own TestEnvironment and
 * views.
 */
#include "testing/TestEnvironment.h"
#include "ui/app/Application.h"
#include "ui/app/Window.h"
#include "ui/view/View.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using ui::Point;
using ui::Rect;
using ui::View;

// Records the move hooks in order.
class HookView : public View {
    FOUNDATION_OBJECT(HookView)
public:
    std::vector<std::string> events;

protected:
    HookView() = default;
    // A null new superview means the view is leaving; the logged will/did pairs are compared as a
    // whole sequence.
    void willMoveToSuperview(const std::shared_ptr<View>& s) override {
        events.push_back(s ? "willMove" : "willLeave");
    }
    void didMoveToSuperview() override { events.push_back(superview() ? "didMove" : "didLeave"); }
    void didMoveToWindow() override { events.push_back(window() ? "inWindow" : "outOfWindow"); }
};

TEST(View, HierarchyOrderTagsAndMoves) {
    ui::testing::TestEnvironment env;
    auto root = ui::make<View>(Rect{0, 0, 100, 100});
    auto a = ui::make<View>();
    auto b = ui::make<View>();
    auto c = ui::make<View>();
    root->addSubview(a);
    root->addSubview(b);
    // Index 0 puts c behind a and b, giving c, a, b.
    root->insertSubview(c, 0);
    EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<View>>{c, a, b}));
    root->bringSubviewToFront(c);
    EXPECT_EQ(root->subviews().back(), c);
    // Adding b under a moves it out of root, leaving root with c and a.
    a->addSubview(b);
    EXPECT_EQ(b->superview(), a);
    EXPECT_EQ(root->subviews().size(), 2u);
    // root is already b's grandparent (root → a → b), so this add would close a loop; root is
    // expected to stay without a superview.
    b->addSubview(root); // a cycle is refused
    EXPECT_FALSE(root->superview());

    root->setTag(1);
    b->setTag(7);
    EXPECT_EQ(root->viewWithTag(1), root) << "the view itself first";
    EXPECT_EQ(root->viewWithTag(7), b);
    EXPECT_FALSE(root->viewWithTag(99));
    b->removeFromSuperview();
    EXPECT_FALSE(b->superview());
    // b was found only as a descendant, so once it is removed the search no longer reaches it.
    EXPECT_FALSE(root->viewWithTag(7));
}

TEST(View, MoveHooksRunInOrderAndWindowIsTracked) {
    ui::testing::TestEnvironment env;
    auto window = env.makeKeyWindow();
    auto view = ui::make<HookView>();
    window->addSubview(view);
    EXPECT_EQ(view->window(), window);
    view->removeFromSuperview();
    EXPECT_FALSE(view->window());
    // Joining gives will, did, then the window hook; leaving mirrors that order.
    EXPECT_EQ(view->events, (std::vector<std::string>{"willMove", "didMove", "inWindow", "willLeave",
                                                      "didLeave", "outOfWindow"}));
}

TEST(View, FrameBoundsCentreAndTransform) {
    ui::testing::TestEnvironment env;
    auto view = ui::make<View>(Rect{10, 20, 100, 50});
    // The centre is origin plus half the size: (10 + 50, 20 + 25) = (60, 45).
    EXPECT_EQ(view->center(), (Point{60, 45}));
    EXPECT_EQ(view->bounds(), (Rect{0, 0, 100, 50}));
    view->setTransform(ui::AffineTransform::makeScale(0.5, 0.5));
    // Scaling by 0.5 about the centre halves the size to 50 × 25 and keeps the centre, so the
    // origin becomes (60 - 25, 45 - 12.5) = (35, 32.5).
    EXPECT_EQ(view->frame(), (Rect{35, 32.5, 50, 25}));
    EXPECT_EQ(view->bounds(), (Rect{0, 0, 100, 50})) << "bounds ignore the transform";
    view->setTransform(ui::AffineTransform::identity());
    view->setCenter({0, 0});
    // With the identity back, centre (0, 0) and size 100 × 50 put the origin at (-50, -25).
    EXPECT_EQ(view->frame(), (Rect{-50, -25, 100, 50}));
}

TEST(View, ConvertsBetweenNestedTransformedViews) {
    ui::testing::TestEnvironment env;
    auto window = env.makeKeyWindow();
    auto outer = ui::make<View>(Rect{100, 100, 200, 200});
    auto inner = ui::make<View>(Rect{10, 20, 50, 50});
    auto sibling = ui::make<View>(Rect{0, 300, 10, 10});
    window->addSubview(outer);
    window->addSubview(sibling);
    outer->addSubview(inner);
    EXPECT_EQ(inner->convert(Point{0, 0}, nullptr), (Point{110, 120})) << "sum of origins up the chain";
    // inner's (5, 5) is (115, 125) in the window; sibling's origin is (0, 300), giving (115, 125 -
    // 300) = (115, -175).
    EXPECT_EQ(inner->convert(Point{5, 5}, sibling), (Point{115, -175}));
    EXPECT_EQ(sibling->convertFrom(Point{5, 5}, inner), (Point{115, -175}));
    EXPECT_EQ(inner->convert(Rect{0, 0, 50, 50}, window), (Rect{110, 120, 50, 50}));

    // Rotating the outer view by π/2 about its centre (200, 200) on screen.
    outer->setTransform(ui::AffineTransform::makeRotation(std::numbers::pi / 2));
    // Local (0, 0) lies (-100, -100) from the centre; rotating by π/2 maps (x, y) to (-y, x) =
    // (100, -100), so the corner lands at (300, 100).
    const Point corner = outer->convert(Point{0, 0}, nullptr);
    EXPECT_NEAR(corner.x, 300, 1e-9);
    EXPECT_NEAR(corner.y, 100, 1e-9);
    // The inverse conversion must bring the rotated corner back to local (0, 0).
    const Point back = outer->convertFrom(corner, nullptr);
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // Scrolled bounds shift what the subviews show.
    outer->setTransform(ui::AffineTransform::identity());
    outer->setBounds({0, 30, 200, 200});
    // A bounds origin at y 30 shows outer's content from 30 down, so inner moves up on screen: 120
    // - 30 = 90.
    EXPECT_EQ(inner->convert(Point{0, 0}, nullptr), (Point{110, 90}));
}

TEST(View, HitTestingHonoursVisibilityInteractionAndOrder) {
    ui::testing::TestEnvironment env;
    auto window = env.makeKeyWindow();
    auto container = ui::make<View>(Rect{0, 0, 200, 200});
    auto target = ui::make<View>(Rect{10, 10, 50, 50});
    auto outside = ui::make<View>(Rect{190, 190, 50, 50});
    window->addSubview(container);
    container->addSubview(target);
    container->addSubview(outside);
    // In window coordinates (20, 20) lies inside both container (0 to 200) and target (10 to 60).
    const Point onTarget{20, 20};

    struct Case {
        const char* name;
        std::function<void()> change;
        bool targetHit;
    };
    // Cases run in order on the same views; each change is undone after its check, so every case
    // starts from the plain state.
    const Case cases[] = {
        {"plain", [] {}, true},
        {"hidden", [&] { target->setHidden(true); }, false},
        {"alpha below 0.01", [&] { target->setAlpha(0.005); }, false},
        {"alpha at 0.01", [&] { target->setAlpha(0.01); }, true},
        {"no interaction", [&] { target->setUserInteractionEnabled(false); }, false},
        {"parent without interaction", [&] { container->setUserInteractionEnabled(false); }, false},
        {"covered",
         [&] {
             // Added last, the cover is frontmost over the target's area; tag 5 lets the undo step
             // find and remove it.
             auto cover = ui::make<View>(Rect{0, 0, 100, 100});
             cover->setTag(5);
             container->addSubview(cover);
         },
         false},
    };
    for (const auto& c : cases) {
        c.change();
        const auto hit = window->hitTest(onTarget);
        EXPECT_EQ(hit == target, c.targetHit) << c.name;
        // Undo for the next case.
        target->setHidden(false);
        target->setAlpha(1);
        target->setUserInteractionEnabled(true);
        container->setUserInteractionEnabled(true);
        if (auto cover = container->viewWithTag(5)) {
            cover->removeFromSuperview();
        }
    }
    // A subview outside its superview's bounds is not reachable, clipping or not.
    EXPECT_EQ(window->hitTest({220, 220}), window);
    EXPECT_EQ(window->hitTest({195, 195}), outside);
    // A point outside the window yields no view at all.
    EXPECT_FALSE(window->hitTest({-1, 5}));
}

TEST(View, TintIsInheritedAndChangesAreAnnounced) {
    ui::testing::TestEnvironment env;
    struct TintView : View {
        int changes = 0;
        void tintColorDidChange() override { ++changes; }
    };
    auto parent = ui::make<View>();
    auto child = ui::make<TintView>();
    parent->addSubview(child);
    // With no tint set anywhere in the chain, the child gets systemBlue.
    EXPECT_EQ(child->tintColor(), ui::Color::systemBlue());
    parent->setTintColor(ui::Color::red());
    EXPECT_EQ(child->tintColor(), ui::Color::red());
    // Each inherited change runs tintColorDidChange once, and the dimmed adjustment mode counts as
    // a second change.
    EXPECT_EQ(child->changes, 1);
    parent->setTintAdjustmentMode(ui::TintAdjustmentMode::dimmed);
    EXPECT_EQ(child->tintAdjustmentMode(), ui::TintAdjustmentMode::dimmed);
    EXPECT_EQ(child->changes, 2);
}

TEST(View, AppearanceProxyAppliesToViewsCreatedLater) {
    ui::testing::TestEnvironment env;
    auto before = ui::make<View>();
    // Only views made after this call pick up the value; before keeps unspecified and
    // left-to-right.
    View::appearance().setSemanticContentAttribute(ui::SemanticContentAttribute::forceRightToLeft);
    auto after = ui::make<View>();
    EXPECT_EQ(before->semanticContentAttribute(), ui::SemanticContentAttribute::unspecified);
    EXPECT_EQ(after->semanticContentAttribute(), ui::SemanticContentAttribute::forceRightToLeft);
    EXPECT_EQ(after->effectiveUserInterfaceLayoutDirection(), ui::UserInterfaceLayoutDirection::rightToLeft);
    EXPECT_EQ(before->effectiveUserInterfaceLayoutDirection(), ui::UserInterfaceLayoutDirection::leftToRight);
}

TEST(View, TreeIsFreedWhenItsWindowDropsIt) {
    std::weak_ptr<View> leaf;
    std::weak_ptr<ui::Window> weakWindow;
    {
        ui::testing::TestEnvironment env;
        {
            auto window = env.makeKeyWindow();
            auto middle = ui::make<View>();
            auto child = ui::make<View>();
            middle->addSubview(child);
            window->addSubview(middle);
            // An animation is still in flight when the window is dropped, so freeing must not wait
            // for it to end.
            View::animate(1, [&] { child->setAlpha(0); });
            leaf = child;
            weakWindow = window;
        }
        EXPECT_FALSE(leaf.expired()) << "the application keeps its windows";
        // Removing the application's windows drops the last owners, so the window and the leaf are
        // freed together.
        ui::Application::shared().removeAllWindows();
        EXPECT_TRUE(weakWindow.expired());
        EXPECT_TRUE(leaf.expired());
        // Advancing after the tree is gone runs the pending animation's clock with nothing left to
        // act on.
        env.advance(2);
    }
}

TEST(View, FirstResponderIsOnePerWindowAndEndEditingResigns) {
    ui::testing::TestEnvironment env;
    struct Focusable : View {
        bool canBecomeFirstResponder() const override { return true; }
    };
    auto window = env.makeKeyWindow();
    auto a = ui::make<Focusable>();
    auto b = ui::make<Focusable>();
    auto plain = ui::make<View>();
    // Outside a window no view can become first responder, even one that allows it.
    EXPECT_FALSE(a->becomeFirstResponder()) << "not in a window";
    window->addSubview(a);
    window->addSubview(b);
    window->addSubview(plain);
    // plain does not override canBecomeFirstResponder and is refused.
    EXPECT_FALSE(plain->becomeFirstResponder());
    EXPECT_TRUE(a->becomeFirstResponder());
    // When b becomes first responder in the same window, a resigns.
    EXPECT_TRUE(b->becomeFirstResponder());
    EXPECT_FALSE(a->isFirstResponder());
    EXPECT_EQ(window->firstResponder(), b);
    // endEditing(true) returns true here and leaves the window with no first responder.
    EXPECT_TRUE(window->endEditing(true));
    EXPECT_FALSE(window->firstResponder());
    b->becomeFirstResponder();
    b->removeFromSuperview();
    EXPECT_FALSE(window->firstResponder()) << "leaving the window resigns";
}

} // namespace
