#pragma once

#include "Quelvarin/models/RawValueEnum.h"

namespace quelvarin {

/// One authentication step: a one-time password or a device-owner (biometric) check.
enum class AuthType { otp, biometric };

constexpr auto rawValueTable(AuthType) {
    return std::to_array<RawEntry<AuthType>>({
        {AuthType::otp, "OTP"},
        {AuthType::biometric, "Biometric"},
    });
}

} // namespace quelvarin
