#pragma once

#include "Quelvarin/views/TransactionDetailModel.h"
#include "ui/lists/TableViewCell.h"

#include <memory>
#include <vector>

namespace ui::inline quelvarin_platform {
class Label;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// One label/value line of a transaction's details, loaded from the nib "NuvDetailsTableViewCell".
class NuvDetailsTableViewCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(NuvDetailsTableViewCell)
public:
    static constexpr const char* nibName = "NuvDetailsTableViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    std::weak_ptr<ui::Label> nameLbl;
    std::weak_ptr<ui::Label> valueLbl;

    /// What the details screen and the dispute form show for one line: a dequeued details cell
    /// without selection style, filled from `detail`; a plain empty cell when the table gives
    /// another kind of cell.
    static std::shared_ptr<ui::TableViewCell> dequeue(ui::TableView& table,
                                                      const TransactionDetailModel& detail);

    /// The height of the lines of `details` in a table `width` wide, each as high as its wrapped
    /// texts need and at least 40.
    static double linesHeight(const std::vector<TransactionDetailModel>& details, double width);

    /// Readies a table of detail lines: the details and header nibs registered, self-sizing rows
    /// estimated at 40, no separators, and its owner as source and delegate.
    static void setUpDetailTable(ui::TableView& table,
                                 const std::shared_ptr<ui::TableViewDataSource>& dataSource,
                                 const std::shared_ptr<ui::TableViewDelegate>& delegate);

protected:
    NuvDetailsTableViewCell() = default;

private:
    void fill(const TransactionDetailModel& detail);
};

} // namespace quelvarin
