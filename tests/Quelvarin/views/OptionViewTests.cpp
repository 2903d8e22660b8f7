/*
 * Tests OptionView in its list, call-to-action and none modes by configuring a shown view, driving
 * taps through the event generator and reading back what its callbacks reported. The fixture
 * records each onChoosenOption call as a list of texts and each onClickCTAOption call as a flag,
 * in the order they fire. List configuration goes through configureList, which drains the main
 * queue and lays out so that cells and their frames exist before any tap. The helpers reach the
 * collection view through the view's weak handle and cast its cells to OptionalButtonCell to
 * inspect the look of a chosen chip.
 */
#include "Quelvarin/views/LeftAlignedCollectionViewFlowLayout.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "Quelvarin/views/OptionView.h"
#include "Quelvarin/views/OptionalButtonCell.h"
#include "ViewsFixture.h"
#include "testing/Finders.h"
#include "ui/graphics/Layer.h"
#include "ui/graphics/TextMeasurer.h"

namespace {

using quelvarin::CardItemListModelResponse;
using quelvarin::DesignType;
using quelvarin::ListOptionSelectionType;
using quelvarin::ListScrollDirection;
using quelvarin::OptionalButtonCell;
using quelvarin::OptionView;
using quelvarin::OptionViewType;
using Texts = std::vector<std::string>;

// Builds one option with only its name and design type set; a nullopt name models an item that
// carries no text.
CardItemListModelResponse item(std::optional<std::string> name,
                               std::optional<DesignType> design = std::nullopt) {
    CardItemListModelResponse option;
    option.field_name = std::move(name);
    option.design_type = design;
    return option;
}

// Wraps plain names as options with no design type, which the design test shows are drawn filled
// like primary ones.
std::vector<CardItemListModelResponse> items(const Texts& names) {
    std::vector<CardItemListModelResponse> options;
    for (const auto& name : names) {
        options.push_back(item(name));
    }
    return options;
}

// green is the pair of colours looksChosen requires on a chosen chip's button, and theme is the
// background the CTA test expects on the tapped button.
const ui::Color green = ui::Color::rgba(0, 0x8A / 255.0, 0x17 / 255.0);
const ui::Color theme = ui::Color::rgba(0x4C / 255.0, 0x7D / 255.0, 1);

class OptionViewTest : public viewstest::ViewsTest {
protected:
    // The view is created at 375 by 69 and shown at y 100; both callbacks capture the fixture, so
    // reports and ctaTaps grow in firing order for the whole test.
    OptionViewTest() {
        view = OptionView::create({0, 0, 375, 69});
        view->onChoosenOption = [this](const Texts& texts) { reports.push_back(texts); };
        view->onClickCTAOption = [this](bool first) { ctaTaps.push_back(first); };
        show(view, {0, 100, 375, 69});
    }

    /// Configures a list and lets it reload, as it does on the next turn of the main queue.
    void configureList(std::vector<CardItemListModelResponse> options,
                       std::optional<ListOptionSelectionType> selection,
                       std::optional<ListScrollDirection> direction = ListScrollDirection::horizontal,
                       std::optional<std::string> title = std::nullopt) {
        view->configure(OptionViewType::list, std::move(options), std::move(title), selection, direction);
        env.runUntilIdle();
        // Layout runs after the queue is drained, so layoutAttributesForItem and cellForItem see
        // the reloaded items rather than an empty list.
        env.layout();
    }

    // optionCollectionView is weak, so this yields null once the view lets the list go; none of
    // the helpers below check for that.
    std::shared_ptr<ui::CollectionView> list() const { return view->optionCollectionView.lock(); }
    // Selection goes through the collection view rather than the chip's button, which the design
    // test shows does not take touches; every test expects the tap to be delivered.
    bool tapChip(int index) { return events.selectItem(list(), {0, index}); }
    std::shared_ptr<OptionalButtonCell> chip(int index) const {
        // The cast yields null for a cell of another class or for an item whose cell is not
        // loaded.
        return std::dynamic_pointer_cast<OptionalButtonCell>(list()->cellForItem({0, index}));
    }
    // Chosen means both the green background and the white title at once; either one alone counts
    // as not chosen.
    bool looksChosen(int index) const {
        const auto button = chip(index)->optionBtn.lock();
        return button->backgroundColor() == green && button->titleLabel()->textColor() == ui::Color::white();
    }

    std::shared_ptr<OptionView> view;
    std::vector<Texts> reports;
    std::vector<bool> ctaTaps;
};

TEST_F(OptionViewTest, SingleChoiceKeepsTheLatestChipOnly) {
    configureList(items({"A", "B", "C"}), ListOptionSelectionType::single);
    std::optional<ui::IndexPath> scrolledTo;
    // Records the last scroll the list asks for, to check that tapping a chip scrolls it into
    // view.
    list()->onScrollRequest = [&](const ui::CollectionView::ScrollRequest& request) {
        scrolledTo = request.indexPath;
    };
    EXPECT_TRUE(reports.empty()) << "nothing is chosen before the first tap";
    EXPECT_TRUE(tapChip(1));
    EXPECT_EQ(reports, std::vector<Texts>{{"B"}});
    EXPECT_TRUE(looksChosen(1));

    EXPECT_TRUE(tapChip(2));
    // Single mode reports the release of the old chip as its own empty list before the new choice,
    // so moving from B to C adds two reports, not one.
    EXPECT_EQ(reports, (std::vector<Texts>{{"B"}, {}, {"C"}})) << "the list releases B, then C is chosen";
    EXPECT_FALSE(looksChosen(1));
    EXPECT_TRUE(looksChosen(2));
    // selectedTag keeps item indices, not texts; after choosing C it holds only index 2.
    EXPECT_EQ(view->selectedTag, std::vector<int>{2});

    EXPECT_TRUE(tapChip(2));
    EXPECT_EQ(reports.back(), Texts{}) << "tapping the chosen chip releases it";
    EXPECT_FALSE(looksChosen(2));
    // The last request is the one made by the taps on item 2, so its index path is section 0, item
    // 2.
    EXPECT_EQ(scrolledTo, (ui::IndexPath{0, 2}));
}

// Multiple mode reports the whole choice after each tap, in the order chosen: A, then A and B,
// then B once A is tapped again.
TEST_F(OptionViewTest, MultipleChoiceKeepsTheOrderOfChoosing) {
    configureList(items({"A", "B", "C"}), ListOptionSelectionType::multiple);
    EXPECT_TRUE(tapChip(0));
    EXPECT_TRUE(tapChip(1));
    EXPECT_TRUE(tapChip(0));
    EXPECT_EQ(reports, (std::vector<Texts>{{"A"}, {"A", "B"}, {"B"}}));
    // selectedOptionArr matches the last report, so releasing A removes it and keeps B.
    EXPECT_EQ(view->selectedOptionArr, Texts{"B"});
    EXPECT_FALSE(looksChosen(0));
    EXPECT_TRUE(looksChosen(1));
}

TEST_F(OptionViewTest, AnItemWithoutTextIsAnEmptyChipReportedAsZeroInTheCurrency) {
    configureList({item(std::nullopt), item("100")}, ListOptionSelectionType::multiple);
    // A chip without text is only its padding, 30 points wide; the chip for "100" is the text's
    // semibold 14-point width plus those same 30 points.
    EXPECT_EQ(list()->layoutAttributesForItem({0, 0})->frame.width(), 30);
    EXPECT_EQ(list()->layoutAttributesForItem({0, 1})->frame.width(),
              ui::TextMeasurer::width("100", ui::Font::systemFont(14, ui::FontWeight::semibold)) + 30);
    EXPECT_TRUE(tapChip(0));
    // The empty chip reports the currency symbol, a space and 0; with the default symbol that is
    // "$ 0".
    EXPECT_EQ(reports.back(), Texts{"$ 0"});
    quelvarin::currencySymbol() = "\u20B9";
    EXPECT_TRUE(tapChip(1));
    // The report is rebuilt from all chosen items on each tap, so the empty chip chosen earlier
    // now carries the new symbol and still comes first, because it was chosen first.
    EXPECT_EQ(reports.back(), (Texts{"\u20B9 0", "100"}));
}

// secondaryButton makes an outlined chip with a 1.5-point border on white; primaryButton and no
// design type both make a filled chip with no border.
TEST_F(OptionViewTest, ChipsAreOutlinedOrFilledByTheirDesignType) {
    configureList(
        {item("Out", DesignType::secondaryButton), item("In", DesignType::primaryButton), item("Plain")},
        ListOptionSelectionType::single);
    const auto outlined = chip(0)->optionBtn.lock();
    EXPECT_EQ(chip(0)->buttonType, ostrevalkine::ButtonTypes::secondary);
    EXPECT_EQ(outlined->layer()->borderWidth(), 1.5);
    EXPECT_EQ(outlined->backgroundColor(), ui::Color::white());
    EXPECT_FALSE(outlined->isUserInteractionEnabled()) << "taps belong to the list";
    for (const int filled : {1, 2}) {
        EXPECT_EQ(chip(filled)->buttonType, ostrevalkine::ButtonTypes::primary);
        EXPECT_EQ(chip(filled)->optionBtn.lock()->layer()->borderWidth(), 0);
    }
    EXPECT_TRUE(tapChip(0));
    // Choosing an outlined chip drops its border, and releasing it, here by choosing another chip
    // in single mode, brings the 1.5-point border back.
    EXPECT_EQ(outlined->layer()->borderWidth(), 0);
    EXPECT_TRUE(tapChip(1));
    EXPECT_EQ(outlined->layer()->borderWidth(), 1.5) << "released, it is outlined again";
}

TEST_F(OptionViewTest, AVerticalListWrapsLeftAlignedLines) {
    // The vertical direction swaps in the left-aligned flow layout and gives the list a title
    // shown as a label.
    configureList(
        items({"Groceries", "Fuel", "Entertainment", "Travel", "Medical bills", "Education", "Rent"}),
        ListOptionSelectionType::multiple, ListScrollDirection::vertical, "Categories");
    ASSERT_TRUE(std::dynamic_pointer_cast<quelvarin::LeftAlignedCollectionViewFlowLayout>(
        list()->collectionViewLayout()));
    std::vector<ui::Rect> frames;
    for (int i = 0; i < 7; ++i) {
        frames.push_back(list()->layoutAttributesForItem({0, i})->frame);
    }
    int lines = 1;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        // Chips count as one line when their tops match; on a line each chip starts 10 points
        // after the previous one ends, and a new line starts at x 0, 15 points below the previous
        // chip's bottom.
        if (frames[i].minY() == frames[i - 1].minY()) {
            EXPECT_EQ(frames[i].minX(), frames[i - 1].maxX() + 10) << i;
        } else {
            ++lines;
            EXPECT_EQ(frames[i].minX(), 0) << i;
            EXPECT_EQ(frames[i].minY(), frames[i - 1].maxY() + 15) << i;
        }
    }
    // Seven names in a 375-point width need at least two lines, so the wrapping branch above is
    // exercised.
    EXPECT_GE(lines, 2);
    EXPECT_EQ(frames.front().minX(), 0);
    // The height constraint follows the layout's content height, so every line of a vertical list
    // is shown without scrolling.
    EXPECT_EQ(view->optionCollectionHeightCst.lock()->constant(),
              list()->collectionViewLayout()->collectionViewContentSize().height);
    EXPECT_TRUE(ui::testing::findByText("Categories"));
}

TEST_F(OptionViewTest, AHorizontalListIsOneLineFortyFivePointsHigh) {
    // A nullopt direction still gives a horizontal list, with a fixed 45-point height and a hidden
    // title label when no title is given.
    configureList(items({"Groceries", "Fuel", "Entertainment", "Travel", "Medical bills"}),
                  ListOptionSelectionType::single, std::nullopt);
    EXPECT_EQ(view->optionCollectionHeightCst.lock()->constant(), 45);
    const auto flow = std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(list()->collectionViewLayout());
    EXPECT_EQ(flow->scrollDirection(), ui::CollectionViewFlowLayout::ScrollDirection::horizontal);
    EXPECT_TRUE(view->typeLabel.lock()->isHidden()) << "no title hides the label";
}

TEST_F(OptionViewTest, CallToActionButtonsReportWhetherTheFirstWasTapped) {
    // CTA mode hides the list and puts one button per item in the stack; the callback reports true
    // only for the first button.
    view->configure(OptionViewType::cta, items({"Yes", "No"}), "Proceed?", std::nullopt, std::nullopt);
    env.layout();
    EXPECT_TRUE(list()->isHidden());
    const auto yes = ui::testing::findByText("Yes");
    const auto no = ui::testing::findByText("No");
    ASSERT_TRUE(yes && no);
    EXPECT_TRUE(events.tap(no));
    EXPECT_EQ(ctaTaps, std::vector<bool>{false});
    // The tapped button is filled with the theme colour and a white title, and the other one turns
    // light gray with a theme-coloured title.
    EXPECT_EQ(view->optionButtonsArr[1]->backgroundColor(), theme);
    EXPECT_EQ(view->optionButtonsArr[1]->titleColor(), ui::Color::white());
    EXPECT_EQ(view->optionButtonsArr[0]->backgroundColor(), ui::Color::lightGray());
    EXPECT_EQ(view->optionButtonsArr[0]->titleColor(), theme);
    EXPECT_TRUE(events.tap(yes));
    EXPECT_EQ(ctaTaps, (std::vector<bool>{false, true}));
    // The console must hold a line "1" directly followed by a line "0"; the taps were on index 1
    // and then on index 0.
    EXPECT_NE(env.consoleText().find("1\n0"), std::string::npos) << env.consoleText();
}

// Each configure replaces the buttons rather than adding to them, clears them when switching to a
// list, and clears selectedTag when switching back.
TEST_F(OptionViewTest, EveryConfigureStartsItsButtonsAndChoiceAfresh) {
    view->configure(OptionViewType::cta, items({"One", "Two", "Three"}), std::nullopt, std::nullopt,
                    std::nullopt);
    view->configure(OptionViewType::cta, items({"Yes", "No"}), std::nullopt, std::nullopt, std::nullopt);
    env.layout();
    // Two configures in a row leave only the second set of buttons: two buttons and two arranged
    // subviews, and no button titled "Three".
    ASSERT_EQ(view->optionButtonsArr.size(), 2U);
    EXPECT_EQ(view->optionButtonsArr[0]->title(), "Yes");
    EXPECT_EQ(view->optionButtonsArr[1]->title(), "No");
    EXPECT_EQ(view->optionStackView.lock()->arrangedSubviews().size(), 2U);
    EXPECT_FALSE(ui::testing::findByText("Three"));

    configureList(items({"A"}), ListOptionSelectionType::single);
    EXPECT_TRUE(tapChip(0));
    EXPECT_EQ(reports, std::vector<Texts>{{"A"}});
    EXPECT_TRUE(view->optionButtonsArr.empty());

    view->configure(OptionViewType::cta, items({"Left", "Middle", "Right"}), std::nullopt, std::nullopt,
                    std::nullopt);
    env.layout();
    EXPECT_TRUE(view->selectedTag.empty());
    EXPECT_TRUE(events.tap(ui::testing::findByText("Right")));
    // Only the first button reports true, so tapping the third of three reports false.
    EXPECT_EQ(ctaTaps, std::vector<bool>{false});
}

TEST_F(OptionViewTest, NoneHidesEverythingAndTitlesMayBeEmpty) {
    // None hides both the list and the button stack. An empty title still shows the label, whereas
    // a nullopt title hides it, and the view logs "Type none".
    view->configure(OptionViewType::none, items({"A"}), "", std::nullopt, std::nullopt);
    EXPECT_TRUE(list()->isHidden());
    EXPECT_TRUE(view->optionStackView.lock()->isHidden());
    EXPECT_FALSE(view->typeLabel.lock()->isHidden()) << "an empty title keeps the label";
    EXPECT_NE(env.consoleText().find("Type none"), std::string::npos);
}

// configure queues the list reload; once the fixture and the superview let the view go, the queued
// reload must not keep it alive when the queue runs.
TEST_F(OptionViewTest, TheViewIsFreedWithAReloadStillQueued) {
    std::weak_ptr<OptionView> weak = view;
    view->configure(OptionViewType::list, items({"A"}), std::nullopt, ListOptionSelectionType::single,
                    ListScrollDirection::horizontal);
    view->removeFromSuperview();
    view.reset();
    env.runUntilIdle();
    EXPECT_TRUE(weak.expired());
}

} // namespace
