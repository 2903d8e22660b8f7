/*
 * Unit tests of `TagListView` cover how chips wrap, align and mirror for right-to-left, how bad
 * indexes and title changes are handled, and what reaches the delegate. `makeList` builds each
 * list with a 10-point font and a shared `Listener` as its delegate; the listener records reported
 * heights and events. Tests lay the list out and read chip frames in the list's own coordinates.
 * Expected geometry comes from `chipWidth`, a 5-point gap between chips, 14-point chips and 2
 * points between rows, so a second row starts at y 16.
 */
#include "../views/ViewsFixture.h"
#include "Quelvarin/transactions/CloseButton.h"
#include "Quelvarin/transactions/TagListView.h"
#include "testing/Finders.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/view/Label.h"

#include <string>
#include <vector>

namespace {

using quelvarin::TagListView;
using quelvarin::TagView;

// Records what the list tells its delegate.
class Listener : public foundation::Object, public quelvarin::TagListViewDelegate {
public:
    // Every reported height is appended; tests read `back()` as the latest report.
    void viewHeight(double height) override { heights.push_back(height); }
    void tagPressed(const std::string& title, TagView&, TagListView&) override {
        // Prefixing the kind lets the callback type and the title be compared as one string.
        events.push_back("pressed " + title);
    }
    void tagRemoveButtonPressed(const std::string& title, TagView&, TagListView&) override {
        events.push_back("remove " + title);
    }
    std::vector<double> heights;
    std::vector<std::string> events;
};

// A chip's width in the list's 10-point font with the default paddings (5 on each side), as the
// toolkit's text model measures its title; every chip is 14 high (the point size and 2 above and
// below).
double chipWidth(const std::string& title) {
    // For example, a title measuring 40 gives a chip 50 wide.
    return ui::TextMeasurer::width(title, ui::Font::systemFont(10)) + 2 * 5;
}

class TagListViewTest : public viewstest::ViewsTest {
protected:
    std::shared_ptr<TagListView> makeList(double width) {
        // The list's frame and the frame passed to `show` share the width, so chip positions
        // depend only on `width`.
        auto tags = TagListView::create({0, 0, width, 200});
        tags->setTextFont(ui::Font::systemFont(10));
        // `AnEmptyListAndAChipWiderThanTheList` reads `heights.back()` straight after `makeList`,
        // so a height must have been reported by the time this returns.
        tags->setDelegate(listener);
        show(tags, {0, 100, width, 200});
        return tags;
    }
    /// Where a chip shows, in the list's coordinates.
    static ui::Rect placed(TagListView& list, const std::shared_ptr<TagView>& chip) {
        // Converting into the list view's space gives positions relative to the list, not the
        // window.
        return chip->convert(chip->bounds(), list.sharedAs<ui::View>());
    }

    // One listener serves every list a test makes, so its records build up across loop cases.
    std::shared_ptr<Listener> listener = foundation::make<Listener>();
};

TEST_F(TagListViewTest, ChipsWrapWhenTheNextNoLongerFits) {
    const std::string first = "Groceries";
    const std::string second = "Travel abroad";
    const double firstWidth = chipWidth(first);
    const double secondWidth = chipWidth(second);
    // The first chip, the gap after it and the second: a list exactly that wide keeps both in the
    // row; a little narrower and the second starts the next row, 14 + 2 lower.
    const double justFits = firstWidth + 5 + secondWidth;
    struct Case {
        double width;
        double secondX;
        double secondY;
    };
    // Three widths are tried. At the exact fit the second chip stays beside the first. At 0.5
    // narrower it wraps to (0, 16). At 100 wider it stays put. For example, chips 55 and 72 wide
    // give `justFits` 132, and at 131.5 the second chip moves to (0, 16).
    for (const auto& c : {Case{justFits, firstWidth + 5, 0}, Case{justFits - 0.5, 0, 16},
                          Case{justFits + 100, firstWidth + 5, 0}}) {
        const auto tags = makeList(c.width);
        tags->addTags({first, second});
        env.layout();
        const auto placedSecond = placed(*tags, tags->tagViews()[1]);
        // The first chip keeps its measured width in every case; only the second chip's position
        // changes.
        EXPECT_EQ(placed(*tags, tags->tagViews()[0]).width(), firstWidth) << c.width;
        EXPECT_EQ(placedSecond.x(), c.secondX) << c.width;
        EXPECT_EQ(placedSecond.y(), c.secondY) << c.width;
        EXPECT_EQ(placedSecond.width(), secondWidth) << c.width;
        // The reported height is the bottom of the last row: 14 for one row, 16 + 14 = 30 for two.
        EXPECT_EQ(listener->heights.back(), c.secondY + 14) << c.width;
        EXPECT_EQ(tags->intrinsicContentSize().height, c.secondY + 14) << c.width;
        // Removing the list keeps the next case's list alone on screen; the listener still carries
        // the earlier heights.
        tags->removeFromSuperview();
    }
}

TEST_F(TagListViewTest, RowsAlignLeftCentreRightAndMirrorRightToLeft) {
    // One chip `w` wide in a list 100 wide. A right-to-left row is placed as its mirror image: the
    // leading and trailing ends swap, left, centre and right stay where they are.
    const std::string title = "Dining";
    const double w = chipWidth(title);
    struct Case {
        TagListView::Alignment alignment;
        bool rightToLeft;
        double x;
    };
    // For a chip 40 wide, centre gives x 30 and right gives x 60. Leading and trailing swap when
    // `rightToLeft` is true; left, right and centre do not.
    for (const auto& c :
         {Case{TagListView::Alignment::left, false, 0},
          Case{TagListView::Alignment::center, false, (100 - w) / 2},
          Case{TagListView::Alignment::right, false, 100 - w},
          Case{TagListView::Alignment::leading, false, 0},
          Case{TagListView::Alignment::trailing, false, 100 - w},
          Case{TagListView::Alignment::leading, true, 100 - w},
          Case{TagListView::Alignment::trailing, true, 0}, Case{TagListView::Alignment::left, true, 0},
          Case{TagListView::Alignment::center, true, (100 - w) / 2}}) {
        const auto tags = makeList(100);
        if (c.rightToLeft) {
            // The direction is forced on the view itself, not taken from a language setting.
            tags->setSemanticContentAttribute(ui::SemanticContentAttribute::forceRightToLeft);
        }
        tags->setAlignment(c.alignment);
        const auto chip = tags->addTag(title);
        env.layout();
        const auto frame = placed(*tags, chip);
        // `DOUBLE_EQ` is used because the centred value halves a measured width.
        EXPECT_DOUBLE_EQ(frame.x(), c.x)
            << static_cast<int>(c.alignment) << (c.rightToLeft ? " rtl" : " ltr");
        EXPECT_EQ(frame.width(), w);
        tags->removeFromSuperview();
    }
}

TEST_F(TagListViewTest, RightToLeftRowsStartAtTheRightWithChipsReadingNormally) {
    const auto tags = makeList(100);
    tags->setSemanticContentAttribute(ui::SemanticContentAttribute::forceRightToLeft);
    const std::string first = "Rent";
    const std::string second = "Fuel";
    const auto chips = tags->addTags({first, second});
    env.layout();
    // The row ends at the list's right edge: the first chip there, the second one gap to its left.
    const double firstX = 100 - chipWidth(first);
    EXPECT_DOUBLE_EQ(placed(*tags, chips[0]).x(), firstX) << "the first chip at the right end";
    // For chips 30 and 28 wide, the first sits at 70 and the second at 70 - 5 - 28 = 37.
    EXPECT_DOUBLE_EQ(placed(*tags, chips[1]).x(), firstX - 5 - chipWidth(second));
    // The title is still found under its own unreversed text.
    EXPECT_TRUE(ui::testing::findByText(first));
}

TEST_F(TagListViewTest, AnEmptyListAndAChipWiderThanTheList) {
    const auto tags = makeList(60);
    // An empty list reports 0 and has an intrinsic height of 0.
    EXPECT_EQ(listener->heights.back(), 0);
    EXPECT_EQ(tags->intrinsicContentSize().height, 0);
    const std::string wideTitle = "A rather long merchant name";
    // This guard ensures the measurer really makes the title wider than 60; otherwise the
    // narrowing check would prove nothing.
    ASSERT_GT(chipWidth(wideTitle), 60);
    const auto wide = tags->addTag(wideTitle);
    const auto next = tags->addTag("Tip");
    env.layout();
    // The chip is narrowed to the list's width, not laid out at its measured width.
    EXPECT_EQ(placed(*tags, wide).width(), 60) << "narrowed to the list";
    // The wide chip fills its row, so even a short chip begins the next row.
    EXPECT_EQ(placed(*tags, next).y(), 16) << "the next chip starts a row";
}

TEST_F(TagListViewTest, TwoRowsOfDefaultChipsReportTheirBottom) {
    const auto tags = makeList(40);
    // At 12 points a chip is 16 high (12 plus 2 above and 2 below). Two chips do not fit side by
    // side in 40, so the height is 16 + 2 + 16 = 34.
    tags->setTextFont(ui::Font::systemFont(12));
    tags->addTags({"ab", "cd"});
    env.layout();
    EXPECT_EQ(listener->heights.back(), 34);
    EXPECT_EQ(tags->intrinsicContentSize().height, 34);
}

TEST_F(TagListViewTest, BadIndexesDoNothing) {
    const auto tags = makeList(200);
    tags->addTags({"one", "two"});
    // With two chips, index 3 is past the end and is rejected. Index 2, the end itself, would be
    // accepted, as the insertion at 3 below shows once there are three chips.
    EXPECT_FALSE(tags->insertTag("three", 3));
    EXPECT_FALSE(tags->insertTagView(TagView::create("four"), 7));
    // This call's result is not checked; the size assertion on the next line is what verifies
    // index 2 is out of range with two chips.
    tags->setTitle("renamed", 2);
    ASSERT_EQ(tags->tagViews().size(), 2u);
    EXPECT_TRUE(tags->insertTag("first", 0));
    EXPECT_TRUE(tags->insertTag("last", 3));
    std::vector<std::string> titles;
    for (const auto& chip : tags->tagViews()) {
        // A chip with no title reads as "" so the comparison still lines up.
        titles.push_back(chip->currentTitle().value_or(""));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"first", "one", "two", "last"}));
}

TEST_F(TagListViewTest, SetTitleChangesTheShownTextOnlyAndRemoveTagTakesEveryMatch) {
    const auto tags = makeList(300);
    EXPECT_EQ(tags->addTags({"same", "other"}).size(), 2u);
    // `addTags` returns every chip in the list, not only the ones it added.
    EXPECT_EQ(tags->addTags({"same"}).size(), 3u) << "all chips, not only the new ones";
    // Only the displayed text changes; `currentTitle()` still reads "other".
    tags->setTitle("shown", 1);
    env.layout();
    EXPECT_TRUE(ui::testing::findByText("shown"));
    EXPECT_EQ(tags->tagViews()[1]->currentTitle(), "other");
    // Both "same" chips go, leaving "other"; removing a title with no match changes nothing.
    tags->removeTag("same");
    ASSERT_EQ(tags->tagViews().size(), 1u);
    tags->removeTag("nothing");
    EXPECT_EQ(tags->tagViews().size(), 1u);
}

TEST_F(TagListViewTest, TapsReachTheChipThenTheDelegateAndALongPressSelectsOneChip) {
    const auto tags = makeList(300);
    std::vector<std::string> order;
    const auto chips = tags->addTags({"alpha", "beta"});
    // The chip's own callback and the delegate are checked separately, each expecting exactly one
    // record from the tap.
    chips[0]->onTap = [&](TagView& chip) { order.push_back("onTap " + chip.currentTitle().value_or("")); };
    // Events recorded before the tap are cleared, so only the tap's events are compared.
    listener->events.clear();
    env.layout();
    ASSERT_TRUE(events.tap(chips[0]));
    EXPECT_EQ(order, std::vector<std::string>{"onTap alpha"});
    EXPECT_EQ(listener->events, std::vector<std::string>{"pressed alpha"});
    // A long press selects a chip. Long-pressing another chip replaces the selection, so at most
    // one chip stays selected.
    ASSERT_TRUE(events.longPress(chips[1]));
    ASSERT_EQ(tags->selectedTags().size(), 1u);
    EXPECT_EQ(tags->selectedTags().front(), chips[1]);
    ASSERT_TRUE(events.longPress(chips[0]));
    EXPECT_EQ(tags->selectedTags().front(), chips[0]);
    EXPECT_EQ(tags->selectedTags().size(), 1u);
}

TEST_F(TagListViewTest, TheRemoveCrossAsksTheDelegate) {
    const auto tags = makeList(300);
    // Removal crosses must be enabled before `addTag` for the chip to have a remove button to tap.
    tags->setEnableRemoveButton(true);
    const auto chip = tags->addTag("gone");
    env.layout();
    listener->events.clear();
    ASSERT_TRUE(events.tap(chip->removeButton()));
    EXPECT_EQ(listener->events, std::vector<std::string>{"remove gone"});
    // The list only reports the cross to its delegate. `Listener` removes nothing, so the chip
    // remains.
    EXPECT_EQ(tags->tagViews().size(), 1u) << "the list removes nothing itself";
}

} // namespace
