#pragma once

#include "foundation/Date.h"
#include "ui/lists/TableViewCell.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {
class ImageView;
class Label;
} // namespace ui::inline quelvarin_platform
namespace ostrevalkine {
class NuvInputField;
}

namespace quelvarin {

/// One row of the date-range filter sheet: the entry's title with a radio image; the open
/// custom-range row also shows the "From Date" and "To Date" calendar fields. Each picked day goes
/// into its field and into the user defaults "FromDate" or "Todate"; once both fields hold a day the
/// row reports the range. Loaded from the nib "NuvFilterListTableViewCell".
class NuvFilterListTableViewCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(NuvFilterListTableViewCell)
public:
    static constexpr const char* nibName = "NuvFilterListTableViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    std::weak_ptr<ostrevalkine::NuvInputField> toDateInputField;
    std::weak_ptr<ostrevalkine::NuvInputField> fromDateInputField;
    /// The line under the row (hidden on the last row).
    std::weak_ptr<ui::View> dividerLine;
    /// The panel of the two date fields.
    std::weak_ptr<ui::View> customDateView;
    std::weak_ptr<ui::ImageView> tickImage;
    std::weak_ptr<ui::Label> filterTitleLbl;
    /// The view whose height sizes the date picker (the sheet's own view). Held weakly: the sheet's
    /// view holds the table that holds this cell.
    std::weak_ptr<ui::View> datePresentView;
    /// The row opened with a complete stored range: the first calendar tap clears it.
    bool isAlreadyEdited = false;
    /// Index of the sheet's chosen entry.
    std::optional<std::size_t> selectedIndexCell;
    /// Receives a complete custom range: the label and the two days as the fields hold them.
    std::function<void(const std::string& label, const std::string& fromDate, const std::string& toDate)>
        passDateValue;

    /// The title, the radio image and, for the open custom row, the panel with the stored days.
    void configureCell(const std::string& title, bool isExpand, std::size_t index);
    /// Clears a stored range shown on opening, so the cardholder picks a new one from scratch.
    void clearStoredRangeIfEdited();
    /// Opens the date picker for one field, bounded by the other field's stored day.
    void showDatePicker(bool isFromDate);
    /// Writes the picked day into its field and the user defaults; reports once both are set.
    void applyPickedDate(std::optional<foundation::Date> date, bool isFromDate);
    /// The base's, then the fields' fonts, colours, alignment and calendar taps.
    void awakeFromNib() override;

protected:
    NuvFilterListTableViewCell() = default;
};

} // namespace quelvarin
