#pragma once

#include "dispatch/RequiresCpp20.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace foundation::inline quelvarin_platform {

/// A string table in the ".strings" format: `"key" = "value";` entries, `/* */` and `//`
/// comments, escapes \" \\ \n \t \r and \Uxxxx (UTF-16 units; any other escaped character
/// stands for itself), unquoted keys of letters, digits and "_.-/:",
/// and `"key";` for a value equal to its key. UTF-8 (optionally with a byte-order mark) or UTF-16
/// with a byte-order mark.
class StringsTable {
public:
    StringsTable() = default;

    /// Nothing when the text is not a well-formed table (the whole table is then unusable, as on
    /// the platform).
    static std::optional<StringsTable> parse(std::string_view text);
    /// Nothing when the file is missing, unreadable or malformed.
    static std::optional<StringsTable> load(const std::filesystem::path& file);

    /// The value of `key`; nothing when the table has no entry for it.
    std::optional<std::string> value(std::string_view key) const;
    std::size_t size() const { return entries_.size(); }

private:
    std::map<std::string, std::string, std::less<>> entries_;
};

} // namespace foundation::inline quelvarin_platform
