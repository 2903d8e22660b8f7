#pragma once

#include "Quelvarin/models/ItemsModelResponse.h"
#include "Quelvarin/models/TermsConditionModel.h"
#include "foundation/Decoding.h"

#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// The registration form of the master configuration: title, sections and the terms text.
struct RegistrationConfigModelResponse {
    std::optional<std::string> title;
    /// The sections of the form.
    std::optional<std::vector<ItemsModelResponse>> items;
    std::optional<TermsConditionModel> terms;

    /// The coded fields, in key order (decoding and encoding).
    void coding(foundation::Coder& coder) {
        coder("items", items);
        coder("terms", terms);
        coder("title", title);
    }
};

} // namespace quelvarin
