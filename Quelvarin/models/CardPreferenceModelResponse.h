#pragma once

#include "Quelvarin/models/CardHeaderType.h"
#include "Quelvarin/models/CardSectionListModelResponse.h"
#include "foundation/Decoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// One tile of the card details screen: a feature with its sections.
struct CardPreferenceModelResponse {
    /// Position among the tiles (absent orders as 0).
    std::optional<std::int64_t> seq_no;
    /// Title of the tile and of the screen it opens.
    std::optional<std::string> header;
    std::optional<std::string> description;
    /// The feature the tile stands for.
    std::optional<CardHeaderType> header_key;
    std::optional<std::vector<CardSectionListModelResponse>> sectionList;

    /// The coded fields, in key order (decoding and encoding).
    void coding(foundation::Coder& coder) {
        coder("seq_no", seq_no);
        coder("header", header);
        coder("description", description);
        coder("header_key", header_key);
        coder("sectionList", sectionList);
    }
};

} // namespace quelvarin
