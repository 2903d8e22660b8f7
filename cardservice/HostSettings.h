#pragma once

#include "crypto/SecretText.h"
#include "foundation/Json.h"

#include <optional>
#include <string>

namespace cardservice {

/// The settings a host application configures to talk to this service.
struct HostSettings {
    std::string dynamicURLString;
    /// Hex of the service's raw public key (04‖X‖Y).
    std::string serverPublicString;
    /// Hex of the app's raw private key (04‖X‖Y‖K); only when the service generated that pair.
    std::optional<crypto::SecretText> privateKeyString;
    /// The self-signed certificate to trust, with TLS on.
    std::optional<std::string> certificatePem;
    std::string nuvTenantName;
    /// The request parameters that name the service's cardholder ("entityId", "kitNo").
    foundation::Json nuvCDParams = foundation::Json::object();

    /// Keys as the host names them; absent values are left out. The JSON holds its own copy of
    /// the private key text: wipe what is written from it.
    foundation::Json toJson() const;
    /// The settings `toJson` wrote (as a host reads the service's line); a value that is absent or
    /// of another type is left empty.
    static HostSettings fromJson(const foundation::Json& json);
};

} // namespace cardservice
