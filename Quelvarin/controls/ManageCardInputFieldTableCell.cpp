/*
 * Builds and runs one entry row of the manage-card form on top of the component library's input
 * field. registerNib puts the field on a panel. configureCell copies the form item into itemData,
 * sets the field up from it and installs two callbacks: an icon tap, which opens the shared date
 * picker for a date item, and a text change, which writes the new text into itemData. Keystrokes
 * are filtered by textFieldShouldChangeCharacters, and the end of editing runs validateInput. The
 * change callback, validateInput and applyPickedDate each finish in reportItem, which hands the
 * item to itemValueDelegate. Dates are stored in a fixed form and shown in the device's digits.
 */
#include "Quelvarin/controls/ManageCardInputFieldTableCell.h"

#include "Ostrevalkine/controls/NuvDatePicker.h"
#include "Ostrevalkine/controls/NuvInputField.h"
#include "Ostrevalkine/theme/ColorFromHex.h"
#include "Quelvarin/controls/CardControlStyle.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "foundation/Console.h"
#include "foundation/DateFormatter.h"
#include "foundation/FixedForm.h"
#include "foundation/Regex.h"
#include "foundation/Text.h"
#include "ui/controllers/TopMostViewController.h"
#include "ui/controllers/ViewController.h"
#include "ui/controls/DatePicker.h"
#include "ui/graphics/Layer.h"
#include "ui/text/TextField.h"

namespace quelvarin {

namespace {
using ostrevalkine::NuvInputField;
using ostrevalkine::NuvInputFieldType;

// The field's height inside its panel. The row is built 16 taller (88), and the panel's 8-point
// top and bottom insets leave exactly these 72 for the field.
constexpr double inputFieldHeight = 72;
// What the console shows in place of a picked date: the form's dates are dates of birth.
constexpr const char* maskedDate = "******";

// Maps the item's field type to the library's field kind. lov and countryPicker become a dropdown,
// password becomes a password field, and datePicker becomes the custom calendar. A missing type or
// any other type becomes a plain text field.
NuvInputFieldType inputFieldType(const std::optional<FieldType>& type) {
    if (!type) {
        return NuvInputFieldType::Default_TextField;
    }
    switch (*type) {
    case FieldType::lov:
    case FieldType::countryPicker:
        return NuvInputFieldType::Dropdown;
    case FieldType::password:
        return NuvInputFieldType::Password;
    case FieldType::datePicker:
        return NuvInputFieldType::CalendarCustom;
    default:
        return NuvInputFieldType::Default_TextField;
    }
}

// An absent type compares unequal to both cases, so it gets the default keyboard, as every type
// other than email and number does.
ui::KeyboardType inputKeyboardType(const std::optional<KeyBoardType>& type) {
    if (type == KeyBoardType::email) {
        return ui::KeyboardType::emailAddress;
    }
    return type == KeyBoardType::number ? ui::KeyboardType::numberPad : ui::KeyboardType::defaultType;
}

// The pattern of an item's date: its own, else the day as "yyyy-MM-dd".
std::string datePattern(const std::optional<CardItemListModelResponse>& item) {
    // An empty date_format is treated the same as an absent one, so both fall back to the default
    // pattern.
    return item && item->date_format && !item->date_format->empty() ? *item->date_format : "yyyy-MM-dd";
}

// What the field shows of the item's value. A date is held in the fixed form that the host's date of
// birth and the card service are written in, and shown in the device's own digits.
std::string shownValue(const CardItemListModelResponse& item) {
    // A non-date item, or any item without a value, shows the stored text as it is, or nothing
    // when there is no value.
    if (!item.enteredValue || item.field_type != FieldType::datePicker) {
        return item.enteredValue.value_or("");
    }
    const auto pattern = datePattern(item);
    // Stored text that the fixed-form formatter cannot parse with the pattern is shown unchanged
    // rather than blanked.
    const auto date = foundation::fixedFormDateFormatter(pattern).date(*item.enteredValue);
    if (!date) {
        return *item.enteredValue;
    }
    // A default formatter with the same pattern renders the parsed date for display. The stored
    // value in the item is left untouched.
    foundation::DateFormatter shown;
    shown.setDateFormat(pattern);
    return shown.string(*date);
}

// Sets 11-point error text and 14-point value and placeholder text. The theme colour is used for
// the active border. The failure colour is set only when an error colour is configured; otherwise
// failureState keeps its constructed value.
ostrevalkine::NuvInputFieldConfig inputFieldConfig(const CardItemListModelResponse& item) {
    ostrevalkine::NuvInputFieldFontConfig fonts;
    fonts.errorFont = ui::Font::systemFont(11);
    fonts.valueTextFont = ui::Font::systemFont(14);
    fonts.placeHolderFont = ui::Font::systemFont(14);
    ostrevalkine::NuvInputFieldColorConfig colors;
    colors.activeBorder = themeColor();
    if (!errorColorHex().empty()) {
        colors.failureState = ostrevalkine::colorFromHex(errorColorHex(), 1.0);
    }
    // Only the inputBorder design gets the boxed style. Every other design, and a missing one,
    // gets the bottom-line style.
    const auto style = item.design_type == DesignType::inputBorder
                           ? ostrevalkine::NuvInputFieldStyle::Form_Default
                           : ostrevalkine::NuvInputFieldStyle::BottomLine_Default;
    const auto placeholder = item.place_holder.value_or("");
    // The same placeholder text fills both of the config's leading text arguments.
    return ostrevalkine::NuvInputFieldConfig(placeholder, placeholder, style, fonts, colors);
}
} // namespace

// The entry on a panel as wide as the row, with room under the box for its error line.
void ManageCardInputFieldTableCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        // The row starts 375 wide and 88 tall (72 + 16).
        auto cell = makeNibCell<ManageCardInputFieldTableCell>({375, inputFieldHeight + 16});
        cell->setBackgroundColor(ui::Color::clear());
        auto field = NuvInputField::createFromNib();
        field->setAccessibilityIdentifier("inputField");
        const auto panel = addCardPanelHolding(*cell->contentView(), field,
                                               {8, cardPanelInset, 8, cardPanelInset}, inputFieldHeight);
        // The outlets are assigned before awakeFromNib runs, so that method sees a fully wired
        // cell.
        cell->outerView = panel;
        cell->inputField = field;
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void ManageCardInputFieldTableCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    // These are entry rows, so a tap on the row must not highlight it.
    setSelectionStyle(SelectionStyle::none);
}

void ManageCardInputFieldTableCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    if (const auto panel = outerView.lock()) {
        panel->layer()->setCornerRadius(cardPanelRadius);
    }
}

void ManageCardInputFieldTableCell::configureCell(const CardItemListModelResponse& item,
                                                  const std::string& errorMessage) {
    const auto field = inputField.lock();
    // Alignment follows the app-wide appearance direction. Forced left-to-right aligns the text
    // left; anything else, unspecified included, aligns it right.
    if (field) {
        field->setNuvtextFieldAlignment(ui::View::appearance().semanticContentAttribute() ==
                                                ui::SemanticContentAttribute::forceLeftToRight
                                            ? ui::TextAlignment::left
                                            : ui::TextAlignment::right);
    }
    // The item is copied before the weak field is checked, so itemData stays current for later
    // callbacks even when the field is gone.
    itemData = item;
    if (!field) {
        return;
    }
    // Makes the cell the text field's delegate, so the shouldChange, didEndEditing and
    // shouldReturn overrides below receive this field's events.
    field->NuvsetTextFieldDelegate(sharedAs<ManageCardInputFieldTableCell>());
    field->Nuvsetup(inputFieldType(item.field_type), inputFieldConfig(item));
    field->setNuvkeyBoardType(inputKeyboardType(item.keyboardType));
    // The field's icon button (the date's calendar) is otherwise unnamed; the item's key names it.
    field->fieldTypeView()->setAccessibilityIdentifier(item.item_key ? *item.item_key + ".fieldTypeView"
                                                                     : "");
    field->NuvsetTextFieldValue(shownValue(item));
    // A non-empty errorMessage from the form takes precedence over the item's own fieldError. With
    // isShowError false, any earlier message is hidden, which clears what a reused row showed for
    // its last item.
    if (item.isShowError) {
        field->NuvshowErrorWith(errorMessage.empty() ? item.fieldError.value_or("") : errorMessage);
    } else {
        field->NuvhideErrorMessage();
    }
    field->NuvonClickFieldTypeView =
        [weakSelf = weakAs<ManageCardInputFieldTableCell>()](NuvInputFieldType type, bool) {
            const auto top = ui::topMostViewController();
            if (!top) {
                return;
            }
            // Any open keyboard is dismissed first, whichever icon was tapped.
            top->view()->endEditing(true);
            const auto self = weakSelf.lock();
            if (type == NuvInputFieldType::CalendarCustom && self) {
                self->openDatePicker();
            } else {
                foundation::print("none");
            }
        };
    field->NuvdidTextFieldEditingChange =
        [weakSelf = weakAs<ManageCardInputFieldTableCell>()](const std::optional<std::string>& text) {
            const auto self = weakSelf.lock();
            // Nothing happens when the cell is gone or was never configured.
            if (!self || !self->itemData) {
                return;
            }
            self->itemData->enteredValue = text;
            self->reportItem();
        };
}

void ManageCardInputFieldTableCell::openDatePicker() {
    // A new pick clears the row's error in both places: the flag in the item and the message on
    // the field.
    if (itemData) {
        itemData->isShowError = false;
    }
    if (const auto field = inputField.lock()) {
        field->NuvhideErrorMessage();
    }
    const auto& picker = ostrevalkine::NuvDatePicker::shared();
    // Now is passed as the picker's date limit, as the header describes. The remaining optional
    // settings are left empty.
    picker->nuvAddDatePicker(ui::Color::white(), ui::Color::black(), std::nullopt, foundation::Date::now(),
                             std::nullopt, std::nullopt);
    // The wheel shows what the field will hold: a secret field's date is a secret on the wheel too.
    if (const auto field = inputField.lock(); field && picker->date_Picker()) {
        picker->date_Picker()->setContainsSecret(field->textField()->containsSecret());
    }
    // The picker is shared, so this assignment replaces any earlier row's callback. Only the row
    // that opened the picker last receives the date.
    picker->getSelectedDate =
        [weakSelf = weakAs<ManageCardInputFieldTableCell>()](std::optional<foundation::Date> date) {
            if (const auto self = weakSelf.lock()) {
                self->applyPickedDate(date);
            }
        };
}

void ManageCardInputFieldTableCell::applyPickedDate(std::optional<foundation::Date> date) {
    // A confirmation without a date is taken as today. The value is written by the fixed-form
    // formatter with the item's pattern; for example, 1 May 1990 with the default pattern becomes
    // 1990-05-01.
    const auto text = foundation::fixedFormDateFormatter(datePattern(itemData))
                          .string(date.value_or(foundation::Date::now()));
    foundation::print(maskedDate);
    // The text is built even without itemData, but it is stored and reported only when the cell
    // has an item.
    if (!itemData) {
        return;
    }
    itemData->enteredValue = text;
    if (const auto field = inputField.lock()) {
        // The field is refilled through shownValue, so it shows the device's digits while the item
        // keeps the fixed form.
        field->NuvsetTextFieldValue(shownValue(*itemData));
    }
    reportItem();
}

bool ManageCardInputFieldTableCell::textFieldShouldChangeCharacters(ui::TextField& textField,
                                                                    foundation::TextRange range,
                                                                    const std::string& replacement) {
    // Any attempted edit clears the item's error flag. The message on the field stays until the
    // next configure or check.
    if (itemData) {
        itemData->isShowError = false;
    }
    // The proposed text is the current text with the range replaced. A range that does not fit
    // yields nothing, and the edit is refused.
    const auto changed = foundation::replacingCharacters(textField.text(), range, replacement);
    if (!changed) {
        return false;
    }
    // Clearing the field is always allowed, whatever the length limit or pattern.
    if (changed->empty()) {
        return true;
    }
    // A missing item or a maxLenght of 0 means no limit. The count is in graphemes: with maxLenght
    // 4, "1234" passes and "12345" is refused.
    const auto limit = itemData ? itemData->maxLenght.value_or(0) : 0;
    if (limit > 0 && foundation::graphemeCount(*changed) > static_cast<std::size_t>(limit)) {
        return false;
    }
    // Without reg_ex, the pattern .* accepts any text.
    const auto pattern = itemData && itemData->reg_ex ? *itemData->reg_ex : std::string(".*");
    // A pattern that does not compile accepts nothing rather than failing the form.
    const auto regex = foundation::Regex::make(pattern);
    return regex && regex->matchesWhole(*changed);
}

void ManageCardInputFieldTableCell::textFieldDidEndEditing(ui::TextField& textField) {
    validateInput(textField);
}

bool ManageCardInputFieldTableCell::textFieldShouldReturn(ui::TextField& textField) {
    textField.endEditing(true);
    return true;
}

void ManageCardInputFieldTableCell::validateInput(ui::TextField& textField) {
    if (!itemData) {
        return;
    }
    auto& item = *itemData;
    // The check starts fresh. The flag is cleared, and the field's text replaces the stored value,
    // with empty text stored as no value.
    item.isShowError = false;
    item.enteredValue = textField.text().empty() ? std::nullopt : std::optional(textField.text());
    // Only required items are checked; optional ones are reported as they were typed.
    if (item.required_item == RequiredType::Y) {
        const auto name = item.field_name.value_or("");
        const auto text = item.enteredValue.value_or("");
        const auto minimum = item.min_length.value_or(0);
        if (text.empty()) {
            item.fieldError = name + " Should not be empty";
            showItemError();
        } else if (minimum != 0 && foundation::graphemeCount(text) != static_cast<std::size_t>(minimum)) {
            item.fieldError = name + " Should be " + std::to_string(minimum) + " " +
                              (item.keyboardType == KeyBoardType::number ? "digits" : "characters");
            showItemError();
        }
    }
    // The item is reported even after an error, so the form holds it together with its isShowError
    // and fieldError.
    reportItem();
}

void ManageCardInputFieldTableCell::showItemError() {
    // Only validateInput calls this, after its own itemData check, so itemData is present here.
    itemData->isShowError = true;
    if (const auto field = inputField.lock()) {
        field->NuvshowErrorWith(itemData->fieldError.value_or(""));
    }
}

void ManageCardInputFieldTableCell::reportItem() {
    const auto delegate = itemValueDelegate.lock();
    if (delegate && itemData) {
        // The field itself is passed as the sender; if it is gone, a null pointer is passed.
        delegate->itemValueChanged(inputField.lock(), *itemData);
    }
}

} // namespace quelvarin
