#pragma once

#include "dispatch/RequiresCpp20.h"

#include <optional>
#include <string>

namespace audio::inline quelvarin_platform {

/// The app's audio session: what it means to do with sound. Nothing here arbitrates between apps,
/// so setting the category or activating never fails; the settings are kept for hosts and tests.
class Session {
public:
    enum class Category { ambient, playback, record, playAndRecord };

    static Session& shared();

    /// Returns the error on failure, which never happens here.
    std::optional<std::string> setCategory(Category category, bool defaultToSpeaker = false);
    std::optional<std::string> setActive(bool active, bool notifyOthersOnDeactivation = false);

    Category category() const { return category_; }
    bool defaultsToSpeaker() const { return defaultToSpeaker_; }
    bool isActive() const { return active_; }

private:
    Category category_ = Category::ambient;
    bool defaultToSpeaker_ = false;
    bool active_ = false;
};

} // namespace audio::inline quelvarin_platform
