#pragma once

#include "ui/lists/TableViewCell.h"
#include "ui/view/Label.h"

#include <memory>

namespace quelvarin {

/// A plain list row with a rounded content panel, loaded from the nib "NuvListTableViewCell".
class NuvListTableViewCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(NuvListTableViewCell)
public:
    static constexpr const char* nibName = "NuvListTableViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    std::weak_ptr<ui::Label> listTitleLbl;
    /// The rounded panel behind the title.
    std::weak_ptr<ui::View> viewContent;

protected:
    NuvListTableViewCell() = default;
    /// The base's, then corners of radius 8 on the panel after every pass.
    void layoutSubviews() override;
};

} // namespace quelvarin
