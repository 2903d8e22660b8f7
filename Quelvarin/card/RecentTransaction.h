#pragma once

#include "foundation/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class TableView;
class TableViewCell;
} // namespace ui

// The seam between the card screen and the transaction records: until the transaction reply
// records and their row cell land, a recent transaction is the JSON object of one entry of the
// "fetchTransactions" reply's "result", and its row is a plain cell.

namespace quelvarin {

/// One recent transaction, as the card screen keeps it.
using RecentTransaction = foundation::Json;

/// The transactions of a decrypted "fetchTransactions" reply; nothing when the text is not a JSON
/// object (a reply without a "result" list has none).
std::optional<std::vector<RecentTransaction>> recentTransactions(const std::string& replyText);

/// Registers the row of the recent-transactions table.
void registerRecentTransactionRow(ui::TableView& table);

/// A row showing one transaction.
std::shared_ptr<ui::TableViewCell> recentTransactionRow(ui::TableView& table,
                                                        const RecentTransaction& transaction);

} // namespace quelvarin
