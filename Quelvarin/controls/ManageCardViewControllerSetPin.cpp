// The checks of the set-PIN form: the live check after every edit (required entries, PIN against
// its confirmation, the button's enabled state) and the submission check behind the button (date
// of birth against the host's, PIN once more, a card expiry that "setPin" can carry, the entries for
// "setPin").

#include "Ostrevalkine/controls/NuvButton.h"
#include "Quelvarin/controls/ManageCardButtonTableCell.h"
#include "Quelvarin/controls/ManageCardViewController.h"
#include "Quelvarin/controls/OTPStyleInputFieldTableViewCell.h"
#include "Quelvarin/controls/SetPinExpiry.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/environment/NuvCDProtocol.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "foundation/Console.h"
#include "foundation/Text.h"
#include "ui/controls/Button.h"
#include "ui/lists/TableView.h"

#include <algorithm>

namespace quelvarin {

namespace {

// The same mismatch text is set on both the PIN item and the confirmation item, by the live check
// and by the submission check.
constexpr const char* pinMismatch = "Entered and Confirm Pin doesn't match";
// Set on the date-of-birth item when its entry, with slashes removed, differs from the host's date
// of birth.
constexpr const char* wrongDateOfBirth = "Incorrect date of birth entered";
// Shown as a localized alert when setPinExpiryDate finds nothing in cardResultDict; the tap then
// ends before startSetPinAction.
constexpr const char* expiryNotKnown =
    "Your PIN cannot be set: the card's expiry date could not be read. Please try again later";
// The button's origin lies on its row's edge; a little lower it is surely inside the row.
constexpr double buttonRowProbe = 15;

// The completeness loop and the copy into setPinItemsModelData_ both use this test. So toggles,
// buttons and items with no field type are never counted as required and never submitted.
bool isSetPinInput(const CardItemListModelResponse& item) {
    if (!item.field_type) {
        return false;
    }
    switch (*item.field_type) {
    case FieldType::text:
    case FieldType::lov:
    case FieldType::password:
    case FieldType::datePicker:
    case FieldType::countryPicker:
    case FieldType::dashed:
        return true;
    default:
        return false;
    }
}

// An entry is filled when it is present, non-empty and, if min_length is positive, holds at least
// that many graphemes. For example, min_length 4 with "123" gives 3 < 4, so the entry is not
// filled. A zero, negative or absent min_length accepts any non-empty text.
bool isSetPinEntryFilled(const CardItemListModelResponse& item) {
    if (!item.enteredValue || item.enteredValue->empty()) {
        return false;
    }
    const auto minimum = item.min_length.value_or(0);
    return minimum == 0 ||
           static_cast<std::int64_t>(foundation::graphemeCount(*item.enteredValue)) >= minimum;
}

/// The index of the first item keyed `key`, or nothing.
std::optional<std::size_t> setPinItemIndex(const std::vector<CardItemListModelResponse>& items,
                                           const char* key) {
    // Each item_key is compared as an optional against the key wrapped in an optional, so items
    // without a key never match. With duplicate keys, the first one wins.
    const auto found =
        std::ranges::find(items, std::optional<std::string>(key), &CardItemListModelResponse::item_key);
    return found != items.end() ? std::optional(static_cast<std::size_t>(found - items.begin()))
                                : std::nullopt;
}

// The flag and the text are always written together; shown false with empty text is how the live
// check clears an earlier mismatch.
void markSetPinError(CardItemListModelResponse& item, bool shown, const std::string& text) {
    item.isShowError = shown;
    item.fieldError = text;
}

/// The host's date of birth when its parameters hold one as text.
std::optional<std::string> hostDateOfBirth() {
    // Missing parameters, a non-object, or a "dob" that is absent or not a string all give
    // nothing, and the submission then skips the date check.
    const auto& parameters = NuvCDProtocol::shared()->nuvCDParams();
    if (!parameters || !parameters->is_object()) {
        return std::nullopt;
    }
    const auto found = parameters->find("dob");
    return found != parameters->end() && found->is_string() ? std::optional(found->get<std::string>())
                                                            : std::nullopt;
}

} // namespace

// Runs after an edit. The section is complete when every required input item is filled, and only
// then are the PIN and its confirmation compared. The result enables or disables the "set_pin"
// button. It is written to the model's isEnabled (which configuredCell reads when the row is
// rebuilt) and to the visible button, but only when cellForRow returns the button's cell.
void ManageCardViewController::validateSetPinSection(int sectionIndex) {
    auto* shown = section(sectionIndex);
    const auto table = nuvManageCardTableView();
    // With no such section, nothing changes and the button keeps its state.
    if (!shown) {
        return;
    }
    auto& items = shown->items;
    bool complete = true;
    for (const auto& entry : items) {
        if (!isSetPinInput(entry)) {
            foundation::print("none");
        } else if (entry.required_item == RequiredType::Y && !isSetPinEntryFilled(entry)) {
            complete = false;
        }
    }
    // A mismatch is only flagged once every required entry is filled, so a half-typed form shows
    // no mismatch error.
    if (complete) {
        const auto pin = setPinItemIndex(items, "pin");
        const auto confirmation = setPinItemIndex(items, "confirm_pin");
        // Both keys must exist and both must hold a value; otherwise complete stays as the loop
        // left it.
        if (pin && confirmation && items[*pin].enteredValue && items[*confirmation].enteredValue) {
            // Compares the optionals' values: "1234" against "1243" marks both items and leaves
            // complete false.
            const bool equal = items[*pin].enteredValue == items[*confirmation].enteredValue;
            for (const auto index : {*pin, *confirmation}) {
                markSetPinError(items[index], !equal, equal ? "" : pinMismatch);
            }
            complete = equal;
            // Reconfigures the OTP-style cells that cellForRow returns, so the error appears or
            // clears without a reload. Rows without such a cell take the model's error at their
            // next configuration.
            for (const auto index : {*pin, *confirmation}) {
                const auto cell = table ? std::dynamic_pointer_cast<OTPStyleInputFieldTableViewCell>(
                                              table->cellForRow({sectionIndex, static_cast<int>(index)}))
                                        : nullptr;
                if (cell) {
                    cell->configureCell(items[index]);
                }
            }
        }
    }
    // The button is found by field type button and key "set_pin". A section without it stops here,
    // with the entries' errors already updated.
    const auto button = std::ranges::find_if(items, [](const CardItemListModelResponse& entry) {
        return entry.field_type == FieldType::button && entry.item_key == "set_pin";
    });
    if (button == items.end() || !table) {
        return;
    }
    const auto cell = std::dynamic_pointer_cast<ManageCardButtonTableCell>(
        table->cellForRow({sectionIndex, static_cast<int>(button - items.begin())}));
    if (!cell) {
        return;
    }
    button->isEnabled = complete;
    if (const auto control = cell->customButton.lock()) {
        control->setEnabled(complete);
    }
}

// The tapped row is found by position, not by the sender's identity. The checks run in order: date
// of birth, then PIN match, then card expiry. The first failure sets errors and reloads, or shows
// an alert, and returns. Only when all pass are the entries copied and startSetPinAction called.
void ManageCardViewController::customButtonTapped(ui::Button& sender) {
    if (const auto root = view()) {
        // Ending editing first means no field is still being edited while the items are read.
        root->endEditing(true);
    }
    const auto table = nuvManageCardTableView();
    if (!table) {
        return;
    }
    // For example, an origin at y 300 in table coordinates is probed at y 315, inside the button's
    // row.
    auto origin = sender.convert(ui::Point{0, 0}, table);
    origin.y += buttonRowProbe;
    const auto indexPath = table->indexPathForRow(origin);
    const auto* tapped = indexPath ? item(*indexPath) : nullptr;
    // A null index path, an unknown item, a section other than setPin, or another button's key
    // ends the tap silently.
    if (!tapped || cardSections_[indexPath->section].key != CardSectionType::setPin ||
        tapped->item_key != "set_pin") {
        return;
    }
    auto& items = cardSections_[indexPath->section].items;
    const auto dateOfBirth = hostDateOfBirth();
    // The date check runs only when the host has a date and the section has a "dob" item. An entry
    // of "01/02/1990" becomes "01021990" and must equal the host's text exactly.
    if (const auto dobIndex = setPinItemIndex(items, "dob"); dateOfBirth && dobIndex) {
        auto& entered = items[*dobIndex];
        if (foundation::replacingOccurrences(entered.enteredValue.value_or(""), "/", "") != *dateOfBirth) {
            markSetPinError(entered, true, wrongDateOfBirth);
            // Reloading the whole section redraws the error under the date field.
            table->reloadSections({indexPath->section}, ui::TableView::RowAnimation::automatic);
            // The date and its error show first, under the section's header.
            scrollToSectionTop(indexPath->section);
            return;
        }
    }
    const auto pin = setPinItemIndex(items, "pin");
    const auto confirmation = setPinItemIndex(items, "confirm_pin");
    // A missing PIN or confirmation item, or a missing value, ends the tap with no message.
    if (!pin || !confirmation || !items[*pin].enteredValue || !items[*confirmation].enteredValue) {
        return;
    }
    // Unlike the live check, this path only sets errors; matching entries leave earlier errors as
    // they are.
    if (items[*pin].enteredValue != items[*confirmation].enteredValue) {
        for (const auto index : {*pin, *confirmation}) {
            markSetPinError(items[index], true, pinMismatch);
        }
        table->reloadSections({indexPath->section}, ui::TableView::RowAnimation::automatic);
        return;
    }
    if (!setPinExpiryDate(cardResultDict)) {
        // "setPin" cannot go out without the card's expiry: said before a code is asked for it.
        showAlert(self(), localizedText(expiryNotKnown), 2);
        return;
    }
    foundation::print("PIN Matched");
    // Clearing first keeps a repeated tap from stacking entries from earlier taps.
    setPinItemsModelData_.clear();
    // Every input item except the confirmation is copied, so the PIN goes once, together with the
    // date of birth and any other inputs.
    std::ranges::copy_if(items, std::back_inserter(setPinItemsModelData_),
                         [](const CardItemListModelResponse& entry) {
                             return isSetPinInput(entry) && entry.item_key != "confirm_pin";
                         });
    // The entries hold the PIN and the date of birth: the line names how many, never what.
    foundation::print("setpin api item " + std::to_string(setPinItemsModelData_.size()) + " entries");
    // A copy of the button's item is stored for startSetPinAction, set just before the call.
    selectedItemData_ = *tapped;
    startSetPinAction();
}

} // namespace quelvarin
