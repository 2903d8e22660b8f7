/*
 * Tests Button's per-state titles and colours with their fallback to the normal state, its default
 * title colours by button type, how its title label relates to the stored titles, its intrinsic
 * size and title layout under insets, and how it looks with no title. Each test makes its own
 * TestEnvironment before any view.
 */
#include "testing/TestEnvironment.h"
#include "testing/TreeDump.h"
#include "ui/app/Window.h"
#include "ui/controls/Button.h"
#include "ui/graphics/TextMeasurer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ui::ControlState;

TEST(Button, PerStateValuesFallBackToNormal) {
    ui::testing::TestEnvironment env;
    auto button = ui::make<ui::Button>(ui::Button::ButtonType::system);
    button->setTitle("Save");
    button->setTitleColor(ui::Color::red());
    // Only the disabled title is set, so highlighted falls back to normal's "Save", and the
    // disabled colour falls back to normal's red.
    button->setTitle("Saving", ControlState::disabled);

    EXPECT_EQ(button->title(ControlState::highlighted), "Save");
    EXPECT_EQ(button->title(ControlState::disabled), "Saving");
    EXPECT_EQ(button->titleColor(ControlState::disabled), ui::Color::red());

    // Disabling changes the current state, which updates the current title and pushes it into the
    // title label.
    button->setEnabled(false);
    EXPECT_EQ(button->currentTitle(), "Saving");
    EXPECT_EQ(button->titleLabel()->text(), "Saving");
    EXPECT_EQ(button->visibleText(), "Saving");
    button->setEnabled(true);
    EXPECT_EQ(button->titleLabel()->text(), "Save");
}

TEST(Button, DefaultTitleColoursDependOnTheType) {
    ui::testing::TestEnvironment env;
    auto system = ui::make<ui::Button>(ui::Button::ButtonType::system);
    system->setTintColor(ui::Color::green());
    // A system button takes its tint as title colour while enabled and system gray when disabled;
    // a custom button defaults to white.
    EXPECT_EQ(system->currentTitleColor(), ui::Color::green());
    system->setEnabled(false);
    EXPECT_EQ(system->currentTitleColor(), ui::Color::systemGray());
    auto custom = ui::make<ui::Button>(ui::Button::ButtonType::custom);
    EXPECT_EQ(custom->currentTitleColor(), ui::Color::white());
}

TEST(Button, TheTitleLabelMayBeSetDirectlyUntilTheNextStateChange) {
    ui::testing::TestEnvironment env;
    auto button = ui::make<ui::Button>();
    button->setTitle("Title");
    // Text set on the label directly shows until a state change reapplies the stored title, as
    // setSelected does below.
    button->titleLabel()->setText("Label only");
    EXPECT_EQ(button->title(), "Title");
    EXPECT_EQ(button->visibleText(), "Label only");
    button->setSelected(true);
    EXPECT_EQ(button->visibleText(), "Title");
}

TEST(Button, IntrinsicSizeAndLayoutFollowTheTextMeasurerAndInsets) {
    ui::testing::TestEnvironment env;
    auto button = ui::make<ui::Button>(ui::Rect{0, 0, 200, 50});
    button->setTitle("Continue");
    button->titleLabel()->setFont(ui::Font::systemFont(20));
    // Insets run top, left, bottom, right, so {5, 10, 5, 10} adds 20 to the width and 10 to the
    // height of the rounded-up title size.
    button->setContentEdgeInsets({5, 10, 5, 10});
    const double titleWidth = std::ceil(ui::TextMeasurer::width("Continue", ui::Font::systemFont(20)));
    const double titleHeight = std::ceil(ui::Font::systemFont(20).lineHeight());
    EXPECT_EQ(button->intrinsicContentSize(), (ui::Size{titleWidth + 20, titleHeight + 10}));

    button->layoutIfNeeded();
    // With centred content the label sits at the middle of the 200×50 frame, e.g. x = (200 −
    // titleWidth) / 2.
    EXPECT_EQ(button->titleLabel()->frame(),
              (ui::Rect{(200 - titleWidth) / 2, (50 - titleHeight) / 2, titleWidth, titleHeight}));

    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::left);
    button->setTitleEdgeInsets({0, 4, 0, -4});
    button->layoutIfNeeded();
    // Left alignment starts at the content's left inset, 10, shifted by the title's left inset, 4;
    // the −4 right inset keeps the width unchanged.
    EXPECT_EQ(button->titleLabel()->frame().x(), 10 + 4);
    EXPECT_EQ(button->titleLabel()->frame().width(), titleWidth);
}

TEST(Button, AButtonWithoutATitleShowsNoText) {
    ui::testing::TestEnvironment env;
    auto button = ui::make<ui::Button>(ui::Rect{0, 0, 40, 40});
    // visibleText is empty rather than an empty string, the label is hidden, and the tree dump
    // still lists the button with its frame.
    EXPECT_FALSE(button->visibleText());
    EXPECT_TRUE(button->titleLabel()->isHidden());
    EXPECT_NE(ui::testing::dumpTree(button).find("Button frame=(0 0; 40 40)"), std::string::npos);
}

} // namespace
