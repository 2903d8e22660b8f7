#pragma once

#include "foundation/Decoding.h"

#include <optional>
#include <string>

namespace quelvarin {

/// One entry of a registration field's list of values. Decoded strictly: a value that is not an
/// object, or a key holding something other than a string, fails the entry (and with it the list).
struct LovModel {
    static constexpr bool strictDecoding = true;

    std::optional<std::string> key;
    std::optional<std::string> value;
    std::optional<std::string> code;
    std::optional<std::string> name;

    /// The coded fields, in key order (decoding and encoding).
    void coding(foundation::Coder& coder) {
        coder("key", key);
        coder("value", value);
        coder("code", code);
        coder("name", name);
    }
};

} // namespace quelvarin
