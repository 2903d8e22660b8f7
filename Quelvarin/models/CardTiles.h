#pragma once

#include "Quelvarin/models/CardPreferenceModelResponse.h"

#include <algorithm>
#include <vector>

namespace quelvarin {

/// Orders configuration entries by `seq_no` ascending, an absent number counting as 0; entries with
/// equal numbers keep their file order.
template <class Entry>
void sortBySeqNo(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.seq_no.value_or(0) < b.seq_no.value_or(0);
    });
}

/// The card details screen's tiles: the preferences whose `header_key` is "limit", "manage_card" or
/// "history", in file order, then sorted by `seq_no`. Their sections are left as configured.
std::vector<CardPreferenceModelResponse>
cardTiles(const std::vector<CardPreferenceModelResponse>& preferences);

/// Prepares one tile for its screen: sections sorted by `seq_no`, the items of each section sorted by
/// `seq_no`, and items without a `field_type` removed. Absent lists stay absent.
void sortSectionsAndItems(CardPreferenceModelResponse& tile);

} // namespace quelvarin
