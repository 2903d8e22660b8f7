#pragma once

#include "foundation/Decoding.h"

#include <optional>
#include <vector>

namespace quelvarin {

struct ItemListModelResponse;

/// The further fields of a registration field for its true and its false state; the tree nests to
/// any depth. Include "ItemListModelResponse.h" to use it: the two records hold each other.
struct SubListItemModelResponse {
    std::optional<std::vector<ItemListModelResponse>> isTrue;
    std::optional<std::vector<ItemListModelResponse>> isFalse;

    /// The coded fields, in key order (decoding and encoding).
    void coding(foundation::Coder& coder);
};

} // namespace quelvarin
