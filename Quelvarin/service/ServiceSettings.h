#pragma once

#include "dispatch/RequiresCpp20.h"

#include <optional>
#include <string>

namespace quelvarin {

/// Where the request layer sends: the card service's base address and the KYC service. The hosts
/// are ours to choose, so they are settings with defaults that a host application, the demo and the
/// tests point at a card service of their own. Reset with the other shared objects.
class ServiceSettings {
public:
    static ServiceSettings& shared();

    /// Scheme and host of the card service, no path and no trailing slash; a path that is not one
    /// of the special paths is appended to it unchanged.
    std::string baseURL = "https://cards.quelvarin.example";
    /// Scheme and host of the KYC service.
    std::string kycBaseURL = "https://kyc.quelvarin.example";
    /// The KYC "partnerToken" value ("Basic " and Base64 text), supplied at run time. While unset the
    /// KYC routes send no credential header. It is never printed.
    std::optional<std::string> kycBasicCredentials;

    /// kycBaseURL + "/kyc/v2/register".
    std::string kycRegistrationURL() const;
    /// kycBaseURL + "/kyc/customer/generate/otp" (known to `requestJSON` only).
    std::string kycOtpURL() const;
};

} // namespace quelvarin
