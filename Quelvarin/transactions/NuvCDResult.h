#pragma once

#include "Quelvarin/transactions/NuvCDTransaction.h"
#include "foundation/JsonMapper.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quelvarin {

/// One entry of a "fetchTransactions" reply: one row of a transaction list.
struct NuvCDResult {
    std::optional<NuvCDTransaction> transaction;
    /// "balance" when the service sends it as text.
    std::optional<std::string> balance;
    /// "balance" when the service sends it as a number.
    std::optional<double> balanceValue;
    std::optional<std::int64_t> transactionCounter;
    std::optional<double> amount;
    std::optional<std::string> description;
    std::optional<std::string> transactionStatus;
    /// "DEBIT" for a debit; any other value is a credit.
    std::optional<std::string> type;
    /// Milliseconds since 1970 UTC, from the key "created".
    std::optional<std::int64_t> time;

    void mapping(foundation::Mapper& map) {
        map("transaction", transaction);
        map("balance", balance);
        map("balance", balanceValue);
        map("transactionCounter", transactionCounter);
        map("amount", amount);
        map("description", description);
        map("transactionStatus", transactionStatus);
        map("type", type);
        map("created", time);
    }
};

} // namespace quelvarin
