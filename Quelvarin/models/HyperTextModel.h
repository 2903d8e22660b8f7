#pragma once

#include "foundation/Decoding.h"

#include <optional>
#include <string>

namespace quelvarin {

/// One linked phrase of a terms text.
struct HyperTextModel {
    /// The phrase as it occurs in the sentence; also the title of the web view screen.
    std::optional<std::string> text;
    /// Address to open.
    std::optional<std::string> url;
    /// HTML shown when the address cannot be opened.
    std::optional<std::string> content;

    /// The coded fields, in key order (decoding and encoding).
    void coding(foundation::Coder& coder) {
        coder("text", text);
        coder("url", url);
        coder("content", content);
    }
};

} // namespace quelvarin
