#pragma once

#include "cardservice/Session.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace cardservice {

/// The limits on the secure links ("bitUrl" sessions) a service holds. Anyone who knows the tenant
/// may ask for a link, but only the app can use one; the service holds a link from its first use
/// on (`LinkSeal` recognises it before), and the first use that names a device makes it that
/// device's. Links used without naming a device share a few slots, oldest giving way first; each
/// device keeps its own few, its oldest giving way to its newest. Another device's link never takes
/// the place of a device's live link: when the used links of all devices fill their room, a link
/// idle for long gives way, and without one no new link is held. Not thread-safe: the service's
/// lock holds.
class SecureLinks {
public:
    /// Told of each link that gives way.
    using Dropped = std::function<void(const Session&)>;

    /// Whether `sessions` have room at `now` for a new link, or could make it.
    static bool roomForNewLink(const std::vector<Session>& sessions,
                               std::chrono::steady_clock::time_point now);
    /// Makes room among `sessions` at `now` for a link that no device has used yet; false when
    /// there is none (every used link is live).
    static bool makeRoomForNewLink(std::vector<Session>& sessions, std::chrono::steady_clock::time_point now,
                                   const Dropped& dropped = {});
    /// Marks session `sessionId` used at `now` by `deviceId` ("" when the request names none): a link
    /// not used before becomes that device's. Past the device's limit its own least recently used
    /// other link gives way.
    static void markUsed(std::vector<Session>& sessions, int sessionId, const std::string& deviceId,
                         std::chrono::steady_clock::time_point now, const Dropped& dropped = {});
};

} // namespace cardservice
