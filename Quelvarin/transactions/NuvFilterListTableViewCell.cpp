/*
 * Builds and drives one filter row. `registerNib` lays the row out in code and wires its outlets,
 * `awakeFromNib` sets up the two calendar fields, and `configureCell` runs on every reload of the
 * sheet. A tap on either field runs `clearStoredRangeIfEdited` and then `showDatePicker`, whose
 * callback leads to `applyPickedDate`. That method writes the day into its field and into
 * "FromDate" or "Todate". Once both fields hold text, it parses them with "yyyy-MM-dd" under a
 * fixed locale into a `TransactionDateRange` and calls `passDateValue`.
 */
#include "Quelvarin/transactions/NuvFilterListTableViewCell.h"

#include "Ostrevalkine/controls/NuvDatePicker.h"
#include "Ostrevalkine/controls/NuvInputField.h"
#include "Ostrevalkine/theme/ColorFromHex.h"
#include "Quelvarin/transactions/TransactionDateRange.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "foundation/Console.h"
#include "foundation/DateFormatter.h"
#include "foundation/UserDefaults.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
using ostrevalkine::NuvInputField;
using ostrevalkine::NuvInputFieldType;

// The height of the title strip. The built cell is twice this (110), which matches the sheet's
// open row.
constexpr double filterRowHeight = 55;
constexpr double filterSideInset = 20;
constexpr double radioSize = 22;

// Stored and reported days are written the same way whatever the device's language.
const foundation::Locale& storedDayLocale() {
    // A function-local static, built once on first use and shared by every parse and label.
    static const foundation::Locale locale("en_GB");
    return locale;
}

std::string text(const std::weak_ptr<NuvInputField>& field) {
    const auto locked = field.lock();
    return locked ? locked->NuvgetTextFieldValue().value_or("") : "";
}

// A missing key, or text that does not parse as "yyyy-MM-dd", gives nullopt; `showDatePicker` then
// falls back to today.
std::optional<foundation::Date> storedDay(const char* key) {
    foundation::DateFormatter formatter;
    formatter.setDateFormat("yyyy-MM-dd");
    formatter.setLocale(storedDayLocale());
    const auto stored = foundation::UserDefaults::standard().string(key);
    return stored ? formatter.date(*stored) : std::nullopt;
}
} // namespace

// The row's title and radio across the top 55 points; the custom range's two fields side by side
// under them, shown only on the open custom row.
void NuvFilterListTableViewCell::registerNib() {
    // The builder hands back the cell as the nib's only top-level object. Its content starts out
    // 375 by 110.
    registerFrameworkNib(nibName, [](const auto&) {
        auto cell = makeNibCell<NuvFilterListTableViewCell>({375, 2 * filterRowHeight});
        const auto content = cell->contentView();
        auto tick = foundation::make<ui::ImageView>();
        tick->setContentMode(ui::ContentMode::scaleAspectFit);
        auto title = foundation::make<ui::Label>();
        title->setFont(ui::Font::systemFont(16));
        title->setTextColor(ui::Color::rgba(0.004, 0.012, 0.137));
        auto divider = foundation::make<ui::View>();
        divider->setBackgroundColor(colorFromHex("#E1E1E6").value());
        auto panel = foundation::make<ui::View>();
        auto from = NuvInputField::createFromNib();
        auto to = NuvInputField::createFromNib();
        // The tick, title, divider and panel go straight into the content view. The two fields go
        // inside the panel, so hiding the panel hides both fields.
        for (const auto& view :
             std::initializer_list<std::shared_ptr<ui::View>>{tick, title, divider, panel}) {
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            content->addSubview(view);
        }
        for (const auto& field : {from, to}) {
            field->setTranslatesAutoresizingMaskIntoConstraints(false);
            panel->addSubview(field);
        }
        // The panel starts 49 points down, overlapping the title strip by 6, and is 51 tall. The
        // from field takes half the panel width minus 6, and the to field gets the rest after a
        // 12-point gap. On a 375-wide row the panel is 335 wide, giving 161.5 points to each
        // field.
        ui::LayoutConstraint::activate({
            tick->leadingAnchor().equalTo(content->leadingAnchor(), filterSideInset),
            tick->centerYAnchor().equalTo(content->topAnchor(), filterRowHeight / 2),
            tick->widthAnchor().equalToConstant(radioSize),
            tick->heightAnchor().equalToConstant(radioSize),
            title->leadingAnchor().equalTo(tick->trailingAnchor(), 12),
            title->trailingAnchor().equalTo(content->trailingAnchor(), -filterSideInset),
            title->centerYAnchor().equalTo(tick->centerYAnchor()),
            panel->topAnchor().equalTo(content->topAnchor(), filterRowHeight - 6),
            panel->leadingAnchor().equalTo(content->leadingAnchor(), filterSideInset),
            panel->trailingAnchor().equalTo(content->trailingAnchor(), -filterSideInset),
            panel->heightAnchor().equalToConstant(filterRowHeight - 4),
            from->leadingAnchor().equalTo(panel->leadingAnchor()),
            from->topAnchor().equalTo(panel->topAnchor()),
            from->bottomAnchor().equalTo(panel->bottomAnchor()),
            to->leadingAnchor().equalTo(from->trailingAnchor(), 12),
            to->trailingAnchor().equalTo(panel->trailingAnchor()),
            to->topAnchor().equalTo(panel->topAnchor()),
            to->bottomAnchor().equalTo(panel->bottomAnchor()),
            from->widthAnchor().equalTo(panel->widthAnchor(), 0.5, -6),
            divider->leadingAnchor().equalTo(content->leadingAnchor(), filterSideInset),
            divider->trailingAnchor().equalTo(content->trailingAnchor(), -filterSideInset),
            divider->bottomAnchor().equalTo(content->bottomAnchor()),
            divider->heightAnchor().equalToConstant(1),
        });
        // The outlets are weak; the content view's subviews keep the views alive.
        cell->tickImage = tick;
        cell->filterTitleLbl = title;
        cell->dividerLine = divider;
        cell->customDateView = panel;
        cell->fromDateInputField = from;
        cell->toDateInputField = to;
        // Called here because the outlets must already be set for the fields' setup to run.
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void NuvFilterListTableViewCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    // The radio image is always visible; `configureCell` only swaps its picture.
    if (const auto tick = tickImage.lock()) {
        tick->setHidden(false);
    }
    // The text aligns left only when the app forces left-to-right layout. Any other attribute,
    // including unspecified, aligns it right.
    const auto alignment =
        ui::View::appearance().semanticContentAttribute() == ui::SemanticContentAttribute::forceLeftToRight
            ? ui::TextAlignment::left
            : ui::TextAlignment::right;
    ostrevalkine::NuvInputFieldFontConfig fonts;
    fonts.errorFont = ui::Font::systemFont(11);
    fonts.valueTextFont = ui::Font::systemFont(14);
    fonts.placeHolderFont = ui::Font::systemFont(14);
    ostrevalkine::NuvInputFieldColorConfig colors;
    colors.valueText = ui::Color::darkGray();
    colors.activeBorder = themeColor();
    // The failure colour is set only when a hex value exists; otherwise the config's default
    // stays.
    if (!errorColorHex().empty()) {
        colors.failureState = ostrevalkine::colorFromHex(errorColorHex(), 1.0);
    }
    // The same setup runs for both fields. The name serves as both title and placeholder, and the
    // flag tells the tap which side it is for. A missing field is skipped.
    for (const auto& [field, name, isFrom] : {std::tuple{fromDateInputField.lock(), "From Date", true},
                                              std::tuple{toDateInputField.lock(), "To Date", false}}) {
        if (!field) {
            continue;
        }
        field->setNuvtextFieldAlignment(alignment);
        field->Nuvsetup(NuvInputFieldType::CalendarCustom,
                        ostrevalkine::NuvInputFieldConfig(
                            name, name, ostrevalkine::NuvInputFieldStyle::Form_Default, fonts, colors));
        // The cell is captured weakly because the field belongs to it. A tap on any other field
        // type is ignored after a console line.
        field->NuvonClickFieldTypeView = [weakSelf = weakAs<NuvFilterListTableViewCell>(),
                                          isFrom = isFrom](NuvInputFieldType type, bool) {
            if (type != NuvInputFieldType::CalendarCustom) {
                foundation::print("none");
                return;
            }
            if (const auto self = weakSelf.lock()) {
                // The clear runs first, so a wiped pair reads back as nullopt in `showDatePicker`
                // and the picker starts from today.
                self->clearStoredRangeIfEdited();
                self->showDatePicker(isFrom);
            }
        };
    }
}

void NuvFilterListTableViewCell::configureCell(const std::string& title, bool isExpand, std::size_t index) {
    if (const auto label = filterTitleLbl.lock()) {
        label->setText(title);
    }
    // A row is chosen when the sheet's index equals this row's index. An empty `selectedIndexCell`
    // matches no row.
    const bool chosen = selectedIndexCell == index;
    if (const auto tick = tickImage.lock()) {
        tick->setImage(frameworkImage(chosen ? "radiobutton_selected" : "radiobutton_unselected"));
    }
    const auto panel = customDateView.lock();
    // Rows that are closed or not chosen reset the flag and hide the panel. They return before
    // touching the fields, so a reused cell keeps its old text, hidden.
    if (!(isExpand && chosen)) {
        isAlreadyEdited = false;
        if (panel) {
            panel->setHidden(true);
        }
        return;
    }
    if (panel) {
        panel->setHidden(false);
    }
    // The open row fills both fields from the stored days, which may be "". Only a complete pair
    // sets `isAlreadyEdited`, so a half-stored range survives the next tap.
    const auto& defaults = foundation::UserDefaults::standard();
    const auto from = defaults.string("FromDate").value_or("");
    const auto to = defaults.string("Todate").value_or("");
    if (!from.empty() && !to.empty()) {
        isAlreadyEdited = true;
    }
    if (const auto field = fromDateInputField.lock()) {
        field->NuvsetTextFieldValue(from);
    }
    if (const auto field = toDateInputField.lock()) {
        field->NuvsetTextFieldValue(to);
    }
}

void NuvFilterListTableViewCell::clearStoredRangeIfEdited() {
    // Acts only when the row opened on a complete stored range and both fields still hold text.
    // The flag is not reset here, so while the row stays open, any later tap with both fields
    // filled clears the pair again.
    if (!isAlreadyEdited || text(fromDateInputField).empty() || text(toDateInputField).empty()) {
        return;
    }
    auto& defaults = foundation::UserDefaults::standard();
    defaults.remove("FromDate");
    defaults.remove("Todate");
    for (const auto& field : {fromDateInputField.lock(), toDateInputField.lock()}) {
        if (field) {
            field->NuvsetTextFieldValue("");
        }
    }
}

void NuvFilterListTableViewCell::showDatePicker(bool isFromDate) {
    // Either stored day may be absent; each then falls back to `now`.
    const auto storedFrom = storedDay("FromDate");
    const auto storedTo = storedDay("Todate");
    const auto now = foundation::Date::now();
    const auto presenter = datePresentView.lock();
    // The picker is sized to the presenting view's height minus 40. With no presenter the height
    // is left empty.
    const auto height = presenter ? std::optional(presenter->frame().height() - 40) : std::nullopt;
    const auto& picker = ostrevalkine::NuvDatePicker::shared();
    // The from picker gets nothing in the third slot and the stored to day (or today) in the
    // fourth. The to picker gets the stored from day in the third and today in the fourth. The
    // fifth slot is the field's own stored day, or today.
    if (isFromDate) {
        picker->nuvAddDatePicker(ui::Color::white(), ui::Color::black(), std::nullopt, storedTo.value_or(now),
                                 storedFrom.value_or(now), height);
    } else {
        picker->nuvAddDatePicker(ui::Color::white(), ui::Color::black(), storedFrom, now,
                                 storedTo.value_or(now), height);
    }
    // The shared picker holds a single callback, and each opening replaces it, so only the field
    // tapped last receives the day. The cell is captured weakly.
    picker->getSelectedDate = [weakSelf = weakAs<NuvFilterListTableViewCell>(),
                               isFromDate](std::optional<foundation::Date> date) {
        if (const auto self = weakSelf.lock()) {
            self->applyPickedDate(date, isFromDate);
        }
    };
}

void NuvFilterListTableViewCell::applyPickedDate(std::optional<foundation::Date> date, bool isFromDate) {
    // No picked date counts as today.
    const auto day = serviceDay(date.value_or(foundation::Date::now()));
    foundation::print(day);
    if (const auto field = (isFromDate ? fromDateInputField : toDateInputField).lock()) {
        field->NuvsetTextFieldValue(day);
    }
    // The day is stored at once, even while the pair is incomplete. If the sheet closes without a
    // full pair, it restores its opening copy.
    foundation::UserDefaults::standard().set(day, isFromDate ? "FromDate" : "Todate");
    const auto from = text(fromDateInputField);
    const auto to = text(toDateInputField);
    // Reports only when both fields have text.
    if (from.empty() || to.empty()) {
        return;
    }
    foundation::DateFormatter formatter;
    formatter.setDateFormat("yyyy-MM-dd");
    formatter.setLocale(storedDayLocale());
    const auto now = foundation::Date::now();
    // Field text that fails to parse counts as today. The label uses the same fixed locale as the
    // stored days.
    const TransactionDateRange range{formatter.date(from).value_or(now), formatter.date(to).value_or(now)};
    if (passDateValue) {
        passDateValue(range.label(storedDayLocale()), from, to);
    }
}

} // namespace quelvarin
