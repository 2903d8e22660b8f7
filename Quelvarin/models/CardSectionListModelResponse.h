#pragma once

#include "Quelvarin/models/CardItemListModelResponse.h"
#include "Quelvarin/models/CardSectionType.h"
#include "foundation/Decoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// One section of a card preference.
struct CardSectionListModelResponse {
    /// Position among the sections of the tile.
    std::optional<std::int64_t> seq_no;
    std::optional<std::string> header;
    std::optional<std::string> description;
    /// The channel or card action the section configures.
    std::optional<CardSectionType> section_key;
    std::optional<bool> isEditable;
    /// The form items.
    std::optional<std::vector<CardItemListModelResponse>> list;
    /// Months of a transaction-filter range: 0 this month so far, -1 custom, N the N months before.
    std::optional<std::int64_t> month;
    /// The reasons offered for a dispute.
    std::optional<std::vector<std::string>> disputelist;

    /// The coded fields, in key order (decoding and encoding).
    void coding(foundation::Coder& coder) {
        coder("seq_no", seq_no);
        coder("header", header);
        coder("description", description);
        coder("section_key", section_key);
        coder("isEditable", isEditable);
        coder("list", list);
        coder("month", month);
        coder("disputelist", disputelist);
    }
};

} // namespace quelvarin
