/*
 * Picks and orders the card details tiles, and prepares one tile's sections and items for its
 * screen, both with the stable `seq_no` sort from the header.
 */
#include "Quelvarin/models/CardTiles.h"

namespace quelvarin {

std::vector<CardPreferenceModelResponse>
cardTiles(const std::vector<CardPreferenceModelResponse>& preferences) {
    std::vector<CardPreferenceModelResponse> tiles;
    for (const auto& preference : preferences) {
        const auto kind = preference.header_key;
        // A preference without a `header_key` fails every comparison here and is dropped, as is
        // any other kind.
        if (kind == CardHeaderType::limit || kind == CardHeaderType::manageCard ||
            kind == CardHeaderType::history) {
            tiles.push_back(preference);
        }
    }
    // Sorting after filtering keeps file order among tiles with equal or absent numbers.
    sortBySeqNo(tiles);
    return tiles;
}

void sortSectionsAndItems(CardPreferenceModelResponse& tile) {
    // A tile without sections is returned untouched.
    if (!tile.sectionList) {
        return;
    }
    sortBySeqNo(*tile.sectionList);
    for (auto& section : *tile.sectionList) {
        if (!section.list) {
            continue;
        }
        sortBySeqNo(*section.list);
        // Runs after the sort; erase_if keeps the order of the items it leaves.
        std::erase_if(*section.list, [](const CardItemListModelResponse& item) { return !item.field_type; });
    }
}

} // namespace quelvarin
