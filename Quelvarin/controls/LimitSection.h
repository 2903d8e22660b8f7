#pragma once

#include "Quelvarin/models/CardItemListModelResponse.h"
#include "Quelvarin/models/CardSectionType.h"

#include <string>
#include <vector>

namespace quelvarin {

/// One row of a daily-limit section.
struct item {
    /// The channel's current daily limit as the service or the last save gave it (no grouping
    /// commas); empty while none is set, and when the one set cannot be shown.
    std::string amount;
    /// True: the row shows the stored limit and "Edit Limit"; false: the entry form.
    bool editFlag = false;
    /// Whether the "Edit Limit" button and its icon show.
    bool isEditVisible = false;
    /// The channel's quick amounts; each entry's `field_name` holds an amount.
    std::vector<CardItemListModelResponse> amountList;
    /// The card service sent a limit that cannot be shown as sent (no number, more fraction digits
    /// than the row shows, a number past what a double tells), or its limits could not be read: the
    /// row says "Not known" where the amount would be, and "Edit Limit" opens an empty form.
    bool notShown = false;

    /// Whether the channel has a limit set, shown first when its section opens.
    bool hasLimit() const { return !amount.empty() || notShown; }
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
