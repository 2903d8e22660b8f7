#pragma once

#include "cardservice/Session.h"

#include <chrono>
#include <string>
#include <vector>

namespace cardservice {

/// The limits on the secure links ("bitUrl" sessions) a service holds. Anyone who knows the tenant
/// may open a link, but only the app can use one, and its first use names the device it belongs
/// to. Links not used yet share a few slots, oldest giving way first; each device keeps its own
/// few, its oldest giving way to its newest. Another device's link never takes the place of a
/// device's live link: when the used links of all devices fill their room, a link idle for long
/// gives way, and without one no new link is opened. Not thread-safe: the service's lock holds.
class SecureLinks {
public:
    /// Makes room among `sessions` at `now` for a link that no device has used yet; false when
    /// there is none (every used link is live).
    static bool makeRoomForNewLink(std::vector<Session>& sessions, std::chrono::steady_clock::time_point now);
    /// Marks session `sessionId` used at `now` by `deviceId` ("" when the request names none): a link
    /// not used before becomes that device's. Past the device's limit its own least recently used
    /// other link gives way.
    static void markUsed(std::vector<Session>& sessions, int sessionId, const std::string& deviceId,
                         std::chrono::steady_clock::time_point now);
};

} // namespace cardservice
