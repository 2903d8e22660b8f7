#include "../views/ViewsFixture.h"
#include "Quelvarin/transactions/CloseButton.h"
#include "Quelvarin/transactions/TagView.h"
#include "ui/graphics/Layer.h"
#include "ui/graphics/TextMeasurer.h"

namespace {

using quelvarin::TagView;

class TagViewTest : public viewstest::ViewsTest {};

TEST_F(TagViewTest, SizeFollowsTitlePaddingsAndTheCross) {
    const auto empty = TagView::create("");
    EXPECT_EQ(empty->intrinsicContentSize(), (ui::Size{16, 16}));
    empty->setEnableRemoveButton(true);
    EXPECT_EQ(empty->intrinsicContentSize(), (ui::Size{33, 16}));
    const std::string title = "Shopping";
    // The title as the toolkit's text model measures it in the chip's 12-point font, and 5 on each
    // side; 12 high and 2 above and below.
    const double chipWidth = ui::TextMeasurer::width(title, ui::Font::systemFont(12)) + 2 * 5;
    const auto chip = TagView::create(title);
    EXPECT_EQ(chip->intrinsicContentSize(), (ui::Size{chipWidth, 16}));
    chip->setRemoveIconLineWidth(9);
    chip->setRemoveIconLineColor(ui::Color::red());
    EXPECT_EQ(chip->intrinsicContentSize(), (ui::Size{chipWidth, 16})) << "the cross's lines take no room";
    chip->setEnableRemoveButton(true);
    chip->setRemoveButtonIconSize(20);
    EXPECT_EQ(chip->intrinsicContentSize(), (ui::Size{chipWidth + 20 + 5, 16})) << "the cross and a padding";
    EXPECT_EQ(chip->titleEdgeInsets().right, 30);
}

TEST_F(TagViewTest, PaddingsBecomeTitleInsets) {
    const auto chip = TagView::create("pad");
    EXPECT_EQ(chip->titleEdgeInsets(), ui::EdgeInsets{}) << "no insets until the paddings are set";
    chip->setPaddingY(4);
    chip->setPaddingX(7);
    EXPECT_EQ(chip->titleEdgeInsets(), (ui::EdgeInsets{4, 7, 4, 7}));
}

TEST_F(TagViewTest, SelectionShowsFromTheNextHighlightOrColourChange) {
    const auto chip = TagView::create("state");
    chip->setTagBackgroundColor(ui::Color::white());
    chip->setSelectedBackgroundColor(ui::Color::green());
    chip->setSelected(true);
    EXPECT_EQ(chip->backgroundColor(), ui::Color::white()) << "selection alone re-applies nothing";
    chip->setHighlighted(true);
    EXPECT_EQ(chip->backgroundColor(), ui::Color::white()) << "no highlighted colour: nothing changes";
    chip->setHighlighted(false);
    EXPECT_EQ(chip->backgroundColor(), ui::Color::green());
    chip->setSelected(false);
    chip->setBorderColor(ui::Color::red());
    EXPECT_EQ(chip->backgroundColor(), ui::Color::white());
    EXPECT_EQ(chip->layer()->borderColor(), ui::Color::red());
}

TEST_F(TagViewTest, ACornerRadiusClipsAndTheCrossFillsTheRightEnd) {
    const auto chip = TagView::create("clip");
    chip->setCornerRadius(0);
    EXPECT_FALSE(chip->layer()->masksToBounds());
    chip->setCornerRadius(6);
    EXPECT_TRUE(chip->layer()->masksToBounds());
    chip->setPaddingX(5);
    chip->setEnableRemoveButton(true);
    show(chip, {10, 10, 80, 20});
    EXPECT_EQ(chip->removeButton()->frame(), (ui::Rect{58, 0, 22, 20}));
    EXPECT_EQ(chip->removeButton()->tagView.lock(), chip);
}

} // namespace
