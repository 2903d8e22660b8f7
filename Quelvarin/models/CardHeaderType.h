#pragma once

#include "Quelvarin/models/RawValueEnum.h"

namespace quelvarin {

/// The "header_key" of a card preference: the feature a tile stands for.
enum class CardHeaderType { limit, manageCard, history, transactionDetail, raiseIssue };

constexpr auto rawValueTable(CardHeaderType) {
    return std::to_array<RawEntry<CardHeaderType>>({
        {CardHeaderType::limit, "limit"},
        {CardHeaderType::manageCard, "manage_card"},
        {CardHeaderType::history, "history"},
        {CardHeaderType::transactionDetail, "transaction_detail"},
        {CardHeaderType::raiseIssue, "raise_issue"},
    });
}

} // namespace quelvarin
