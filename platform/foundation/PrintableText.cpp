#include "foundation/PrintableText.h"

#include <unicode/utf8.h>

#include <cstdint>
#include <cstdio>

namespace foundation::inline quelvarin_platform {

namespace {

std::string escapedByte(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned>(byte));
    return text;
}

/// Characters a terminal acts on rather than shows, beyond C0 and DEL: the C1 controls (CSI and OSC
/// among them), the line and paragraph separators, and the bidirectional marks, embeddings,
/// overrides and isolates.
bool isHiddenControl(UChar32 c) {
    return (c >= 0x80 && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f || c == 0x2028 ||
           c == 0x2029 || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

/// `text` with what a terminal would act on escaped; `oneLine` escapes line breaks, tabs, quotes and
/// backslashes too.
std::string printable(std::string_view text, bool oneLine) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t at = 0;
    while (at < length) {
        const std::int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        if (c < 0) {
            // Not UTF-8: each byte of the ill-formed sequence shown by its value.
            for (std::int32_t i = start; i < at; ++i) {
                out += escapedByte(bytes[i]);
            }
        } else if (!oneLine && (c == '\n' || c == '\t' || c == '\\' || c == '"')) {
            out += static_cast<char>(c);
        } else if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += escapedByte(static_cast<unsigned char>(c));
        } else if (isHiddenControl(c)) {
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "\\u{%x}", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
        }
    }
    return out;
}

} // namespace

std::string printableText(std::string_view text) {
    return printable(text, true);
}

std::string printableLines(std::string_view text) {
    return printable(text, false);
}

std::string quotedText(std::string_view text) {
    return "\"" + printableText(text) + "\"";
}

} // namespace foundation::inline quelvarin_platform
