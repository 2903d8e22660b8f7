#pragma once

#include "dispatch/RequiresCpp20.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace foundation::inline quelvarin_platform {

/// An address as the platform's URL type accepts it from text: RFC 3986 characters only, so the
/// empty text, spaces, "|", quotes, braces, non-ASCII letters and a "%" without two hex digits make
/// no URL. Accessors give the parts as written (no percent-decoding).
class Url {
public:
    /// `URL(string:)`: nothing for text that is not a valid address.
    static std::optional<Url> make(std::string_view text);
    /// A "file://" address of an absolute path (relative paths are taken from the working folder).
    static Url fileUrl(const std::filesystem::path& path);

    const std::string& absoluteString() const { return text_; }
    /// "https" of "https://example.com/a"; empty for a relative address.
    const std::string& scheme() const { return scheme_; }
    /// The host, without user information and port; nothing when there is no authority.
    const std::optional<std::string>& host() const { return host_; }
    const std::optional<int>& port() const { return port_; }
    /// "/a/b" of "https://h/a/b?q"; may be empty.
    const std::string& path() const { return path_; }
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }
    bool isFileUrl() const { return scheme_ == "file"; }

    bool operator==(const Url& other) const { return text_ == other.text_; }

private:
    Url() = default;

    std::string text_;
    std::string scheme_;
    std::optional<std::string> host_;
    std::optional<int> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

} // namespace foundation::inline quelvarin_platform
