#include "StatementsFixture.h"

#include "Quelvarin/transactions/NuvTransactionListTableViewCell.h"

namespace statementstest {

std::vector<std::string> visibleNames(const List& list) {
    std::vector<std::string> names;
    const auto table = list.nuvTransactionListTableView();
    if (!table) {
        return names;
    }
    for (const auto& path : table->indexPathsForVisibleRows()) {
        const auto cell =
            std::dynamic_pointer_cast<quelvarin::NuvTransactionListTableViewCell>(table->cellForRow(path));
        const auto name = cell ? cell->beneficiaryNameLbl.lock() : nullptr;
        names.push_back(textOf(name));
    }
    return names;
}

} // namespace statementstest
