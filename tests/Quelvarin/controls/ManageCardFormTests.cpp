/*
 * Builds the manage-card screen straight from hand-made section configurations, with no card
 * service or card flow behind it, and drives it with the event generator inside a test environment
 * and host app. showSetPin must run first: it sets the one section and the card's expiry, makes a
 * navigation controller over the screen the window's root, and opens the section by tapping its
 * header. rowCell scrolls a row into view before fetching its cell, and entry reads the item the
 * form holds. The cases check the cell class for each field type, the live enabling of the set-PIN
 * button with its mismatch marks, and the submission's date-of-birth check read through the
 * screen's test API.
 */
#include "Ostrevalkine/controls/NuvButton.h"
#include "Ostrevalkine/controls/NuvInputField.h"
#include "Quelvarin/controls/CustomHeaderView.h"
#include "Quelvarin/controls/ManageCardButtonTableCell.h"
#include "Quelvarin/controls/ManageCardInputFieldTableCell.h"
#include "Quelvarin/controls/ManageCardToggleTableCell.h"
#include "Quelvarin/controls/ManageCardViewController.h"
#include "Quelvarin/controls/ManageCardViewControllerTestApi.h"
#include "Quelvarin/controls/OTPStyleInputFieldTableViewCell.h"
#include "Quelvarin/entry/HostApp.h"
#include "Quelvarin/entry/NuvCD.h"
#include "testing/EventGenerator.h"
#include "testing/Finders.h"
#include "testing/TestEnvironment.h"
#include "ui/controllers/NavigationController.h"
#include "ui/lists/TableView.h"
#include "ui/text/TextField.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

// The manage-card form with configurations of its own, shown in a window and driven by the event
// generator: which cell each field type gets, and the two checks of the set-PIN form.

namespace managecardform {

using quelvarin::CardItemListModelResponse;
using quelvarin::CardSectionListModelResponse;
using quelvarin::CardSectionType;
using quelvarin::FieldType;
using quelvarin::ManageCardViewController;
using quelvarin::RequiredType;

// The key serves as item_key and api_parameter, and names the field and placeholder; with no key
// the field is named "Entry". For example, formTestItem(FieldType::text, "pin") gives a required
// text field named "pin".
CardItemListModelResponse formTestItem(std::optional<FieldType> type, std::optional<std::string> key,
                                       RequiredType required = RequiredType::Y) {
    CardItemListModelResponse item;
    item.field_type = type;
    item.item_key = std::move(key);
    item.field_name = item.item_key.value_or("Entry");
    item.place_holder = item.field_name;
    item.api_parameter = item.item_key;
    item.required_item = required;
    return item;
}

/// The set-PIN button, configured disabled and without confirmation steps.
CardItemListModelResponse formTestButton(const std::string& key = "set_pin") {
    auto button = formTestItem(FieldType::button, key, RequiredType::N);
    // Only the "set_pin" key starts disabled; any other key, such as "other", starts enabled.
    button.isEnabled = key != "set_pin";
    return button;
}

class ManageCardFormTest : public ::testing::Test {
protected:
    /// The screen with one set-PIN section of `items`, pushed and shown, the section open.
    void showSetPin(std::vector<CardItemListModelResponse> items) {
        CardSectionListModelResponse section;
        section.header = "Set PIN";
        section.description = "A new PIN";
        section.section_key = CardSectionType::setPin;
        section.list = std::move(items);
        screen = entrytest::makeScene<ManageCardViewController>();
        ASSERT_TRUE(screen);
        // Assigned before the screen is put in the window, so the first layout builds the table
        // from this section.
        screen->cardSectionListData = {section};
        // The card screen hands over its card, whose expiry "setPin" carries.
        screen->cardResultDict.emplace().result.emplace().actualExpiryDate = "2029-08-31";
        app.window->setRootViewController(ui::NavigationController::create(screen));
        env.layout();
        env.runUntilIdle();
        // Section 0 is the only section; tapping its header opens it so that its rows get cells.
        const auto header = std::dynamic_pointer_cast<quelvarin::CustomHeaderView>(table()->headerView(0));
        ASSERT_TRUE(header);
        ASSERT_TRUE(events.tap(header->expandBtn));
        env.layout();
        env.runUntilIdle();
        env.layout();
    }

    std::shared_ptr<ui::TableView> table() const { return screen->nuvManageCardTableView(); }

    std::shared_ptr<ui::TableViewCell> rowCell(int row) {
        // Scrolled without animation and laid out, so the row's cell is built before it is
        // fetched.
        table()->scrollToRow({0, row}, ui::TableView::ScrollPosition::middle, false);
        env.layout();
        return table()->cellForRow({0, row});
    }

    /// Types `text` into the input row `row`.
    bool typeInto(int row, const std::string& text) {
        // The cast is null when the row holds another kind of cell, and the typing then reports
        // false.
        const auto cell = std::dynamic_pointer_cast<quelvarin::ManageCardInputFieldTableCell>(rowCell(row));
        const auto field = cell ? cell->inputField.lock() : nullptr;
        return field && events.typeText(field->textField(), text);
    }

    std::shared_ptr<ostrevalkine::NuvButton> button(int row) {
        const auto cell = std::dynamic_pointer_cast<quelvarin::ManageCardButtonTableCell>(rowCell(row));
        return cell ? cell->customButton.lock() : nullptr;
    }

    // The item as the form holds it, not its cell; at() throws on a row the section lacks.
    const CardItemListModelResponse& entry(int row) const {
        return screen->cardSections().at(0).items.at(static_cast<std::size_t>(row));
    }

    ui::testing::TestEnvironment env;
    entrytest::HostApp app{env};
    ui::testing::EventGenerator events;
    std::shared_ptr<ManageCardViewController> screen;
};

/// One field type and the cell it gets.
struct FormCellCase {
    const char* name;
    std::optional<FieldType> type;
    // Held by pointer, because std::type_info cannot be copied into the case.
    const std::type_info* cell;
};

class ManageCardCellChoiceTest : public ManageCardFormTest,
                                 public ::testing::WithParamInterface<FormCellCase> {};

TEST_P(ManageCardCellChoiceTest, TheFieldTypeChoosesTheCell) {
    showSetPin({formTestItem(GetParam().type, "entry")});
    const auto cell = rowCell(0);
    ASSERT_TRUE(cell);
    // typeid on the dereferenced cell gives its dynamic type, so only that exact class passes; a
    // subclass would not.
    EXPECT_EQ(typeid(*cell), *GetParam().cell);
    EXPECT_EQ(cell->selectionStyle(), ui::TableViewCell::SelectionStyle::none);
}

// The six entry types share the input cell, while terms, submitButton and an absent type get only
// a plain table cell.
INSTANTIATE_TEST_SUITE_P(
    FieldTypes, ManageCardCellChoiceTest,
    ::testing::Values(
        FormCellCase{"text", FieldType::text, &typeid(quelvarin::ManageCardInputFieldTableCell)},
        FormCellCase{"list", FieldType::lov, &typeid(quelvarin::ManageCardInputFieldTableCell)},
        FormCellCase{"password", FieldType::password, &typeid(quelvarin::ManageCardInputFieldTableCell)},
        FormCellCase{"unknown", FieldType::unknown, &typeid(quelvarin::ManageCardInputFieldTableCell)},
        FormCellCase{"datePicker", FieldType::datePicker, &typeid(quelvarin::ManageCardInputFieldTableCell)},
        FormCellCase{"countryPicker", FieldType::countryPicker,
                     &typeid(quelvarin::ManageCardInputFieldTableCell)},
        FormCellCase{"toggle", FieldType::toggle, &typeid(quelvarin::ManageCardToggleTableCell)},
        FormCellCase{"dashed", FieldType::dashed, &typeid(quelvarin::OTPStyleInputFieldTableViewCell)},
        FormCellCase{"button", FieldType::button, &typeid(quelvarin::ManageCardButtonTableCell)},
        FormCellCase{"terms", FieldType::terms, &typeid(ui::TableViewCell)},
        FormCellCase{"submitButton", FieldType::submitButton, &typeid(ui::TableViewCell)},
        FormCellCase{"absent", std::nullopt, &typeid(ui::TableViewCell)}),
    [](const auto& info) { return std::string(info.param.name); });

/// The live check: an extra entry, then PIN and confirmation, against the button and the marks.
struct LiveCheckCase {
    const char* name;
    RequiredType required;
    std::optional<std::int64_t> minLength;
    // Typed into row 0; "" leaves that row empty.
    const char* extra;
    const char* pin;
    const char* confirmation;
    bool enabled;
    bool mismatchShown;
};

class ManageCardLiveCheckTest : public ManageCardFormTest,
                                public ::testing::WithParamInterface<LiveCheckCase> {};

TEST_P(ManageCardLiveCheckTest, TheButtonOpensOnlyForACompleteAgreeingForm) {
    const auto& check = GetParam();
    auto extra = formTestItem(FieldType::text, "name", check.required);
    extra.min_length = check.minLength;
    showSetPin({extra, formTestItem(FieldType::text, "pin"), formTestItem(FieldType::text, "confirm_pin"),
                formTestButton()});
    ASSERT_TRUE(button(3));
    EXPECT_FALSE(button(3)->isEnabled());
    // The extra entry is typed last, so the button's final state follows a change to a row other
    // than the two PIN rows.
    for (const auto& [row, text] :
         {std::pair{1, check.pin}, std::pair{2, check.confirmation}, std::pair{0, check.extra}}) {
        if (*text != '\0') {
            ASSERT_TRUE(typeInto(row, text)) << row;
        }
    }
    EXPECT_EQ(button(3)->isEnabled(), check.enabled);
    EXPECT_EQ(entry(3).isEnabled, check.enabled);
    for (const int row : {1, 2}) {
        // Both PIN rows carry the same mark.
        EXPECT_EQ(entry(row).isShowError, check.mismatchShown) << row;
        if (check.mismatchShown) {
            EXPECT_EQ(entry(row).fieldError, "Entered and Confirm Pin doesn't match");
        }
    }
}

// "Ash" is 3 characters, under the minimum of 4, so the button stays off. A minimum of 0 lets "A"
// pass. An optional entry left empty passes despite a minimum of 4. "1234" against "1235" disables
// the button and marks both rows, but only once the required entry is filled; left empty, no mark
// shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManageCardLiveCheckTest,
    ::testing::Values(
        LiveCheckCase{"complete", RequiredType::Y, 4, "Asha", "1234", "1234", true, false},
        LiveCheckCase{"shorterThanMinimum", RequiredType::Y, 4, "Ash", "1234", "1234", false, false},
        LiveCheckCase{"zeroMinimum", RequiredType::Y, 0, "A", "1234", "1234", true, false},
        LiveCheckCase{"optionalLeftEmpty", RequiredType::N, 4, "", "1234", "1234", true, false},
        LiveCheckCase{"mismatch", RequiredType::Y, std::nullopt, "Asha", "1234", "1235", false, true},
        LiveCheckCase{"mismatchWhileIncomplete", RequiredType::Y, std::nullopt, "", "1234", "1235", false,
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

/// The submission check's date step: the host's "dob" against the entered date.
struct SubmissionCase {
    const char* name;
    // nullopt leaves "dob" out of the host's parameters entirely.
    std::optional<foundation::Json> hostDateOfBirth;
    bool hasDateItem;
    const char* entered;
    bool passes;
};

class ManageCardSubmissionTest : public ManageCardFormTest,
                                 public ::testing::WithParamInterface<SubmissionCase> {};

TEST_P(ManageCardSubmissionTest, TheDateOfBirthMustBeTheHostsAndTheEntriesExceptTheConfirmationAreSent) {
    const auto& submission = GetParam();
    auto& parameters = quelvarin::NuvCD::shared()->nuvCDParams();
    // The shared parameters are replaced each case, so a "dob" set by an earlier case cannot carry
    // over.
    parameters = foundation::Json{{"entityId", "ENT-1"}};
    if (submission.hostDateOfBirth) {
        (*parameters)["dob"] = *submission.hostDateOfBirth;
    }
    std::vector<CardItemListModelResponse> items;
    if (submission.hasDateItem) {
        items.push_back(formTestItem(FieldType::text, "dob"));
    }
    for (const char* key : {"pin", "confirm_pin"}) {
        items.push_back(formTestItem(FieldType::text, key));
    }
    items.push_back(formTestButton());
    showSetPin(items);
    // The date row, when present, pushes the PIN rows and the button down by one.
    const int first = submission.hasDateItem ? 1 : 0;
    if (submission.hasDateItem) {
        ASSERT_TRUE(typeInto(0, submission.entered));
    }
    ASSERT_TRUE(typeInto(first, "2468"));
    ASSERT_TRUE(typeInto(first + 1, "2468"));
    const auto submit = button(first + 2);
    ASSERT_TRUE(submit && submit->isEnabled());
    ASSERT_TRUE(events.tap(submit));
    env.runUntilIdle();

    std::vector<std::string> sent;
    // What the submission sends: the confirmation and the button never appear in it.
    for (const auto& item : quelvarin::ManageCardViewControllerTestApi(*screen).setPinItemsModelData()) {
        sent.push_back(item.item_key.value_or(""));
    }
    // A failed date check sends nothing and marks only the date row.
    if (!submission.passes) {
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(entry(0).isShowError);
        EXPECT_EQ(entry(0).fieldError, "Incorrect date of birth entered");
        EXPECT_FALSE(entry(1).isShowError) << "only the date is marked";
        return;
    }
    const std::vector<std::string> expected =
        submission.hasDateItem ? std::vector<std::string>{"dob", "pin"} : std::vector<std::string>{"pin"};
    EXPECT_EQ(sent, expected);
    ASSERT_TRUE(quelvarin::ManageCardViewControllerTestApi(*screen).selectedItemData());
    EXPECT_EQ(quelvarin::ManageCardViewControllerTestApi(*screen).selectedItemData()->item_key, "set_pin");
    EXPECT_NE(env.consoleText().find("PIN Matched"), std::string::npos);
    // The console reports the match but never the PIN's digits.
    EXPECT_EQ(env.consoleText().find("2468"), std::string::npos);
}

TEST_F(ManageCardFormTest, ADateOfBirthTypedAgainLosesItsErrorWhenTheFormIsSent) {
    constexpr const char* wrongDate = "Incorrect date of birth entered";
    quelvarin::NuvCD::shared()->nuvCDParams() = foundation::Json{{"entityId", "ENT-1"}, {"dob", "01021990"}};
    showSetPin({formTestItem(FieldType::text, "dob"), formTestItem(FieldType::text, "pin"),
                formTestItem(FieldType::text, "confirm_pin"), formTestButton()});
    ASSERT_TRUE(typeInto(0, "1990-02-01"));
    ASSERT_TRUE(typeInto(1, "2468"));
    ASSERT_TRUE(typeInto(2, "2468"));
    ASSERT_TRUE(events.tap(button(3)));
    env.runUntilIdle();
    ASSERT_TRUE(ui::testing::findByText(wrongDate)) << "told under the date";

    const auto cell = std::dynamic_pointer_cast<quelvarin::ManageCardInputFieldTableCell>(rowCell(0));
    ASSERT_TRUE(cell);
    // Ten backspaces erase all ten characters of "1990-02-01".
    ASSERT_TRUE(events.backspace(cell->inputField.lock()->textField(), 10));
    ASSERT_TRUE(typeInto(0, "01/02/1990"));
    ASSERT_TRUE(events.tap(button(3)));
    env.runUntilIdle();
    EXPECT_NE(env.consoleText().find("PIN Matched"), std::string::npos) << "the form went on";
    EXPECT_FALSE(entry(0).isShowError);
    EXPECT_FALSE(ui::testing::findByText(wrongDate)) << "the date is right now";
}

// Against a host "01021990", the slashed "01/02/1990" passes and the year-first "1990-02-01"
// fails. Without a host date, or with a host date that is a number, either form passes. With no
// date row, the step is skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManageCardSubmissionTest,
    ::testing::Values(SubmissionCase{"sameDigits", foundation::Json("01021990"), true, "01/02/1990", true},
                      SubmissionCase{"otherForm", foundation::Json("01021990"), true, "1990-02-01", false},
                      SubmissionCase{"hostWithoutDate", std::nullopt, true, "1990-02-01", true},
                      SubmissionCase{"hostDateNotText", foundation::Json(1021990), true, "01/02/1990", true},
                      SubmissionCase{"noDateEntry", foundation::Json("01021990"), false, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManageCardFormTest, AButtonOtherThanSetPinDoesNothing) {
    showSetPin({formTestItem(FieldType::text, "pin"), formTestItem(FieldType::text, "confirm_pin"),
                formTestButton("other")});
    ASSERT_TRUE(typeInto(0, "2468"));
    ASSERT_TRUE(typeInto(1, "2468"));
    const auto other = button(2);
    ASSERT_TRUE(other && other->isEnabled());
    ASSERT_TRUE(events.tap(other));
    env.runUntilIdle();
    // The "other" button records nothing to send and selects no item.
    EXPECT_TRUE(quelvarin::ManageCardViewControllerTestApi(*screen).setPinItemsModelData().empty());
    EXPECT_FALSE(quelvarin::ManageCardViewControllerTestApi(*screen).selectedItemData());
    EXPECT_EQ(env.consoleText().find("PIN Matched"), std::string::npos);
}

} // namespace managecardform
