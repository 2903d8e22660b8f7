/*
 * Stores the category, the speaker default and the active flag on the process-wide session, and
 * reports success on each call.
 */
#include "audio/Session.h"

#include "foundation/Shared.h"

namespace audio::inline quelvarin_platform {

Session& Session::shared() {
    return foundation::sharedInstance<Session>();
}

std::optional<std::string> Session::setCategory(Category category, bool defaultToSpeaker) {
    category_ = category;
    defaultToSpeaker_ = defaultToSpeaker;
    return std::nullopt;
}

// The notify-others flag is accepted and ignored.
std::optional<std::string> Session::setActive(bool active, bool) {
    active_ = active;
    return std::nullopt;
}

} // namespace audio::inline quelvarin_platform
