#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/graphics/Layer.h"
#include "ui/view/View.h"

#include <gtest/gtest.h>

namespace {

using ui::AnimationOptions;
using ui::View;

TEST(Animation, AppliesValuesAtOnceAndCompletesWhenTheClockPassesItsEnd) {
    ui::testing::TestEnvironment env;
    auto view = ui::make<View>(ui::Rect{0, 0, 10, 10});
    view->setAlpha(0);
    view->setTransform(ui::AffineTransform::makeScale(0, 0));
    std::vector<bool> finished;
    const auto animation = View::animate(
        0.5, 0.25, AnimationOptions::curveEaseOut,
        [&] {
            view->setAlpha(1);
            view->setTransform(ui::AffineTransform::identity());
        },
        [&](bool done) { finished.push_back(done); });
    EXPECT_EQ(view->alpha(), 1) << "model values apply at once";
    EXPECT_EQ(animation->duration(), 0.5);
    EXPECT_EQ(animation->delay(), 0.25);
    EXPECT_TRUE(contains(animation->options(), AnimationOptions::curveEaseOut));
    EXPECT_FALSE(contains(animation->options(), AnimationOptions::curveEaseIn));
    const auto* alpha = animation->change(*view, "alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(std::get<double>(alpha->from), 0) << "starts from the value before the block";
    EXPECT_EQ(std::get<ui::AffineTransform>(animation->change(*view, "transform")->from).scaleX(), 0);

    env.advance(0.74);
    EXPECT_TRUE(finished.empty());
    env.advance(0.01);
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(animation->finished(), true);
    env.advance(5);
    EXPECT_EQ(finished.size(), 1u) << "completes once";
}

TEST(Animation, CancelledByRemovalDeathOrRemovingAnimations) {
    struct Case {
        const char* name;
        std::function<void(std::shared_ptr<View>&, std::shared_ptr<View>&)> cancel;
    };
    const Case cases[] = {
        {"removed from superview", [](auto&, auto& child) { child->removeFromSuperview(); }},
        {"ancestor removed", [](auto& parent, auto&) { parent->removeFromSuperview(); }},
        {"destroyed",
         [](auto&, auto& child) {
             child->removeFromSuperview();
             child.reset();
         }},
        {"layer animations removed", [](auto&, auto& child) { child->layer()->removeAllAnimations(); }},
    };
    for (const auto& c : cases) {
        ui::testing::TestEnvironment env;
        auto window = env.makeKeyWindow();
        auto parent = ui::make<View>();
        auto child = ui::make<View>();
        window->addSubview(parent);
        parent->addSubview(child);
        std::vector<bool> finished;
        View::animate(
            1, [&] { child->setAlpha(0); }, [&](bool done) { finished.push_back(done); });
        c.cancel(parent, child);
        EXPECT_TRUE(finished.empty()) << c.name << ": reported on the next turn, not inside the removal";
        env.runUntilIdle();
        EXPECT_EQ(finished, std::vector<bool>{false}) << c.name;
        env.advance(2);
        EXPECT_EQ(finished.size(), 1u) << c.name;
    }
}

TEST(Animation, SpringTransitionAndEmptyBlocksAreRecorded) {
    ui::testing::TestEnvironment env;
    auto view = ui::make<View>();
    const auto spring =
        View::animateSpring(0.7, 0, 0.6, 0.4, AnimationOptions::none, [&] { view->setAlpha(0.5); });
    EXPECT_EQ(spring->kind(), ui::Animation::Kind::spring);
    EXPECT_EQ(spring->springDamping(), 0.6);
    EXPECT_EQ(spring->springVelocity(), 0.4);

    bool transitionDone = false;
    const auto transition = View::transition(
        view, 0.3, AnimationOptions::transitionCrossDissolve, [] {},
        [&](bool done) { transitionDone = done; });
    EXPECT_EQ(transition->transitionView(), view);
    EXPECT_TRUE(contains(transition->options(), AnimationOptions::transitionCrossDissolve));
    env.advance(0.3);
    EXPECT_TRUE(transitionDone);

    bool emptyDone = false;
    View::animate(
        2, [] {}, [&](bool done) { emptyDone = done; });
    env.runUntilIdle();
    EXPECT_TRUE(emptyDone) << "nothing to animate completes on the next turn";

    EXPECT_EQ(ui::Animator::shared().lastAnimation(*view, "alpha"), spring);
    View::animate(1, [&] { View::performWithoutAnimation([&] { view->setAlpha(0.2); }); });
    EXPECT_EQ(ui::Animator::shared().lastAnimation(*view, "alpha"), spring)
        << "nothing recorded without animation";
}

TEST(Animation, FinishedAnimationsAreLetGoWhileALongOneStillRunsAndCancels) {
    ui::testing::TestEnvironment env;
    auto window = env.makeKeyWindow();
    auto slow = ui::make<View>();
    window->addSubview(slow);
    std::vector<bool> slowFinished;
    const std::weak_ptr<ui::Animation> longOne = View::animate(
        600, [&] { slow->setAlpha(0); }, [&](bool done) { slowFinished.push_back(done); });

    // A screen that lives long animates without end: what has finished must not pile up.
    auto view = ui::make<View>();
    std::weak_ptr<ui::Animation> first;
    for (int index = 0; index < 1000; ++index) {
        const auto animation = View::animate(0.1, [&] { view->setAlpha(index % 2); });
        if (index == 0) {
            first = animation;
        }
        env.advance(0.2);
    }
    EXPECT_TRUE(first.expired()) << "a finished animation is released";
    ASSERT_FALSE(longOne.expired());
    EXPECT_EQ(ui::Animator::shared().running(), std::vector{longOne.lock()});
    EXPECT_NE(ui::Animator::shared().lastAnimation(*view, "alpha"), nullptr);

    slow->removeFromSuperview();
    env.runUntilIdle();
    EXPECT_EQ(slowFinished, std::vector<bool>{false}) << "still cancelled with its view";
}

} // namespace
