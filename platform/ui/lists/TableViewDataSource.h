#pragma once

#include "ui/lists/IndexPath.h"

#include <memory>

namespace ui::inline quelvarin_platform {

class TableView;
class TableViewCell;

/// Where a table gets its rows. The table holds it weakly.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView& tableView) {
        (void)tableView;
        return 1;
    }
    virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
    /// The cell for a row about to show (usually dequeued); null gives an empty plain cell.
    virtual std::shared_ptr<TableViewCell> cellForRowAt(TableView& tableView, const IndexPath& indexPath) = 0;
};

} // namespace ui::inline quelvarin_platform
