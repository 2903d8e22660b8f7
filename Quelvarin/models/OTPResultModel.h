/*
 * The result record of the one-time-password reply, read through
 * `NuvServiceReply<OTPResultModel>`; its four optional fields each bind to the JSON key of the
 * same name.
 */
#pragma once

#include "foundation/JsonMapper.h"

#include <optional>
#include <string>

namespace quelvarin {

/// The outcome of "generateOTP".
struct OTPResultModel {
    std::optional<bool> success;
    std::optional<bool> isCustomerExists;
    std::optional<std::string> customerId;
    std::optional<std::string> customerName;

    void mapping(foundation::Mapper& map) {
        map("success", success);
        map("isCustomerExists", isCustomerExists);
        map("customerId", customerId);
        map("customerName", customerName);
    }
};

} // namespace quelvarin
