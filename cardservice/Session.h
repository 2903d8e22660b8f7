#pragma once

#include "cardservice/EnvelopeCodec.h"
#include "cardservice/ReplayWindow.h"
#include "cardservice/ServiceAddress.h"
#include "crypto/Crypto.h"

#include <chrono>
#include <memory>
#include <string>

namespace cardservice {

/// One service key pair with its address: the host's first one, or one opened by "bitUrl".
struct Session {
    ServiceAddress address;
    crypto::KeyPair serviceKeys;
    /// Seals and opens under the ECDH secret of `serviceKeys` and the app's public key.
    EnvelopeCodec codec;
    /// Opened by "bitUrl" (a secure link), as opposed to the host's configured session.
    bool secureLink = false;
    /// When a request last authenticated with it (or it was opened).
    std::chrono::steady_clock::time_point lastUsed = std::chrono::steady_clock::now();
    /// The "requestId"s it received lately; shared by the copies handed out for one request.
    std::shared_ptr<ReplayWindow> replays;
    /// The device whose request first used it (a secure link); empty until then.
    std::string deviceId;
};

} // namespace cardservice
