/*
 * Implements the three row-text readers declared in the fixture header with one shared helper. The
 * helper takes a pointer-to-member that chooses which weak label of the transaction row cell to
 * read.
 */
#include "StatementsFixture.h"

#include "Quelvarin/transactions/NuvTransactionListTableViewCell.h"

namespace statementstest {

namespace {
/// One label's text of each visible row, top to bottom.
std::vector<std::string>
visibleTexts(const List& list, std::weak_ptr<ui::Label> quelvarin::NuvTransactionListTableViewCell::*label) {
    std::vector<std::string> texts;
    const auto table = list.nuvTransactionListTableView();
    // With no table, the result is empty rather than a failure.
    if (!table) {
        return texts;
    }
    for (const auto& path : table->indexPathsForVisibleRows()) {
        const auto cell =
            std::dynamic_pointer_cast<quelvarin::NuvTransactionListTableViewCell>(table->cellForRow(path));
        // If a cell has another type or its label has expired, the entry becomes "<no label>"
        // through `textOf(nullptr)`. The vector therefore keeps one entry per visible row, in row
        // order.
        texts.push_back(textOf(cell ? ((*cell).*label).lock() : nullptr));
    }
    return texts;
}
} // namespace

std::vector<std::string> visibleNames(const List& list) {
    return visibleTexts(list, &quelvarin::NuvTransactionListTableViewCell::beneficiaryNameLbl);
}

std::vector<std::string> visibleDates(const List& list) {
    return visibleTexts(list, &quelvarin::NuvTransactionListTableViewCell::dateTimeLbl);
}

std::vector<std::string> visibleAmounts(const List& list) {
    return visibleTexts(list, &quelvarin::NuvTransactionListTableViewCell::amountLbl);
}

} // namespace statementstest
