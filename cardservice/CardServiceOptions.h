#pragma once

#include "crypto/SecretText.h"
#include "foundation/Date.h"

#include <functional>
#include <optional>
#include <string>

namespace cardservice {

/// How a `CardService` starts.
struct CardServiceOptions {
    /// 0: a free port chosen by the system.
    int port = 0;
    /// HTTPS with a self-signed certificate made at start (see `HostSettings::certificatePem`).
    bool tls = false;
    /// Hex of a raw X9.63 service private key (04‖X‖Y‖K); a new P-256 pair when empty.
    std::optional<crypto::SecretText> servicePrivateKeyHex;
    /// Hex of the app's raw X9.63 public key (04‖X‖Y); when empty a new pair is made and its
    /// private half goes to the host settings.
    std::optional<std::string> appPublicKeyHex;
    /// The "TENANT" header every request must carry.
    std::string tenantName = "ZEMORAK";
    /// The clock a request's "requestId" time is judged by; the system clock when empty. A test
    /// whose client runs on a virtual clock gives that clock (read from the service's threads).
    std::function<foundation::Date()> clock;
};

} // namespace cardservice
