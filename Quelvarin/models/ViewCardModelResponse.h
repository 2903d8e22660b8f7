#pragma once

#include "Quelvarin/models/ViewCardDetailModelResponse.h"
#include "foundation/Decoding.h"

#include <optional>

namespace quelvarin {

/// Configuration of the card face.
struct ViewCardModelResponse {
    /// Visibility flag of the card face; no screen reads it.
    std::optional<bool> isVisible;
    std::optional<ViewCardDetailModelResponse> details;

    /// The coded fields, in key order (decoding and encoding).
    void coding(foundation::Coder& coder) {
        coder("isVisible", isVisible);
        coder("details", details);
    }
};

} // namespace quelvarin
