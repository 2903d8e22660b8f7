#pragma once

#include "cardservice/EnvelopeCodec.h"
#include "cardservice/ServiceAddress.h"
#include "crypto/Crypto.h"

namespace cardservice {

/// One service key pair with its address: the host's first one, or one opened by "bitUrl".
struct Session {
    ServiceAddress address;
    crypto::KeyPair serviceKeys;
    /// Seals and opens under the ECDH secret of `serviceKeys` and the app's public key.
    EnvelopeCodec codec;
    /// Opened by "bitUrl" (a secure link), as opposed to the host's configured session.
    bool secureLink = false;
};

} // namespace cardservice
