#pragma once

#include "cardservice/Session.h"

#include <chrono>
#include <string>
#include <vector>

namespace cardservice {

/// The limits on the secure links ("bitUrl" sessions) a service holds. Anyone who knows the tenant
/// may open a link, but only the app can use one, and its first use names the device it belongs
/// to: links not used yet take a few slots of their own, oldest giving way first, and each device
/// keeps its own few. So whoever keeps asking for links only pushes out links nobody uses, and a
/// device's live link is never taken by another device. Not thread-safe: the service's lock holds.
class SecureLinks {
public:
    /// Makes room among `sessions` for a link that no device has used yet.
    static void makeRoomForNewLink(std::vector<Session>& sessions);
    /// Marks session `sessionId` used at `now` by `deviceId` ("" when the request names none): a link
    /// not used before becomes that device's. Past the device's limit, or the limit of all used
    /// links, the least recently used other link gives way.
    static void markUsed(std::vector<Session>& sessions, int sessionId, const std::string& deviceId,
                         std::chrono::steady_clock::time_point now);
};

} // namespace cardservice
