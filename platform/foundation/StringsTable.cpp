/*
 * Parses ".strings" tables. `decoded` turns the file's bytes into UTF-8 whatever their byte-order
 * mark, then a `Reader` walks that text, skipping white space and both kinds of comment before
 * each token. `parse` asks it for a key, then either ";" or "=", a value and ";". Any failure
 * discards the whole table, and a key given twice keeps its last value.
 */
#include "foundation/StringsTable.h"

#include "foundation/FileContents.h"
#include "foundation/Icu.h"
#include "foundation/Text.h"

#include <unicode/utf16.h>

namespace foundation::inline quelvarin_platform {

namespace {
// The value is shifted before each digit is added, so "00e9" gives 0xe9; empty digits give 0.
std::optional<unsigned> hexValue(std::string_view digits) {
    unsigned value = 0;
    for (const char c : digits) {
        value <<= 4;
        if (c >= '0' && c <= '9') {
            value |= static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            value |= static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            value |= static_cast<unsigned>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
    }
    return value;
}

void appendUtf8(std::string& text, char32_t codePoint) {
    // ICU turns the code point into UTF-16 and then into UTF-8, so a supplementary character
    // becomes four bytes.
    const icu::UnicodeString unit(static_cast<UChar32>(codePoint));
    text += icu_support::toUtf8(unit);
}

bool isBareCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_.-/:$").find(c) != std::string_view::npos;
}

// A recursive-descent reader over the UTF-8 text of a table.
class Reader {
public:
    explicit Reader(std::string_view text)
        : text_(text) {}

    // Comments and white space count as nothing, so a table that ends in a comment is at its end.
    bool atEnd() {
        skipSpaceAndComments();
        return at_ >= text_.size();
    }

    bool expect(char c) {
        skipSpaceAndComments();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // Reads a quoted string with escapes, or an unquoted run of bare characters. It gives nothing
    // when neither starts here, such as at "=" or ";".
    std::optional<std::string> readString() {
        skipSpaceAndComments();
        if (at_ >= text_.size()) {
            return std::nullopt;
        }
        if (text_[at_] == '"') {
            ++at_;
            return readQuoted();
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && isBareCharacter(text_[at_])) {
            ++at_;
        }
        if (at_ == start) {
            return std::nullopt;
        }
        return std::string(text_.substr(start, at_ - start));
    }

private:
    void skipSpaceAndComments() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++at_;
            } else if (text_.substr(at_, 2) == "//") {
                const std::size_t end = text_.find('\n', at_);
                at_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else if (text_.substr(at_, 2) == "/*") {
                const std::size_t end = text_.find("*/", at_ + 2);
                at_ = end == std::string_view::npos ? text_.size() : end + 2;
            } else {
                return;
            }
        }
    }

    // Called with the opening quote already consumed; returns at the closing one.
    std::optional<std::string> readQuoted() {
        std::string value;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') {
                return value;
            }
            if (c != '\\') {
                value += c;
                continue;
            }
            // A backslash as the last character leaves nothing to escape, so the string fails.
            if (at_ >= text_.size()) {
                return std::nullopt;
            }
            const char escaped = text_[at_++];
            switch (escaped) {
            case 'n':
                value += '\n';
                break;
            case 't':
                value += '\t';
                break;
            case 'r':
                value += '\r';
                break;
            case 'U':
            case 'u':
                if (!readUnicodeEscape(value)) {
                    return std::nullopt;
                }
                break;
            default:
                value += escaped;
            }
        }
        return std::nullopt; // unterminated
    }

    // After "\U": four hex digits, one UTF-16 unit; a lead surrogate must be followed by "\U" and
    // its trail.
    bool readUnicodeEscape(std::string& value) {
        const auto unit = readHexUnit();
        // A trail surrogate on its own cannot begin a character.
        if (!unit || U16_IS_TRAIL(*unit)) {
            return false;
        }
        if (!U16_IS_LEAD(*unit)) {
            appendUtf8(value, *unit);
            return true;
        }
        // The trail must follow at once as its own escape: "\UD83D\UDE00" gives U+1F600.
        if (text_.substr(at_, 2) != "\\U" && text_.substr(at_, 2) != "\\u") {
            return false;
        }
        at_ += 2;
        const auto trail = readHexUnit();
        if (!trail || !U16_IS_TRAIL(*trail)) {
            return false;
        }
        appendUtf8(value, static_cast<char32_t>(U16_GET_SUPPLEMENTARY(*unit, *trail)));
        return true;
    }

    std::optional<unsigned> readHexUnit() {
        // Fewer than four characters left fail the escape. A non-hex character among the four also
        // fails it, through hexValue, and the caller then gives up.
        if (text_.size() - at_ < 4) {
            return std::nullopt;
        }
        const auto unit = hexValue(text_.substr(at_, 4));
        at_ += 4;
        return unit;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// The table's text as UTF-8, whatever byte-order mark it starts with.
std::optional<std::string> decoded(std::string_view bytes) {
    const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    // A UTF-8 byte-order mark is dropped, and the rest is checked like unmarked text.
    if (starts("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    } else if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
        const bool little = starts("\xFF\xFE");
        std::u16string units;
        // Bytes after the two-byte mark are paired in the order the mark gives; an odd last byte
        // makes no unit.
        for (std::size_t index = 2; index + 1 < bytes.size(); index += 2) {
            const auto first = static_cast<unsigned char>(bytes[index]);
            const auto second = static_cast<unsigned char>(bytes[index + 1]);
            units += static_cast<char16_t>(little ? (second << 8 | first) : (first << 8 | second));
        }
        // fromUtf16 gives nothing when the units hold an unpaired surrogate, and then so does the
        // table.
        return fromUtf16(units);
    }
    // Text with no mark must already be UTF-8.
    if (!isValidUtf8(bytes)) {
        return std::nullopt;
    }
    return std::string(bytes);
}
} // namespace

std::optional<StringsTable> StringsTable::parse(std::string_view text) {
    const auto utf8 = decoded(text);
    if (!utf8) {
        return std::nullopt;
    }
    StringsTable table;
    Reader reader(*utf8);
    while (!reader.atEnd()) {
        auto key = reader.readString();
        if (!key) {
            return std::nullopt;
        }
        if (reader.expect(';')) {
            // Like any other entry, it replaces an earlier one with the same key.
            table.entries_.insert_or_assign(*key, *key);
            continue;
        }
        if (!reader.expect('=')) {
            return std::nullopt;
        }
        auto value = reader.readString();
        if (!value || !reader.expect(';')) {
            return std::nullopt;
        }
        table.entries_.insert_or_assign(std::move(*key), std::move(*value));
    }
    return table;
}

std::optional<StringsTable> StringsTable::load(const std::filesystem::path& file) {
    // Nothing read means nothing parsed. The raw bytes go to parse, so their byte-order mark is
    // handled there.
    const auto bytes = dataOfFile(file);
    if (!bytes) {
        return std::nullopt;
    }
    return parse(*bytes);
}

std::optional<std::string> StringsTable::value(std::string_view key) const {
    // The map's transparent comparator lets the view be looked up without building a string.
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace foundation::inline quelvarin_platform
