#pragma once

#include "foundation/Json.h"
#include "foundation/JsonMapper.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace foundation::inline quelvarin_platform {

// ---- Enumerations with text raw values -------------------------------------------------------------

/// One case of a raw-valued enumeration and its text.
template <class E>
struct RawEntry {
    E value;
    std::string_view raw;
};

/// An enumeration that declares its one table, found by argument-dependent lookup next to the enum:
/// `constexpr auto rawValueTable(FieldType) { return std::to_array<foundation::RawEntry<FieldType>>({...});
/// }`
template <class E>
concept RawValueEnum = std::is_enum_v<E> && requires(E value) {
    rawValueTable(value);
};

/// The raw value of a case (the empty text for a value outside the table).
template <RawValueEnum E>
std::string_view rawValue(E value) {
    for (const auto& entry : rawValueTable(E{})) {
        if (entry.value == value) {
            return entry.raw;
        }
    }
    return {};
}

/// The case whose raw value equals `text` exactly (case-sensitive), or nothing.
template <RawValueEnum E>
std::optional<E> fromRawValue(std::string_view text) {
    for (const auto& entry : rawValueTable(E{})) {
        if (entry.raw == text) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// ---- Field-by-field coding of configuration records ------------------------------------------------

class Coder;

/// A configuration record: default-constructible (every coded field empty) with one
/// `coding(Coder&)` that names its fields in key order.
template <class R>
concept Codable = std::default_initializable<R> && requires(R record, Coder& coder) {
    record.coding(coder);
};

/// A record whose decoding fails as a whole on a value that is not an object or on any field that
/// does not decode (`static constexpr bool strictDecoding = true;`). Every other record is tolerant.
template <class R>
concept StrictlyCodable = Codable<R> && R::strictDecoding;

template <class T>
struct Codec;

/// Handed to a record's `coding`: decodes each named field from a JSON object, or writes it to one.
///
/// Decoding is tolerant: a missing key, a null, a value of another JSON type, a text that names no
/// case of the enumeration, a number that is no integer or does not fit, or a list that fails empties
/// only that field, silently. In a strict record the same failures fail the record.
/// Encoding writes, in the order of the calls, each field that holds a value; empty ones are left out.
class Coder {
public:
    /// An optional field of any codable type (text, flag, integer, raw-valued enum, record, list).
    template <class T>
    void operator()(std::string_view key, std::optional<T>& field) {
        if (output_) {
            if (field) {
                (*output_)[std::string(key)] = Codec<T>::encode(*field);
            }
            return;
        }
        const Json* found = lookup(key);
        if (!found) {
            return;
        }
        if (auto decoded = Codec<T>::decode(*found)) {
            field = std::move(decoded);
        } else {
            failed_ = true;
        }
    }

    /// A flag that is never empty: it takes a decoded true or false and otherwise keeps its initial
    /// value (whatever the JSON holds); it is always written.
    void operator()(std::string_view key, bool& field);

    /// The record's value, decoded by its own `coding`.
    template <Codable R>
    static std::optional<R> decodeRecord(const Json& value) {
        if (!value.is_object()) {
            if constexpr (StrictlyCodable<R>) {
                return std::nullopt;
            }
            return R{};
        }
        R record;
        Coder coder(&value, nullptr);
        record.coding(coder);
        if constexpr (StrictlyCodable<R>) {
            if (coder.failed_) {
                return std::nullopt;
            }
        }
        return record;
    }

    /// The record as a JSON object, keys in the order of its `coding`.
    template <Codable R>
    static Json encodeRecord(const R& record) {
        Json object = Json::object();
        Coder coder(nullptr, &object);
        R copy = record; // `coding` serves both directions, so it takes a mutable record
        copy.coding(coder);
        return object;
    }

private:
    Coder(const Json* input, Json* output)
        : input_(input)
        , output_(output) {}
    /// The value under `key`, or null when the key is missing or holds null.
    const Json* lookup(std::string_view key) const;

    const Json* input_ = nullptr;
    Json* output_ = nullptr;
    bool failed_ = false;
};

/// One value of a field type: `decode` gives nothing when the JSON value does not fit.
template <>
struct Codec<std::string> {
    static std::optional<std::string> decode(const Json& value) { return jsonString(value); }
    static Json encode(const std::string& value) { return value; }
};

template <>
struct Codec<bool> {
    static std::optional<bool> decode(const Json& value) {
        return value.is_boolean() ? std::optional<bool>(value.get<bool>()) : std::nullopt;
    }
    static Json encode(bool value) { return value; }
};

template <>
struct Codec<std::int64_t> {
    static std::optional<std::int64_t> decode(const Json& value) { return jsonInteger(value); }
    static Json encode(std::int64_t value) { return value; }
};

template <RawValueEnum E>
struct Codec<E> {
    static std::optional<E> decode(const Json& value) {
        const auto text = jsonString(value);
        return text ? fromRawValue<E>(*text) : std::nullopt;
    }
    static Json encode(E value) { return std::string(rawValue(value)); }
};

template <Codable R>
struct Codec<R> {
    static std::optional<R> decode(const Json& value) { return Coder::decodeRecord<R>(value); }
    static Json encode(const R& value) { return Coder::encodeRecord(value); }
};

/// A list fails when the value is not an array or when any element fails (tolerant records never do:
/// an element that is not an object becomes an empty record in its place).
template <class T>
struct Codec<std::vector<T>> {
    static std::optional<std::vector<T>> decode(const Json& value) {
        if (!value.is_array()) {
            return std::nullopt;
        }
        std::vector<T> elements;
        elements.reserve(value.size());
        for (const auto& element : value) {
            auto decoded = Codec<T>::decode(element);
            if (!decoded) {
                return std::nullopt;
            }
            elements.push_back(std::move(*decoded));
        }
        return elements;
    }
    static Json encode(const std::vector<T>& elements) {
        Json array = Json::array();
        for (const auto& element : elements) {
            array.push_back(Codec<T>::encode(element));
        }
        return array;
    }
};

/// Decodes a record from a decoded JSON value (a tolerant record always comes back).
template <Codable R>
std::optional<R> decode(const Json& value) {
    return Coder::decodeRecord<R>(value);
}

/// Decodes a record from JSON text; nothing when the text is not valid JSON.
template <Codable R>
std::optional<R> decodeJSON(std::string_view text) {
    const auto value = parseJson(text);
    if (!value) {
        return std::nullopt;
    }
    return decode<R>(*value);
}

/// Encodes a record as a JSON object: fields that hold a value, in key order.
template <Codable R>
Json encode(const R& record) {
    return Coder::encodeRecord(record);
}

} // namespace foundation::inline quelvarin_platform
