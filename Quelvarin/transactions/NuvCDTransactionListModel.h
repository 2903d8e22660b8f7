#pragma once

#include "Quelvarin/transactions/NuvCDPagination.h"
#include "Quelvarin/transactions/NuvCDResult.h"
#include "foundation/JsonMapper.h"

#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// The reply of "fetchTransactions": one page of transactions. Its `exception` is a plain text, not
/// the error record of the other card-service replies.
struct NuvCDTransactionListModel {
    std::optional<std::vector<NuvCDResult>> result;
    std::optional<std::string> exception;
    std::optional<NuvCDPagination> pagination;

    void mapping(foundation::Mapper& map) {
        map("result", result);
        map("exception", exception);
        map("pagination", pagination);
    }
};

} // namespace quelvarin
