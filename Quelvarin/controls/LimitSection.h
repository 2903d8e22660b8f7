#pragma once

#include "Quelvarin/models/CardItemListModelResponse.h"
#include "Quelvarin/models/CardSectionType.h"

#include <string>
#include <vector>

namespace quelvarin {

/// One row of a daily-limit section.
struct item {
    /// The channel's current daily limit as the service or the last save gave it (no grouping
    /// commas); empty while none is known.
    std::string amount;
    /// True: the row shows the stored limit and "Edit Limit"; false: the entry form.
    bool editFlag = false;
    /// Whether the "Edit Limit" button and its icon show.
    bool isEditVisible = false;
    /// The channel's quick amounts; each entry's `field_name` holds an amount.
    std::vector<CardItemListModelResponse> amountList;
    /// Whether the card service has sent the channel's limit (an empty one when none is set). Until
    /// it has, the row shows no limit and offers no change.
    bool known = false;
};

/// One collapsible daily-limit section: a card channel.
struct LimitSection {
    /// The section title.
    std::string name;
    /// The subtitle.
    std::string desc;
    /// The channel.
    CardSectionType key = CardSectionType::none;
    /// True while the section shows no row.
    bool collapsed = true;
    /// The rows; the transaction-limits screen always has exactly one.
    std::vector<item> items;
};

} // namespace quelvarin
