/*
 * Checks the view finders on a screen with a shown and a hidden container. Each container holds a
 * label with identifier "title" and text "Card", and the shown one also holds a "Lock" button.
 * Identifier lookups find views whether hidden or not and can start at a given root. Text lookups
 * and visibleDescendants skip views the user cannot see, including those under a transparent
 * ancestor.
 */
#include "testing/Finders.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controls/Button.h"
#include "ui/view/Label.h"

#include <gtest/gtest.h>

namespace {

struct Screen {
    ui::testing::TestEnvironment env;
    std::shared_ptr<ui::Window> window = env.makeKeyWindow();
    std::shared_ptr<ui::View> shown = ui::make<ui::View>(ui::Rect{0, 0, 375, 300});
    std::shared_ptr<ui::View> hidden = ui::make<ui::View>(ui::Rect{0, 300, 375, 300});
    std::shared_ptr<ui::Label> title = ui::make<ui::Label>(ui::Rect{10, 10, 200, 20});
    std::shared_ptr<ui::Label> hiddenTitle = ui::make<ui::Label>(ui::Rect{10, 10, 200, 20});
    std::shared_ptr<ui::Button> button = ui::make<ui::Button>(ui::Rect{10, 40, 100, 44});

    Screen() {
        window->addSubview(shown);
        window->addSubview(hidden);
        // Hiding the container leaves its label findable by identifier but not by text.
        hidden->setHidden(true);
        shown->addSubview(title);
        shown->addSubview(button);
        hidden->addSubview(hiddenTitle);
        title->setText("Card");
        title->setAccessibilityIdentifier("title");
        hiddenTitle->setText("Card");
        hiddenTitle->setAccessibilityIdentifier("title");
        button->setTitle("Lock");
    }
};

TEST(Finders, ByIdentifierFindsShownAndHiddenViews) {
    Screen s;
    // With two views sharing the identifier, the single lookup returns the shown title, which
    // comes first in the tree.
    EXPECT_EQ(ui::testing::findByIdentifier("title"), s.title);
    EXPECT_EQ(ui::testing::findAllByIdentifier("title").size(), 2u);
    // The second argument narrows the search to the hidden container's subtree.
    EXPECT_EQ(ui::testing::findByIdentifier("title", s.hidden), s.hiddenTitle);
    EXPECT_FALSE(ui::testing::findByIdentifier("missing"));
}

TEST(Finders, ByTextFindsOnlyWhatTheUserSees) {
    Screen s;
    EXPECT_EQ(ui::testing::findAllByText("Card"), (std::vector<std::shared_ptr<ui::View>>{s.title}));
    EXPECT_EQ(ui::testing::findByText("Lock"), s.button);
    // A transparent ancestor hides the title from text search even though the title itself is
    // unchanged.
    s.shown->setAlpha(0);
    EXPECT_FALSE(ui::testing::findByText("Card"));
}

TEST(Finders, ByTypeAndVisibleDescendants) {
    Screen s;
    EXPECT_EQ(ui::testing::findAllOfType<ui::Label>().size(), 3u); // the button's title label too
    EXPECT_EQ(ui::testing::findOfType<ui::Button>(), s.button);
    const auto visible = ui::testing::visibleDescendants();
    EXPECT_EQ(std::count(visible.begin(), visible.end(), s.hiddenTitle), 0);
    EXPECT_EQ(std::count(visible.begin(), visible.end(), s.title), 1);
    // A view in no window never counts as visible.
    EXPECT_FALSE(ui::testing::isEffectivelyVisible(*ui::make<ui::View>()));
}

} // namespace
