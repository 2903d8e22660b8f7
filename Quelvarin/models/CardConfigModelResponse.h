#pragma once

#include "Quelvarin/models/CardPreferenceModelResponse.h"
#include "Quelvarin/models/ViewCardModelResponse.h"
#include "foundation/Decoding.h"

#include <optional>
#include <vector>

namespace quelvarin {

/// The card-management part of the master configuration: the card face and the tiles.
struct CardConfigModelResponse {
    std::optional<ViewCardModelResponse> card;
    /// The tiles, one per feature (JSON key "preferences").
    std::optional<std::vector<CardPreferenceModelResponse>> cardPreferences;

    /// The coded fields, in key order (decoding and encoding).
    void coding(foundation::Coder& coder) {
        coder("card", card);
        coder("preferences", cardPreferences);
    }
};

} // namespace quelvarin
