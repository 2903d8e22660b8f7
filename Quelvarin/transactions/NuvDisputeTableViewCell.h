#pragma once

#include "Quelvarin/views/TransactionDetailModel.h"
#include "ui/lists/TableViewCell.h"
#include "ui/lists/TableViewDataSource.h"
#include "ui/lists/TableViewDelegate.h"

#include <memory>
#include <vector>

namespace ui::inline quelvarin_platform {
class Label;
class TableView;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// The dispute form's first row: the transaction block's title (the "raise_issue" section with
/// `seq_no` 1) over an inner table of the transaction's label/value lines. Loaded from the nib
/// "NuvDisputeTableViewCell".
class NuvDisputeTableViewCell : public ui::TableViewCell,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
    FOUNDATION_OBJECT(NuvDisputeTableViewCell)
public:
    static constexpr const char* nibName = "NuvDisputeTableViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    std::weak_ptr<ui::Label> titleLbl;
    std::weak_ptr<ui::TableView> nuvDisputeTransTableView;
    /// The lines of the inner table; the form sets them before handing the cell to its table.
    std::vector<TransactionDetailModel> transactionDetailList;

    /// The row's height in a form `width` wide: the title over every line of `details`.
    static double heightFor(const std::vector<TransactionDetailModel>& details, double width);

    /// The base's, then the title and the inner table's set-up.
    void awakeFromNib() override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& tableView,
                                                    const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAt(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    NuvDisputeTableViewCell() = default;
};

} // namespace quelvarin
