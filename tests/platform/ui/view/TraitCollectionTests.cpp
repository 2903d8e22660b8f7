/*
 * Checks when views get traitCollectionDidChange. ThemedView counts the calls, keeps the previous
 * traits and re-resolves a white/black dynamic colour inside the hook. The tests change the
 * environment's style, a view's override, the layout direction and a view's parent, then read the
 * count.
 */
#include "testing/TestEnvironment.h"
#include "ui/app/Application.h"
#include "ui/app/Window.h"
#include "ui/view/View.h"

#include <gtest/gtest.h>

namespace {

using ui::Color;
using ui::UserInterfaceStyle;
using ui::View;

// Counts trait changes and re-resolves a themed colour the way views do in the hook.
class ThemedView : public View {
    FOUNDATION_OBJECT(ThemedView)
public:
    int changes = 0;
    std::optional<ui::TraitCollection> lastPrevious;
    Color borderSeen;

protected:
    ThemedView() = default;
    // The colour resolved here shows which traits are current while the hook runs.
    void traitCollectionDidChange(const std::optional<ui::TraitCollection>& previous) override {
        ++changes;
        lastPrevious = previous;
        borderSeen = Color::dynamic(Color::white(), Color::black()).cgColor();
    }
};

TEST(TraitCollection, StyleChangesReachTheTreeOnlyWhenTheAppearanceChanges) {
    ui::testing::TestEnvironment env;
    auto window = env.makeKeyWindow();
    auto parent = ui::make<View>();
    auto child = ui::make<ThemedView>();
    parent->addSubview(child);
    window->addSubview(parent);
    EXPECT_EQ(child->changes, 0);

    // Starting from light, going dark gives the first call, with light as the previous traits and
    // black resolved.
    env.setInterfaceStyle(UserInterfaceStyle::dark);
    EXPECT_EQ(child->changes, 1);
    ASSERT_TRUE(child->lastPrevious);
    EXPECT_EQ(child->lastPrevious->userInterfaceStyle, UserInterfaceStyle::light);
    EXPECT_EQ(child->borderSeen, Color::black()) << "the hook resolves against the new traits";

    env.setInterfaceStyle(UserInterfaceStyle::dark);
    EXPECT_EQ(child->changes, 1) << "same style again: no call";

    // The parent's override sits between the environment and the child, so from here on the
    // override's value decides the child's style.
    parent->setOverrideUserInterfaceStyle(UserInterfaceStyle::dark);
    EXPECT_EQ(child->changes, 1) << "an override equal to the inherited style changes nothing";
    // Light under a dark environment differs from the inherited dark, so the child gets its second
    // call.
    parent->setOverrideUserInterfaceStyle(UserInterfaceStyle::light);
    EXPECT_EQ(child->changes, 2);
    env.setInterfaceStyle(UserInterfaceStyle::light);
    EXPECT_EQ(child->changes, 2) << "the override shields the subtree";

    ui::Application::shared().setUserInterfaceLayoutDirection(ui::UserInterfaceLayoutDirection::rightToLeft);
    EXPECT_EQ(child->changes, 2) << "a direction change is not a colour change";
}

TEST(TraitCollection, DynamicBackgroundReResolvesWithTheWindowStyle) {
    ui::testing::TestEnvironment env;
    auto window = env.makeKeyWindow();
    auto view = ui::make<View>();
    view->setBackgroundColor(Color::dynamic(Color::white(), Color::black()));
    window->addSubview(view);
    EXPECT_EQ(view->backgroundColor()->resolved(view->traitCollection()), Color::white());
    window->setOverrideUserInterfaceStyle(UserInterfaceStyle::dark);
    EXPECT_EQ(view->traitCollection().userInterfaceStyle, UserInterfaceStyle::dark);
    EXPECT_EQ(view->backgroundColor()->resolved(view->traitCollection()), Color::black());
}

// Outside any window the child starts light; joining a parent overridden to dark counts one
// change, and leaving it falls back to light for a second.
TEST(TraitCollection, MovingIntoADarkTreeCallsTheHook) {
    ui::testing::TestEnvironment env;
    auto dark = ui::make<View>();
    dark->setOverrideUserInterfaceStyle(UserInterfaceStyle::dark);
    auto child = ui::make<ThemedView>();
    dark->addSubview(child);
    EXPECT_EQ(child->changes, 1);
    child->removeFromSuperview();
    EXPECT_EQ(child->changes, 2);
}

} // namespace
