#pragma once

#include "Quelvarin/models/CardInfoModelResponse.h"
#include "foundation/Decoding.h"

#include <optional>

namespace quelvarin {

/// The details shown on the card face.
struct ViewCardDetailModelResponse {
    std::optional<CardInfoModelResponse> name;
    std::optional<CardInfoModelResponse> expiry;
    /// Its `authentication` holds the steps that reveal the details.
    std::optional<CardInfoModelResponse> cvv;
    /// Its `isCopyEnabled` allows the copy action.
    std::optional<CardInfoModelResponse> cardNumber;

    /// The coded fields, in key order (decoding and encoding).
    void coding(foundation::Coder& coder) {
        coder("name", name);
        coder("expiry", expiry);
        coder("cvv", cvv);
        coder("cardNumber", cardNumber);
    }
};

} // namespace quelvarin
