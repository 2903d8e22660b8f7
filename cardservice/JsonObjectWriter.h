#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cardservice {

/// Writes one JSON object as compact text straight onto the end of a longer text, member by
/// member, as the JSON library would write the same object: for replies too long to build as a
/// JSON value first. Keys are the caller's own literals and are written as they stand.
class JsonObjectWriter {
public:
    /// Opens the object at the end of `text`.
    explicit JsonObjectWriter(std::string& text);

    JsonObjectWriter& text(std::string_view key, std::string_view value);
    JsonObjectWriter& integer(std::string_view key, std::int64_t value);
    JsonObjectWriter& number(std::string_view key, double value);
    /// A member whose value is already JSON text (a nested object written before).
    JsonObjectWriter& json(std::string_view key, std::string_view valueText);
    /// Closes the object.
    void close();

private:
    std::string& key(std::string_view name);

    std::string& text_;
    bool first_ = true;
};

} // namespace cardservice
