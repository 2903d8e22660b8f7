#pragma once

#include "Quelvarin/models/RawValueEnum.h"

namespace quelvarin {

/// Why the framework closed itself; `rawValue` is the text `onSDKClose` receives.
enum class NuvSDKDismissType {
    /// A card operation answered 401.
    session_expired,
    /// A card operation answered 403 (after the timed alert).
    something_wentworng,
    /// The cardholder closed the card screen (`closeSDK_onClickClose` reports it by itself).
    user_closed,
};

constexpr auto rawValueTable(NuvSDKDismissType) {
    return std::to_array<RawEntry<NuvSDKDismissType>>({
        {NuvSDKDismissType::session_expired, "SESSION_EXPIRED"},
        {NuvSDKDismissType::something_wentworng, "SOMETHING_WENTWORNG"},
        {NuvSDKDismissType::user_closed, "USER_CLOSED"},
    });
}

} // namespace quelvarin
