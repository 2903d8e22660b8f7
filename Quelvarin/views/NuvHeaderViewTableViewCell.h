#pragma once

#include "ui/lists/TableViewCell.h"
#include "ui/view/Label.h"

#include <memory>

namespace quelvarin {

/// The section header row of the details table, loaded from the nib "NuvHeaderViewTableViewCell".
/// The owner sets the header's text.
class NuvHeaderViewTableViewCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(NuvHeaderViewTableViewCell)
public:
    static constexpr const char* nibName = "NuvHeaderViewTableViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    std::weak_ptr<ui::View> mainView;
    std::weak_ptr<ui::Label> headerLbl;

    /// The base's, then `setupHeaderView()`.
    void awakeFromNib() override;
    /// Black header text, whatever the theme colour.
    virtual void setupHeaderView();

protected:
    NuvHeaderViewTableViewCell() = default;
};

} // namespace quelvarin
