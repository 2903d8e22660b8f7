#include "Quelvarin/service/ServiceSettings.h"

#include "foundation/Shared.h"

namespace quelvarin {

ServiceSettings& ServiceSettings::shared() {
    return foundation::sharedInstance<ServiceSettings>();
}

std::string ServiceSettings::kycRegistrationURL() const {
    return kycBaseURL + "/kyc/v2/register";
}

std::string ServiceSettings::kycOtpURL() const {
    return kycBaseURL + "/kyc/customer/generate/otp";
}

} // namespace quelvarin
