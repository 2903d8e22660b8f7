#include "testing/ListCheck.h"

#include "ui/lists/CollectionView.h"
#include "ui/lists/TableView.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace ui::inline quelvarin_platform::testing {

namespace {

/// Frames closer than this are taken as touching (layout rounds to fractions of a point).
constexpr double tolerance = 0.5;

bool overlaps(const ui::Rect& a, const ui::Rect& b) {
    return a.minY() + tolerance < b.maxY() && b.minY() + tolerance < a.maxY() && a.minX() < b.maxX() &&
           b.minX() < a.maxX();
}

/// The list's shown cells that are not the headers or footers it shows.
template <class Cell>
std::vector<std::shared_ptr<Cell>> shownCells(const ui::View& list,
                                              const std::vector<std::shared_ptr<View>>& extras) {
    std::vector<std::shared_ptr<Cell>> cells;
    for (const auto& subview : list.subviews()) {
        auto cell = std::dynamic_pointer_cast<Cell>(subview);
        if (cell && !cell->isHidden() && std::ranges::find(extras, subview) == extras.end()) {
            cells.push_back(std::move(cell));
        }
    }
    return cells;
}

/// Cells the list does not hold for a row, and shown cells over one another.
template <class Cell>
void checkCells(const ui::ListView<Cell>& list, const std::vector<std::shared_ptr<View>>& extras,
                std::string& faults) {
    const auto cells = shownCells<Cell>(list, extras);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!list.indexPathForCell(*cells[i])) {
            faults += list.description() + " shows " + cells[i]->description() + " for no row it has\n";
            continue;
        }
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            if (list.indexPathForCell(*cells[j]) && overlaps(cells[i]->frame(), cells[j]->frame())) {
                faults += list.description() + " shows " + cells[i]->description() + " and " +
                          cells[j]->description() + " over one another\n";
            }
        }
    }
}

/// After an update has moved the rows, an open section whose rows in view all start under its own
/// pinned header looks open and empty. Where a finger leaves the list is scrolling, not a fault.
void checkRowsUnderPinnedHeaders(ui::TableView& table, int sections, std::string& faults) {
    if (!table.restsWhereAnUpdateMovedIt()) {
        return;
    }
    const Rect view = table.bounds();
    for (int section = 0; section < sections; ++section) {
        const auto header = table.headerView(section);
        if (!header || header->isHidden()) {
            continue;
        }
        bool shown = false;
        bool allUnder = true;
        for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
            const auto cell = table.cellForRow({section, row});
            if (cell && !cell->isHidden() && overlaps(cell->frame(), view)) {
                shown = true;
                allUnder = allUnder && cell->frame().minY() + tolerance < header->frame().maxY();
            }
        }
        if (shown && allUnder) {
            faults += table.description() + " leaves the rows of section " + std::to_string(section) +
                      " under its pinned header after an update\n";
        }
    }
}

void checkTable(ui::TableView& table, std::string& faults) {
    std::vector<std::shared_ptr<View>> extras;
    // Laid out before the gesture, the table has counted its sections: asking asks nobody.
    const int sections = table.numberOfSections();
    for (int section = 0; section < sections; ++section) {
        for (const auto& view : {table.headerView(section), table.footerView(section)}) {
            if (view) {
                extras.push_back(view);
            }
        }
    }
    checkCells(table, extras, faults);
    // A header sits right above its first row; it is pinned over it only once the section's top
    // (the header's own place) has scrolled past the top of the view.
    for (int section = 0; section < sections; ++section) {
        const auto header = table.headerView(section);
        const auto first = table.cellForRow({section, 0});
        if (!header || header->isHidden() || !first) {
            continue;
        }
        const Rect row = first->frame();
        const double sectionTop = row.minY() - header->frame().height();
        const double viewTop = table.bounds().minY() + table.adjustedContentInset().top;
        if (sectionTop + tolerance >= viewTop && overlaps(header->frame(), row)) {
            faults += table.description() + " pins the header of section " + std::to_string(section) +
                      " over its first row " + first->description() + "\n";
        }
    }
    checkRowsUnderPinnedHeaders(table, sections, faults);
}

void check(ui::View& view, std::string& faults) {
    if (auto* table = dynamic_cast<ui::TableView*>(&view)) {
        checkTable(*table, faults);
    } else if (auto* collection = dynamic_cast<const ui::CollectionView*>(&view)) {
        checkCells(*collection, {}, faults);
    }
    for (const auto& subview : view.subviews()) {
        if (!subview->isHidden()) {
            check(*subview, faults);
        }
    }
}

} // namespace

std::string listFaults(ui::View& root) {
    std::string faults;
    check(root, faults);
    return faults;
}

} // namespace ui::inline quelvarin_platform::testing
