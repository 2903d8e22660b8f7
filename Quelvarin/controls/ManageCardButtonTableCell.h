#pragma once

#include "Quelvarin/models/CardItemListModelResponse.h"
#include "ui/lists/TableViewCell.h"

#include <memory>

namespace ostrevalkine {
class NuvButton;
}

namespace quelvarin {

/// One button row of the manage-card form, styled from its form item; the form wires its tap and
/// its enabled state. Loaded from the nib "ManageCardButtonTableCell".
class ManageCardButtonTableCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(ManageCardButtonTableCell)
public:
    static constexpr const char* nibName = "ManageCardButtonTableCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    /// The panel behind the button; corner radius 10 at every layout.
    std::weak_ptr<ui::View> outerView;
    std::weak_ptr<ostrevalkine::NuvButton> customButton;

    /// Title (the item's localised name) and colours by the item's design type: "primary" filled in
    /// the theme colour, "secondary" outlined, anything else a theme-coloured title on white.
    void configureCell(const CardItemListModelResponse& item);

protected:
    ManageCardButtonTableCell() = default;
    void layoutSubviews() override;
};

} // namespace quelvarin
