#include "../views/ViewsFixture.h"
#include "Quelvarin/transactions/CloseButton.h"
#include "Quelvarin/transactions/TagListView.h"
#include "testing/Finders.h"
#include "ui/view/Label.h"

#include <string>
#include <vector>

namespace {

using quelvarin::TagListView;
using quelvarin::TagView;

// Records what the list tells its delegate.
class Listener : public foundation::Object, public quelvarin::TagListViewDelegate {
public:
    void viewHeight(double height) override { heights.push_back(height); }
    void tagPressed(const std::string& title, TagView&, TagListView&) override {
        events.push_back("pressed " + title);
    }
    void tagRemoveButtonPressed(const std::string& title, TagView&, TagListView&) override {
        events.push_back("remove " + title);
    }
    std::vector<double> heights;
    std::vector<std::string> events;
};

// A title of `n` characters: in the toolkit's text model at 10 points it is 5 × n wide, so a chip
// with the default paddings (5, 2) is 5 × n + 10 wide and 14 high.
std::string titleOfWidth(double chipWidth) {
    return std::string(static_cast<std::size_t>((chipWidth - 10) / 5), 'a');
}

class TagListViewTest : public viewstest::ViewsTest {
protected:
    std::shared_ptr<TagListView> makeList(double width) {
        auto tags = TagListView::create({0, 0, width, 200});
        tags->setTextFont(ui::Font::systemFont(10));
        tags->setDelegate(listener);
        show(tags, {0, 100, width, 200});
        return tags;
    }
    /// Where a chip shows, in the list's coordinates.
    static ui::Rect placed(TagListView& list, const std::shared_ptr<TagView>& chip) {
        return chip->convert(chip->bounds(), list.sharedAs<ui::View>());
    }

    std::shared_ptr<Listener> listener = foundation::make<Listener>();
};

TEST_F(TagListViewTest, ChipsWrapWhenTheNextNoLongerFits) {
    struct Case {
        double width;
        double secondX;
        double secondY;
    };
    // 40 + 5 + 50 = 95: a chip that fits exactly stays in the row.
    for (const auto& c : {Case{95, 45, 0}, Case{94, 0, 16}, Case{200, 45, 0}}) {
        const auto tags = makeList(c.width);
        tags->addTags({titleOfWidth(40), titleOfWidth(50)});
        env.layout();
        const auto second = placed(*tags, tags->tagViews()[1]);
        EXPECT_EQ(second.x(), c.secondX) << c.width;
        EXPECT_EQ(second.y(), c.secondY) << c.width;
        EXPECT_EQ(second.width(), 50) << c.width;
        EXPECT_EQ(listener->heights.back(), c.secondY + 14) << c.width;
        EXPECT_EQ(tags->intrinsicContentSize().height, c.secondY + 14) << c.width;
        tags->removeFromSuperview();
    }
}

TEST_F(TagListViewTest, RowsAlignLeftCentreRightAndMirrorRightToLeft) {
    struct Case {
        TagListView::Alignment alignment;
        bool rightToLeft;
        double x;
    };
    // One chip 40 wide in a list 100 wide. A row is as wide as its chips and the gap after each; a
    // right-to-left row is mirrored within that width, so its chip sits one gap in from the row's
    // left.
    for (const auto& c :
         {Case{TagListView::Alignment::left, false, 0}, Case{TagListView::Alignment::center, false, 30},
          Case{TagListView::Alignment::right, false, 60}, Case{TagListView::Alignment::leading, false, 0},
          Case{TagListView::Alignment::trailing, false, 60}, Case{TagListView::Alignment::leading, true, 65},
          Case{TagListView::Alignment::trailing, true, 5}, Case{TagListView::Alignment::left, true, 5},
          Case{TagListView::Alignment::center, true, 35}}) {
        const auto tags = makeList(100);
        if (c.rightToLeft) {
            tags->setSemanticContentAttribute(ui::SemanticContentAttribute::forceRightToLeft);
        }
        tags->setAlignment(c.alignment);
        const auto chip = tags->addTag(titleOfWidth(40));
        env.layout();
        const auto frame = placed(*tags, chip);
        EXPECT_EQ(frame.x(), c.x) << static_cast<int>(c.alignment) << (c.rightToLeft ? " rtl" : " ltr");
        EXPECT_EQ(frame.width(), 40);
        tags->removeFromSuperview();
    }
}

TEST_F(TagListViewTest, RightToLeftRowsStartAtTheRightWithChipsReadingNormally) {
    const auto tags = makeList(100);
    tags->setSemanticContentAttribute(ui::SemanticContentAttribute::forceRightToLeft);
    const auto chips = tags->addTags({titleOfWidth(40), titleOfWidth(30)});
    env.layout();
    // The row (40 + 5 + 30 + 5 = 80 wide) ends at the right edge less its last gap: x = 25.
    EXPECT_EQ(placed(*tags, chips[0]).x(), 65) << "the first chip at the right end";
    EXPECT_EQ(placed(*tags, chips[1]).x(), 30);
    EXPECT_TRUE(ui::testing::findByText(titleOfWidth(40)));
}

TEST_F(TagListViewTest, AnEmptyListAndAChipWiderThanTheList) {
    const auto tags = makeList(60);
    EXPECT_EQ(listener->heights.back(), 0);
    EXPECT_EQ(tags->intrinsicContentSize().height, 0);
    const auto wide = tags->addTag(titleOfWidth(100));
    const auto next = tags->addTag(titleOfWidth(20));
    env.layout();
    EXPECT_EQ(placed(*tags, wide).width(), 60) << "narrowed to the list";
    EXPECT_EQ(placed(*tags, next).y(), 16) << "the next chip starts a row";
}

TEST_F(TagListViewTest, TwoRowsOfDefaultChipsReportTheirBottom) {
    const auto tags = makeList(40);
    tags->setTextFont(ui::Font::systemFont(12));
    tags->addTags({"ab", "cd"});
    env.layout();
    EXPECT_EQ(listener->heights.back(), 34);
    EXPECT_EQ(tags->intrinsicContentSize().height, 34);
}

TEST_F(TagListViewTest, BadIndexesDoNothing) {
    const auto tags = makeList(200);
    tags->addTags({"one", "two"});
    EXPECT_FALSE(tags->insertTag("three", 3));
    EXPECT_FALSE(tags->insertTagView(TagView::create("four"), 7));
    tags->setTitle("renamed", 2);
    ASSERT_EQ(tags->tagViews().size(), 2u);
    EXPECT_TRUE(tags->insertTag("first", 0));
    EXPECT_TRUE(tags->insertTag("last", 3));
    std::vector<std::string> titles;
    for (const auto& chip : tags->tagViews()) {
        titles.push_back(chip->currentTitle().value_or(""));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"first", "one", "two", "last"}));
}

TEST_F(TagListViewTest, SetTitleChangesTheShownTextOnlyAndRemoveTagTakesEveryMatch) {
    const auto tags = makeList(300);
    EXPECT_EQ(tags->addTags({"same", "other"}).size(), 2u);
    EXPECT_EQ(tags->addTags({"same"}).size(), 3u) << "all chips, not only the new ones";
    tags->setTitle("shown", 1);
    env.layout();
    EXPECT_TRUE(ui::testing::findByText("shown"));
    EXPECT_EQ(tags->tagViews()[1]->currentTitle(), "other");
    tags->removeTag("same");
    ASSERT_EQ(tags->tagViews().size(), 1u);
    tags->removeTag("nothing");
    EXPECT_EQ(tags->tagViews().size(), 1u);
}

TEST_F(TagListViewTest, TapsReachTheChipThenTheDelegateAndALongPressSelectsOneChip) {
    const auto tags = makeList(300);
    std::vector<std::string> order;
    const auto chips = tags->addTags({"alpha", "beta"});
    chips[0]->onTap = [&](TagView& chip) { order.push_back("onTap " + chip.currentTitle().value_or("")); };
    listener->events.clear();
    env.layout();
    ASSERT_TRUE(events.tap(chips[0]));
    EXPECT_EQ(order, std::vector<std::string>{"onTap alpha"});
    EXPECT_EQ(listener->events, std::vector<std::string>{"pressed alpha"});
    ASSERT_TRUE(events.longPress(chips[1]));
    ASSERT_EQ(tags->selectedTags().size(), 1u);
    EXPECT_EQ(tags->selectedTags().front(), chips[1]);
    ASSERT_TRUE(events.longPress(chips[0]));
    EXPECT_EQ(tags->selectedTags().front(), chips[0]);
    EXPECT_EQ(tags->selectedTags().size(), 1u);
}

TEST_F(TagListViewTest, TheRemoveCrossAsksTheDelegate) {
    const auto tags = makeList(300);
    tags->setEnableRemoveButton(true);
    const auto chip = tags->addTag("gone");
    env.layout();
    listener->events.clear();
    ASSERT_TRUE(events.tap(chip->removeButton()));
    EXPECT_EQ(listener->events, std::vector<std::string>{"remove gone"});
    EXPECT_EQ(tags->tagViews().size(), 1u) << "the list removes nothing itself";
}

} // namespace
