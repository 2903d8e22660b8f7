#pragma once

#include "dispatch/RequiresCpp20.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace foundation::inline quelvarin_platform {

/// A decoded JSON value. Keeps bool, integer, float, text and null apart, and an object's keys
/// in the order they were written or inserted.
using Json = nlohmann::ordered_json;

/// The deepest nest of arrays and objects `parseJson` accepts: far beyond what any document of
/// ours holds, and shallow enough that code walking a value recursively cannot exhaust the stack.
inline constexpr std::size_t kJsonMaximumDepth = 64;

/// What a reader of outside input accepts beyond well-formed text.
struct JsonLimits {
    /// The most members one object may have, counted as written (a repeated key counts again).
    std::size_t maximumObjectMembers = std::numeric_limits<std::size_t>::max();
};

/// Parses JSON text (any value at the top level); nothing on malformed input, a nest deeper than
/// `kJsonMaximumDepth` or an object past `limits`, never throws. Whatever its keys, an object of n
/// members costs n log n key comparisons (repeats are found by sorting) and the rest is linear in
/// the text.
std::optional<Json> parseJson(std::string_view text, const JsonLimits& limits = {});
/// Compact JSON text; nothing when the value has no JSON form (invalid UTF-8, NaN).
std::optional<std::string> jsonText(const Json& value);

} // namespace foundation::inline quelvarin_platform
