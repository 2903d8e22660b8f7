#include "Quelvarin/views/TableViewScrolling.h"

#include "dispatch/RunLoop.h"
#include "ui/lists/TableView.h"

namespace quelvarin {

void scrollToBottom(const std::shared_ptr<ui::TableView>& table, bool animated) {
    dispatch::main().async([weakTable = std::weak_ptr<ui::TableView>(table), animated] {
        const auto table = weakTable.lock();
        if (!table) {
            return;
        }
        const int sections = table->numberOfSections();
        const int rows = sections > 0 ? table->numberOfRowsInSection(sections - 1) : 0;
        if (rows > 0) {
            table->scrollToRow({sections - 1, rows - 1}, ui::TableView::ScrollPosition::bottom, animated);
        }
    });
}

void showFirstRowBelowHeader(ui::TableView& table, int section) {
    if (section < 0 || section >= table.numberOfSections() || table.numberOfRowsInSection(section) == 0) {
        return;
    }
    table.layoutIfNeeded();
    const double viewTop = table.contentOffset().y + table.adjustedContentInset().top;
    if (table.rectForHeaderInSection(section).minY() < viewTop) {
        table.scrollToRow({section, 0}, ui::TableView::ScrollPosition::top, false);
    }
}

} // namespace quelvarin
