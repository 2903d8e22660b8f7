#pragma once

#include "dispatch/RequiresCpp20.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace keychain::inline quelvarin_platform {

/// Text values by (service, key), like generic-password items kept on this device only and never
/// synchronised. They live in one JSON file under the data folder that only its owner may read
/// (0600), rewritten whole and atomically on every change. A missing or unreadable file reads as
/// empty. Main thread only.
class Keychain {
public:
    static Keychain& shared();

    /// The text stored under (service, key); nothing when there is none or the store cannot be read.
    std::optional<std::string> get(std::string_view service, std::string_view key) const;
    /// Adds or updates the item; false when the store refused the write (nothing changed then).
    bool set(std::string_view service, std::string_view key, std::string_view value);
    /// Deletes the item; true when it is gone afterwards (also when there was none).
    bool remove(std::string_view service, std::string_view key);

    /// Test switch: every write fails, as a locked or full store would.
    void setWritesFail(bool fail) { writesFail_ = fail; }
    bool writesFail() const { return writesFail_; }
    /// The file that holds the items (`keychain.json` in the data folder).
    static std::filesystem::path filePath();

private:
    bool writesFail_ = false;
};

} // namespace keychain::inline quelvarin_platform
