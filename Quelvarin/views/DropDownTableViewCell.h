#pragma once

#include "ui/lists/TableViewCell.h"
#include "ui/view/Label.h"

#include <memory>

namespace quelvarin {

/// One option of the drop-down pop-up, loaded from the nib "DropDownTableViewCell".
class DropDownTableViewCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(DropDownTableViewCell)
public:
    /// The nib's name and the cell's reuse identifier.
    static constexpr const char* nibName = "DropDownTableViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    /// The base's, then black 14-point system text on the label.
    void awakeFromNib() override;

    /// Shows the option.
    std::weak_ptr<ui::Label> dropDownListLabel;

protected:
    DropDownTableViewCell() = default;
};

} // namespace quelvarin
