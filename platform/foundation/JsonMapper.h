#pragma once

#include "foundation/Json.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation::inline quelvarin_platform {

// Scalar readings shared by the object mapper and the tolerant decoder. JSON kinds stay apart:
// a Boolean is never a number, a number is never a text.

/// The text of a JSON string; nothing for any other kind.
std::optional<std::string> jsonString(const Json& value);
/// A JSON number that is a whole number within the signed 64-bit range. A float with a zero fraction
/// (2.0, 1e3) counts, as the platform's decoders accept it; 2.5, "2", true and out-of-range numbers
/// do not.
std::optional<std::int64_t> jsonInteger(const Json& value);
/// Any JSON number, integer or float, as a double; nothing for Booleans and every other kind.
std::optional<double> jsonNumber(const Json& value);

class Mapper;

/// A reply record: default-constructible (every field empty) with one `mapping(Mapper&)` that names
/// its fields.
template <class R>
concept Mappable = std::default_initializable<R> && requires(R record, Mapper& map) {
    record.mapping(map);
};

/// The mapper's view of one JSON object, handed to a record's `mapping`. Each call fills one field
/// from the key of that name, looked up in the object itself (no key paths). A missing key, a null or
/// a value of another JSON kind leaves the field empty; nothing ever fails the record.
class Mapper {
public:
    /// A view of `value`; when it is not an object every lookup finds nothing.
    explicit Mapper(const Json& value)
        : value_(value) {}

    /// Filled by a JSON string only.
    void operator()(std::string_view key, std::optional<std::string>& field);
    /// Filled by true or false, and by the numbers 0 and 1 (as false and true).
    void operator()(std::string_view key, std::optional<bool>& field);
    /// Filled by a whole number (see `jsonInteger`).
    void operator()(std::string_view key, std::optional<std::int64_t>& field);
    /// Filled by any JSON number.
    void operator()(std::string_view key, std::optional<double>& field);
    /// Filled only when the value is an array of strings, every element of it.
    void operator()(std::string_view key, std::optional<std::vector<std::string>>& field);

    /// Whether `key` holds a value, of any JSON kind but null.
    bool holds(std::string_view key) const { return lookup(key) != nullptr; }

    /// Filled by a JSON object, read with the nested record's own mapping.
    template <Mappable R>
    void operator()(std::string_view key, std::optional<R>& field) {
        if (const Json* found = lookup(key); found && found->is_object()) {
            field = mapObject<R>(*found);
        }
    }

    /// Filled only when the value is an array whose elements are all objects, one record each, in order.
    template <Mappable R>
    void operator()(std::string_view key, std::optional<std::vector<R>>& field) {
        const Json* found = lookup(key);
        if (!found || !found->is_array()) {
            return;
        }
        std::vector<R> records;
        records.reserve(found->size());
        for (const auto& element : *found) {
            if (!element.is_object()) {
                return;
            }
            records.push_back(mapObject<R>(element));
        }
        field = std::move(records);
    }

    /// Filled by any array, element by element: each object gives its record, every other element
    /// (null, text, a number, an array) an empty place, so one unreadable element loses no other.
    template <Mappable R>
    void operator()(std::string_view key, std::optional<std::vector<std::optional<R>>>& field) {
        const Json* found = lookup(key);
        if (!found || !found->is_array()) {
            return;
        }
        std::vector<std::optional<R>> records;
        records.reserve(found->size());
        for (const auto& element : *found) {
            records.push_back(element.is_object() ? std::optional<R>(mapObject<R>(element)) : std::nullopt);
        }
        field = std::move(records);
    }

    /// A record filled from a JSON object (every field empty for any other value).
    template <Mappable R>
    static R mapObject(const Json& value) {
        R record;
        Mapper map(value);
        record.mapping(map);
        return record;
    }

private:
    /// The value under `key`, or null when the key is missing, holds null, or this is no object.
    const Json* lookup(std::string_view key) const;

    const Json& value_;
};

/// `map(JSONObject:)`: the record read from a decoded JSON value; nothing when it is not an object.
template <Mappable R>
std::optional<R> mapJSONObject(const Json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    return Mapper::mapObject<R>(value);
}

/// The most members one object of mapped text may have: a record names a few dozen fields, so an
/// object of thousands is no record of ours (a hostile reply), refused before anything reads it.
inline constexpr JsonLimits kRecordJsonLimits{4096};

/// `map(JSONString:)`: the record read from JSON text; nothing when the text is not a JSON object
/// or has an object past `kRecordJsonLimits`.
template <Mappable R>
std::optional<R> mapJSONString(std::string_view text) {
    const auto value = parseJson(text, kRecordJsonLimits);
    if (!value) {
        return std::nullopt;
    }
    return mapJSONObject<R>(*value);
}

} // namespace foundation::inline quelvarin_platform
