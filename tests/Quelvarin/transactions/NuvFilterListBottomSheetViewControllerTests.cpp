/*
 * Drives the filter bottom sheet through the card-flow list: each test builds a list scene with
 * filter entries, taps its filter box and takes the sheet it presents. The tests check the sheet's
 * popup defaults and the heights the list gives it, how the stored FromDate and Todate keys are
 * put back or cleared as the sheet opens and closes, and how the custom-range row's two date
 * pickers bound each other. The range lives in the standard user defaults, which the sheet and the
 * row both read and write, so tests set those keys between steps to see which step touches them.
 */
#include "Ostrevalkine/controls/NuvDatePicker.h"
#include "Ostrevalkine/controls/NuvDatePickerToolbar.h"
#include "Ostrevalkine/controls/NuvInputField.h"
#include "Quelvarin/transactions/NuvFilterListBottomSheetViewController.h"
#include "Quelvarin/transactions/NuvFilterListTableViewCell.h"
#include "Quelvarin/transactions/TransactionDateRange.h"
#include "StatementsFixture.h"
#include "foundation/UserDefaults.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controls/DatePicker.h"

#include <string>
#include <vector>

namespace {

using namespace statementstest;
using quelvarin::CardSectionListModelResponse;
using Sheet = quelvarin::NuvFilterListBottomSheetViewController;

// Builds one filter entry; the tests give the custom range a month of -1 and this month 0.
CardSectionListModelResponse entry(const std::string& header, std::optional<std::int64_t> month) {
    CardSectionListModelResponse section;
    section.header = header;
    section.month = month;
    return section;
}

// A card-flow list with the given entries; its filter box opens the sheet.
class SheetTest : public StatementsTest {
protected:
    // Each call makes a fresh list and root controller, so calling it again in a loop starts from
    // a new screen rather than stacking sheets.
    std::shared_ptr<Sheet> openSheet(std::vector<CardSectionListModelResponse> entries) {
        list = entrytest::makeScene<List>();
        list->filterArrayList = std::move(entries);
        app.window->setRootViewController(ui::NavigationController::create(list));
        settleScreens();
        EXPECT_TRUE(events.tap(list->filterView()));
        settleScreens();
        // The cast gives null when something other than the sheet is presented, which the callers
        // catch with ASSERT_TRUE.
        return std::dynamic_pointer_cast<Sheet>(list->navigationController()->presentedViewController());
    }
    /// The row whose date fields show; null when none does.
    static std::shared_ptr<quelvarin::NuvFilterListTableViewCell> openRow() {
        for (const auto& each : ui::testing::findAllOfType<quelvarin::NuvFilterListTableViewCell>()) {
            // A row counts as open when its custom date view is shown; the first such cell in find
            // order wins.
            if (!each->customDateView.lock()->isHidden()) {
                return each;
            }
        }
        return nullptr;
    }
    static std::optional<std::string> stored(const char* key) {
        return foundation::UserDefaults::standard().string(key);
    }

    std::shared_ptr<List> list;
};

TEST_F(SheetTest, WithoutAModelTheSheetKeepsItsOwnDefaults) {
    const auto sheet = entrytest::makeScene<Sheet>();
    ASSERT_TRUE(sheet);
    // Only the height is set here; the model's other values are left as the model type defaults
    // them.
    quelvarin::NuvBottomSheetModel model;
    model.height = 300;
    sheet->applySheetModel(model);
    EXPECT_EQ(sheet->NuvPopupHeight(), 300);
    // Clearing the model falls back to the sheet's own values, not to the 300 that was applied
    // before.
    sheet->applySheetModel(std::nullopt);
    EXPECT_EQ(sheet->NuvPopupHeight(), 500);
    EXPECT_EQ(sheet->NuvPopupTopCornerRadius(), 10);
    EXPECT_EQ(sheet->NuvPopupPresentDuration(), 1.0);
    EXPECT_EQ(sheet->NuvPopupDismissDuration(), 1.0);
    EXPECT_TRUE(sheet->NuvPopupShouldDismissInteractivelty());
    EXPECT_EQ(sheet->NuvPopupDimmingViewAlpha(), 0.5);
    EXPECT_TRUE(sheet->NuvPopupShouldBeganDismiss());
}

TEST_F(SheetTest, TheListSizesTheSheetToItsEntries) {
    struct Case {
        std::size_t entries;
        double height;
    };
    // The cases fit a height of 80 plus 55 per entry with a floor of 250: four entries give 80 +
    // 220 = 300, and three give 245, which is raised to 250.
    for (const auto& c : {Case{1, 250}, Case{3, 250}, Case{4, 300}, Case{5, 355}, Case{6, 410}}) {
        // Every entry is the same, so only the count drives the height and the number of cells.
        std::vector<CardSectionListModelResponse> entries(c.entries, entry("Last Month", 1));
        const auto sheet = openSheet(entries);
        ASSERT_TRUE(sheet) << c.entries;
        EXPECT_EQ(sheet->NuvPopupHeight(), c.height) << c.entries;
        // These differ from the standalone defaults of 10 and 1.0, so the list hands the sheet a
        // model of its own.
        EXPECT_EQ(sheet->NuvPopupTopCornerRadius(), 20);
        EXPECT_EQ(sheet->NuvPopupPresentDuration(), 0.5);
        EXPECT_EQ(ui::testing::findAllOfType<quelvarin::NuvFilterListTableViewCell>().size(), c.entries);
    }
}

TEST_F(SheetTest, OpeningOnAPresetForgetsAStoredCustomRange) {
    auto& defaults = foundation::UserDefaults::standard();
    const auto sheet = openSheet({entry("This Month", 0), entry("Custom Range", -1)});
    ASSERT_TRUE(sheet);
    defaults.set(std::string("2025-01-02"), "FromDate");
    defaults.set(std::string("2025-01-09"), "Todate");
    // The keys were written after the sheet opened, so dismissing shows whether the sheet restores
    // its opening values.
    sheet->dismiss(false);
    settleScreens();
    // An empty string and a missing key are told apart here: dismissing leaves an empty value,
    // while opening on a preset removes the key.
    EXPECT_EQ(stored("FromDate"), "") << "the sheet puts back what it found on opening";
    defaults.set(std::string("2025-01-02"), "FromDate");
    defaults.set(std::string("2025-01-09"), "Todate");
    // With no index changed the list reopens on its first entry, the preset.
    ASSERT_TRUE(events.tap(list->filterView()));
    settleScreens();
    EXPECT_FALSE(stored("FromDate")) << "opened on a preset";
}

TEST_F(SheetTest, ReopenedOnTheCustomRangeTheRowShowsTheStoredDays) {
    auto sheet = openSheet({entry("This Month", 0), entry("Custom Range", -1)});
    ASSERT_TRUE(tapText("Custom Range"));
    settleScreens();
    EXPECT_FALSE(stored("FromDate")) << "opening the custom row stores nothing";
    sheet->dismiss(false);
    settleScreens();
    auto& defaults = foundation::UserDefaults::standard();
    defaults.set(std::string("2025-01-02"), "FromDate");
    defaults.set(std::string("2025-01-09"), "Todate");
    // Index 1 is the custom-range entry, so the next opening selects that row and fills it from
    // the stored days.
    list->selectedFilterIndex = 1;
    ASSERT_TRUE(events.tap(list->filterView()));
    settleScreens();
    const auto open = openRow();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->fromDateInputField.lock()->NuvgetTextFieldValue(), "2025-01-02");
    EXPECT_EQ(open->toDateInputField.lock()->NuvgetTextFieldValue(), "2025-01-09");
    EXPECT_TRUE(open->isAlreadyEdited);
    // Because the row came up already edited, this clears both the stored keys and the field text.
    open->clearStoredRangeIfEdited();
    EXPECT_FALSE(stored("FromDate")) << "the first calendar tap starts afresh";
    EXPECT_EQ(open->fromDateInputField.lock()->NuvgetTextFieldValue(), "");
}

// Each picker is bounded by the other field's day: the to day caps the from picker and the from day
// floors the to picker; neither reaches past today. One day alone reports nothing.
TEST_F(SheetTest, EachCalendarIsBoundedByTheOtherDay) {
    openSheet({entry("This Month", 0), entry("Custom Range", -1)});
    ASSERT_TRUE(tapText("Custom Range"));
    settleScreens();
    const auto open = openRow();
    ASSERT_TRUE(open);
    std::vector<std::string> reported;
    // Only the label is kept; the test counts reports, not their day strings.
    open->passDateValue = [&](const std::string& label, const std::string&, const std::string&) {
        reported.push_back(label);
    };
    const auto& picker = ostrevalkine::NuvDatePicker::shared();
    const auto now = foundation::Date::now();

    ASSERT_TRUE(events.tap(open->toDateInputField.lock()->fieldTypeImageView()));
    ASSERT_TRUE(picker->isOpen());
    // With no from day picked yet, the to picker has no floor and is capped at the current time.
    EXPECT_FALSE(picker->date_Picker()->minimumDate());
    EXPECT_EQ(picker->date_Picker()->maximumDate(), now);
    env.layout();
    ASSERT_TRUE(events.pickDate(picker->date_Picker(), foundation::Date(1738584000))); // 3 February 2025
    // The third toolbar item commits the picked day, as the stored Todate right after it shows.
    ASSERT_TRUE(events.tap(picker->tool_Bar()->itemViews().at(2)));
    EXPECT_EQ(stored("Todate"), "2025-02-03");
    EXPECT_TRUE(reported.empty());

    ASSERT_TRUE(events.tap(open->fromDateInputField.lock()->fieldTypeImageView()));
    EXPECT_FALSE(picker->date_Picker()->minimumDate());
    ASSERT_TRUE(picker->date_Picker()->maximumDate());
    // The from picker's cap is the chosen to day, compared in the same year-month-day form the
    // defaults store.
    EXPECT_EQ(quelvarin::serviceDay(*picker->date_Picker()->maximumDate()), "2025-02-03");
    env.layout();
    ASSERT_TRUE(events.pickDate(picker->date_Picker(), foundation::Date(1736942400))); // 15 January 2025
    ASSERT_TRUE(events.tap(picker->tool_Bar()->itemViews().at(2)));
    // The report fires only once both days are set, and its label joins them as from then to.
    EXPECT_EQ(reported, std::vector<std::string>{"Jan 15, 2025 - Feb 3, 2025"});
}

} // namespace
