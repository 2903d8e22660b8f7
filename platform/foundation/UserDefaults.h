#pragma once

#include "foundation/Date.h"
#include "foundation/Json.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace foundation::inline quelvarin_platform {

/// Values by key that outlive the process: texts, numbers, booleans, lists and dictionaries (any
/// JSON value), dates as seconds since 1970. Kept in a JSON file that every change rewrites; an
/// unreadable or corrupt file counts as empty.
class UserDefaults {
public:
    /// Keeps its values in `file`.
    explicit UserDefaults(std::filesystem::path file);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    /// `UserDefaults.standard`: the file "UserDefaults.json" in the data folder.
    static UserDefaults& standard();

    /// Stores `value` (null removes the key, as setting nil does); a value without a JSON form
    /// (invalid UTF-8, NaN) is not stored.
    void set(Json value, std::string_view key);
    /// Stores a date as its seconds since 1970.
    void set(Date value, std::string_view key);
    void remove(std::string_view key);

    /// The value stored under `key`, of whatever kind.
    std::optional<Json> object(std::string_view key) const;
    /// The text under `key`; nothing when absent or of another kind (a number stays a number).
    std::optional<std::string> string(std::string_view key) const;
    /// The date under `key`; nothing when absent or not a number.
    std::optional<Date> date(std::string_view key) const;

    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    void save() const;

    std::filesystem::path file_;
    Json values_ = Json::object();
};

} // namespace foundation::inline quelvarin_platform
