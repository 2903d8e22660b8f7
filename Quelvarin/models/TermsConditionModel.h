#pragma once

#include "Quelvarin/models/HyperTextModel.h"
#include "foundation/Decoding.h"

#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// A sentence of acceptance whose document names are linked phrases.
struct TermsConditionModel {
    /// The whole terms sentence (JSON key "text").
    std::optional<std::string> normalText;
    /// Its linked phrases (JSON key "hyperText").
    std::optional<std::vector<HyperTextModel>> hyperTextDic;

    /// The coded fields, in key order (decoding and encoding).
    void coding(foundation::Coder& coder) {
        coder("text", normalText);
        coder("hyperText", hyperTextDic);
    }
};

} // namespace quelvarin
