/*
 * Tests the date picker panel loaded from its nib. pickertype 1 makes Done report the day as
 * day/month/year, and any other value, including none, reports the time on the 12-hour clock.
 * onClickDone receives the optional text and onClickCancel counts cancels. Neither button does
 * anything when its listener is cleared. The latest date that can be picked is fixed when the
 * panel loads. The button titles come from the strings tables given to ViewsTest, chosen by the
 * "AppleLang" user default.
 */
#include "Quelvarin/views/CustomDatePicker.h"
#include "ViewsFixture.h"
#include "foundation/Calendar.h"
#include "foundation/UserDefaults.h"
#include "ui/graphics/Layer.h"

namespace {

using quelvarin::CustomDatePicker;

class CustomDatePickerTest : public viewstest::ViewsTest {
protected:
    // Each entry maps a language to its table text. The "en" table is empty and "fr" translates
    // both titles; the subclass below passes no languages at all.
    explicit CustomDatePickerTest(const std::map<std::string, std::string>& tables =
                                      {{"en", ""}, {"fr", "\"Done\" = \"OK\";\n\"Cancel\" = \"Annuler\";\n"}})
        : ViewsTest(tables) {}

    /// The panel on the host screen, reporting into `reports` and `cancels`.
    std::shared_ptr<CustomDatePicker> showPicker(std::optional<int> pickertype) {
        // A failed load is recorded, and null is returned so each caller's ASSERT_TRUE stops the
        // test.
        auto picker = CustomDatePicker::loadFromNib();
        EXPECT_TRUE(picker);
        if (!picker) {
            return nullptr;
        }
        picker->pickertype = pickertype;
        picker->onClickDone = [this](std::optional<std::string> text) { reports.push_back(std::move(text)); };
        picker->onClickCancel = [this] { ++cancels; };
        show(picker, {0, 380, 375, 260});
        return picker;
    }

    static foundation::Date at(int year, int month, int day, int hour, int minute) {
        // Builds the date in the current calendar's zone; the components must name a real date for
        // the dereference to hold.
        return *foundation::Calendar::current().date({year, month, day, hour, minute});
    }

    std::vector<std::optional<std::string>> reports;
    int cancels = 0;
};

TEST_F(CustomDatePickerTest, DoneReportsTheDayFirstForADatePicker) {
    const auto picker = showPicker(1);
    ASSERT_TRUE(picker);
    EXPECT_TRUE(events.pickDate(picker->datePicker.lock(), at(2024, 3, 5, 14, 7)));
    EXPECT_TRUE(events.tap(picker->doneButton.lock()));
    // 5 March 2024 at 14:07 comes out day first, with the time dropped.
    EXPECT_EQ(reports, std::vector<std::optional<std::string>>{"05/03/2024"});
}

TEST_F(CustomDatePickerTest, AnyOtherTypeReportsATimeOnTheTwelveHourClock) {
    for (const auto type : {std::optional<int>(), std::optional<int>(0), std::optional<int>(2)}) {
        reports.clear();
        const auto picker = showPicker(type);
        ASSERT_TRUE(picker);
        EXPECT_TRUE(events.pickDate(picker->datePicker.lock(), at(2024, 3, 5, 14, 7)));
        EXPECT_TRUE(events.tap(picker->doneButton.lock()));
        // 14:07 becomes "02:07 PM" for no type, 0 and 2 alike.
        EXPECT_EQ(reports, std::vector<std::optional<std::string>>{"02:07 PM"}) << type.value_or(-1);
        // Each panel is removed before the next is shown on the host.
        picker->removeFromSuperview();
    }
}

TEST_F(CustomDatePickerTest, NoDateAfterTheMomentOfLoadingCanBePicked) {
    const auto loaded = foundation::Date::now();
    const auto picker = showPicker(1);
    ASSERT_TRUE(picker);
    env.advance(3 * 24 * 3600);
    // Three days after loading, picking "now" leaves the picker at the moment of loading, so that
    // moment is its maximum date.
    EXPECT_TRUE(events.pickDate(picker->datePicker.lock(), foundation::Date::now()));
    EXPECT_EQ(picker->datePicker.lock()->date(), loaded);
}

TEST_F(CustomDatePickerTest, CancelTellsTheOwnerAndTheButtonsAreLocalised) {
    // The language is set before the panel loads, so both titles are read from the "fr" table.
    foundation::UserDefaults::standard().set(foundation::Json("fr"), "AppleLang");
    const auto picker = showPicker(1);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->doneButton.lock()->title(), "OK");
    EXPECT_EQ(picker->cancelButton.lock()->title(), "Annuler");
    EXPECT_EQ(picker->datePicker.lock()->backgroundColor(), ui::Color::white());
    EXPECT_EQ(picker->outerView.lock()->layer()->cornerRadius(), 10);
    EXPECT_TRUE(events.tap(picker->cancelButton.lock()));
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(CustomDatePickerTest, WithoutListenersTheButtonsDoNothing) {
    const auto picker = showPicker(1);
    ASSERT_TRUE(picker);
    picker->onClickDone = nullptr;
    picker->onClickCancel = nullptr;
    EXPECT_TRUE(events.tap(picker->doneButton.lock()));
    EXPECT_TRUE(events.tap(picker->cancelButton.lock()));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(cancels, 0);
}

class CustomDatePickerWithoutLanguageTest : public CustomDatePickerTest {
protected:
    CustomDatePickerWithoutLanguageTest()
        : CustomDatePickerTest({}) {}
};

TEST_F(CustomDatePickerWithoutLanguageTest, TheEnglishTitlesStandWithoutALanguageFolder) {
    const auto picker = showPicker(1);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->doneButton.lock()->title(), "Done");
    EXPECT_EQ(picker->cancelButton.lock()->title(), "Cancel");
    // Both titles were looked up; the missing folder is told of once.
    const std::string missing = "No language folder en.lproj";
    const auto console = env.consoleText();
    EXPECT_NE(console.find(missing), std::string::npos);
    // The second search starts past the first match and must find nothing: the missing folder is
    // reported once even though two titles were looked up.
    EXPECT_EQ(console.find(missing, console.find(missing) + 1), std::string::npos) << console;
    EXPECT_TRUE(events.tap(picker->doneButton.lock()));
    EXPECT_EQ(reports.size(), 1U);
}

} // namespace
