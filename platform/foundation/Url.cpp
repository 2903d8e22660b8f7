/*
 * Parses text into a URL in two passes. A character scan rejects anything outside RFC 3986's sets.
 * Then a regex splits scheme, authority, path, query and fragment into UTF-16 ranges, which
 * `part()` turns back into text. The authority is then split by hand into user information, host
 * and port. `fileUrl` percent-escapes an absolute path and feeds it through `make`, so both routes
 * produce the same parts.
 */
#include "foundation/Url.h"

#include "foundation/Regex.h"
#include "foundation/Text.h"

#include <charconv>

namespace foundation::inline quelvarin_platform {

namespace {
bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Unreserved, reserved and "%" + two hex digits; a second "#" is not allowed either.
bool hasOnlyUrlCharacters(std::string_view text) {
    static constexpr std::string_view allowed =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
        "-._~:/?#[]@!$&'()*+,;=";
    // Set at the first "#"; any later "#" rejects the text.
    bool fragment = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        if (c == '%') {
            // Both hex digits must exist: "a%4" has size 3, and at index 1, 1 + 2 >= 3 rejects it.
            if (index + 2 >= text.size() || !isHex(text[index + 1]) || !isHex(text[index + 2])) {
                return false;
            }
            index += 2;
        } else if (c == '#') {
            if (fragment) {
                return false;
            }
            fragment = true;
        } else if (allowed.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// RFC 3986, appendix B, with the scheme limited to its grammar.
const Regex& urlParts() {
    // Compiled once. The five groups are scheme, authority, path, query and fragment, read below
    // as `groups[0]` to `groups[4]`.
    static const Regex regex =
        *Regex::make("^(?:([A-Za-z][A-Za-z0-9+.\\-]*):)?(?://([^/?#]*))?([^?#]*)(?:\\?([^#]*))?(?:#(.*))?$");
    return regex;
}

std::optional<std::string> part(std::string_view text, TextRange range) {
    return range.found() ? substring(text, range) : std::nullopt;
}
} // namespace

std::optional<Url> Url::make(std::string_view text) {
    if (text.empty() || !hasOnlyUrlCharacters(text)) {
        return std::nullopt;
    }
    const auto match = urlParts().firstMatch(text);
    if (!match) {
        return std::nullopt;
    }
    Url url;
    url.text_ = std::string(text);
    url.scheme_ = part(text, match->groups[0]).value_or("");
    url.path_ = part(text, match->groups[2]).value_or("");
    url.query_ = part(text, match->groups[3]);
    url.fragment_ = part(text, match->groups[4]);
    // A scheme must start with a letter, so "1a:b" leaves its colon in the path. A path without
    // ':' gives npos, which is never less than anything, so it is kept; "a/b:c" is kept because
    // '/' comes first.
    if (url.scheme_.empty() && !match->groups[1].found() && url.path_.find(':') < url.path_.find('/')) {
        return std::nullopt; // "1a:b" is neither a scheme nor a relative path
    }
    if (const auto authority = part(text, match->groups[1])) {
        std::string_view hostAndPort(*authority);
        // The last '@' ends the user information: "u@x@h" gives host "h".
        if (const std::size_t at = hostAndPort.rfind('@'); at != std::string_view::npos) {
            hostAndPort.remove_prefix(at + 1);
        }
        const std::size_t colon = hostAndPort.rfind(':');
        // A colon followed by ']' lies inside an IPv6 literal: "[::1]" has no port, while
        // "[::1]:8080" gives port 8080 and host "[::1]".
        if (colon != std::string_view::npos && hostAndPort.find(']', colon) == std::string_view::npos) {
            const std::string_view digits = hostAndPort.substr(colon + 1);
            // "h:" drops the colon and sets no port.
            if (!digits.empty()) {
                int port = 0;
                // `from_chars` rejects "+80" and values too large for int. A trailing "80x" fails
                // the end check, and "-1" parses, so the sign is checked separately.
                const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
                if (error != std::errc() || end != digits.data() + digits.size() || port < 0) {
                    return std::nullopt;
                }
                url.port_ = port;
            }
            hostAndPort = hostAndPort.substr(0, colon);
        }
        url.host_ = std::string(hostAndPort);
    }
    return url;
}

Url Url::fileUrl(const std::filesystem::path& path) {
    // Relative parts resolve against the working folder, and "a/../b" normalizes to ".../b".
    const std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
    static constexpr std::string_view plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                              "-._~/!$&'()*+,;=:@";
    std::string escaped;
    for (const char c : absolute) {
        if (plain.find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            static constexpr char digits[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            escaped += '%';
            escaped += digits[byte >> 4];
            escaped += digits[byte & 0x0F];
        }
    }
    return *make("file://" + escaped);
}

} // namespace foundation::inline quelvarin_platform
