#pragma once

#include "Quelvarin/views/FrameworkNib.h"
#include "ui/lists/TableView.h"

#include <memory>
#include <vector>

// The nib of a collection cell that is one table: the card-control cells holding their own forms.

namespace quelvarin {

/// Registers the nib `Cell::nibName`: a 375 × 600 cell whose table ("tableView", its `tableView`)
/// fills the content view and follows its size, woken once built.
template <class Cell>
void registerTableFillingCellNib() {
    registerFrameworkNib(Cell::nibName, [](const auto&) {
        auto cell = makeNibCell<Cell>({375, 600});
        auto table = foundation::make<ui::TableView>(cell->contentView()->bounds());
        table->setAutoresizingMask(flexibleSize);
        table->setAccessibilityIdentifier("tableView");
        cell->contentView()->addSubview(table);
        cell->tableView = table;
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

} // namespace quelvarin
