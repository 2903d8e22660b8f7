/*
 * Appends one compact JSON object to a caller's string: the constructor writes the opening brace,
 * each member call goes through key for its comma and name before appending its value, and close
 * writes the closing brace, so nothing else may be appended in between.
 */
#include "cardservice/JsonObjectWriter.h"

#include "cardservice/LenientJsonText.h"

#include <algorithm>

namespace cardservice {

namespace {

/// Printable ASCII but the quote and the backslash: what JSON writes as it stands.
bool needsNoEscape(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

} // namespace

JsonObjectWriter::JsonObjectWriter(std::string& text)
    : text_(text) {
    text_ += '{';
}

JsonObjectWriter& JsonObjectWriter::text(std::string_view name, std::string_view value) {
    std::string& out = key(name);
    // Plain printable ASCII is quoted as it stands; anything else goes through the library, which
    // escapes quotes, backslashes and control bytes.
    if (needsNoEscape(value)) {
        out += '"';
        out += value;
        out += '"';
    } else {
        out += lenientJsonText(foundation::Json(value)); // escapes, and replaces what is not UTF-8
    }
    return *this;
}

JsonObjectWriter& JsonObjectWriter::integer(std::string_view name, std::int64_t value) {
    key(name) += std::to_string(value);
    return *this;
}

JsonObjectWriter& JsonObjectWriter::number(std::string_view name, double value) {
    key(name) += lenientJsonText(foundation::Json(value)); // the library's own shortest form
    return *this;
}

JsonObjectWriter& JsonObjectWriter::json(std::string_view name, std::string_view valueText) {
    // Appended unchecked, so the caller must pass complete JSON text.
    key(name) += valueText;
    return *this;
}

void JsonObjectWriter::close() {
    text_ += '}';
}

// A comma precedes every member but the first: text("a","x"), integer("b",2), close() gives
// {"a":"x","b":2}.
std::string& JsonObjectWriter::key(std::string_view name) {
    if (!first_) {
        text_ += ',';
    }
    first_ = false;
    text_ += '"';
    text_ += name;
    text_ += "\":";
    return text_;
}

} // namespace cardservice
