#pragma once

#include "foundation/JsonMapper.h"

#include <cstdint>
#include <optional>

namespace quelvarin {

/// The paging figures of a "fetchTransactions" reply (its "pagination" object).
struct NuvCDPagination {
    std::optional<bool> isList;
    std::optional<std::int64_t> pageSize;
    std::optional<std::int64_t> pageNo;
    std::optional<std::int64_t> totalPages;
    std::optional<std::int64_t> totalElements;

    void mapping(foundation::Mapper& map) {
        map("isList", isList);
        map("pageSize", pageSize);
        map("pageNo", pageNo);
        map("totalPages", totalPages);
        map("totalElements", totalElements);
    }
};

} // namespace quelvarin
