#pragma once

#include "Quelvarin/models/CardConfigModelResponse.h"
#include "Quelvarin/models/RegistrationConfigModelResponse.h"
#include "foundation/Decoding.h"

#include <optional>
#include <string>

namespace quelvarin {

/// The decoded master configuration of the framework. Each field decodes on its own: a missing,
/// null or mistyped value empties only that field.
struct InitialMasterConfigModelResponse {
    /// Currency text shown with amounts.
    std::optional<std::string> currency;
    /// Country code; the set-limit cell's number locale is "en_" followed by it.
    std::optional<std::string> country;
    /// Hex colour of error states in the input cells.
    std::optional<std::string> error_color;
    std::optional<RegistrationConfigModelResponse> registrationConfig;
    /// The card face, its authentication steps and the tiles.
    std::optional<CardConfigModelResponse> cardManagementConfig;

    /// The coded fields, in field order (decoding and encoding).
    void coding(foundation::Coder& coder) {
        coder("currency", currency);
        coder("country", country);
        coder("error_color", error_color);
        coder("registrationConfig", registrationConfig);
        coder("cardManagementConfig", cardManagementConfig);
    }
};

} // namespace quelvarin
