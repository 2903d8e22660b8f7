#include "Quelvarin/card/RecentTransaction.h"

#include "Quelvarin/views/ModuleTexts.h"
#include "ui/lists/TableView.h"
#include "ui/lists/TableViewCell.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {

constexpr const char* rowIdentifier = "NuvTransactionListTableViewCell";

std::string textOf(const RecentTransaction& transaction, const char* key) {
    const auto found = transaction.find(key);
    if (found == transaction.end()) {
        return {};
    }
    return found->is_string() ? found->get<std::string>() : found->dump();
}

} // namespace

std::optional<std::vector<RecentTransaction>> recentTransactions(const std::string& replyText) {
    const auto reply = foundation::parseJson(replyText);
    if (!reply || !reply->is_object()) {
        return std::nullopt;
    }
    std::vector<RecentTransaction> transactions;
    const auto result = reply->find("result");
    if (result != reply->end() && result->is_array()) {
        for (const auto& entry : *result) {
            if (entry.is_object()) {
                transactions.push_back(entry);
            }
        }
    }
    return transactions;
}

void registerRecentTransactionRow(ui::TableView& table) {
    table.registerCell(rowIdentifier, [] {
        return foundation::make<ui::TableViewCell>(ui::TableViewCell::Style::subtitle, rowIdentifier);
    });
}

std::shared_ptr<ui::TableViewCell> recentTransactionRow(ui::TableView& table,
                                                        const RecentTransaction& transaction) {
    auto cell = table.dequeueReusableCell(rowIdentifier);
    if (!cell) {
        return nullptr;
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::none);
    if (const auto title = cell->textLabel()) {
        title->setText(textOf(transaction, "description"));
    }
    if (const auto detail = cell->detailTextLabel()) {
        const auto amount = textOf(transaction, "amount");
        detail->setText(amount.empty() ? "" : currencySymbol() + " " + amount);
    }
    return cell;
}

} // namespace quelvarin
