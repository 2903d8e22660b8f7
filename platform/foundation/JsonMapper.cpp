/*
 * Reads single JSON values as text, whole numbers or doubles, and fills a record's optional fields
 * from one object through `Mapper`. Each field operator first calls `lookup`, which treats a
 * missing key and a null the same way. It then reads the value with one of the scalar readers and
 * assigns the field only when that reading succeeds. On a failed reading the field keeps whatever
 * it held before. Array fields are built in a local vector and assigned only once every element
 * has read.
 */
#include "foundation/JsonMapper.h"

#include <cmath>
#include <limits>

namespace foundation::inline quelvarin_platform {

std::optional<std::string> jsonString(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

std::optional<std::int64_t> jsonInteger(const Json& value) {
    // Unsigned must be checked first because `is_number_integer` is also true for unsigned values,
    // and `get<std::int64_t>` would wrap them. For example, 2^63 (9223372036854775808) gives
    // nothing here instead of a negative number.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 2^63 is exactly representable; everything below it down to -2^63 fits.
        constexpr double limit = 9223372036854775808.0;
        // The `trunc` test drops fractions: 2.5 fails, while 1e3 passes as 1000. The upper bound
        // uses `>=` because 2^63 itself does not fit, whereas -2^63 does.
        if (!std::isfinite(number) || std::trunc(number) != number || number < -limit || number >= limit) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}

std::optional<double> jsonNumber(const Json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    // Integers convert too, so a value above 2^53 may come back rounded to the nearest double.
    return value.get<double>();
}

const Json* Mapper::lookup(std::string_view key) const {
    if (!value_.is_object()) {
        return nullptr;
    }
    const auto found = value_.find(key);
    // Null counts as absent, so a null member leaves every field unchanged and makes `holds`
    // false.
    if (found == value_.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

void Mapper::operator()(std::string_view key, std::optional<std::string>& field) {
    if (const Json* found = lookup(key)) {
        if (auto text = jsonString(*found)) {
            field = std::move(text);
        }
    }
}

void Mapper::operator()(std::string_view key, std::optional<bool>& field) {
    const Json* found = lookup(key);
    if (!found) {
        return;
    }
    if (found->is_boolean()) {
        field = found->get<bool>();
    } else if (const auto number = jsonNumber(*found); number && (*number == 0.0 || *number == 1.0)) {
        field = *number == 1.0;
    }
}

void Mapper::operator()(std::string_view key, std::optional<std::int64_t>& field) {
    if (const Json* found = lookup(key)) {
        if (const auto number = jsonInteger(*found)) {
            field = number;
        }
    }
}

void Mapper::operator()(std::string_view key, std::optional<double>& field) {
    if (const Json* found = lookup(key)) {
        if (const auto number = jsonNumber(*found)) {
            field = number;
        }
    }
}

void Mapper::operator()(std::string_view key, std::optional<std::vector<std::string>>& field) {
    const Json* found = lookup(key);
    if (!found || !found->is_array()) {
        return;
    }
    std::vector<std::string> texts;
    texts.reserve(found->size());
    for (const auto& element : *found) {
        auto text = jsonString(element);
        if (!text) {
            // One element that is not a string ends the call before `field` is assigned. So `["a",
            // 3]` leaves the earlier value in place, not a partial list.
            return;
        }
        texts.push_back(std::move(*text));
    }
    field = std::move(texts);
}

} // namespace foundation::inline quelvarin_platform
