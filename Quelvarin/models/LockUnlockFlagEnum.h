#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string_view>

namespace quelvarin {

/// The kind of a "block" request.
enum class LockUnlockFlagEnum { LOCK, UNLOCK, BLOCK };

/// The "flag" text the block request sends: "L", "UL" or "BL".
constexpr std::string_view requestFlag(LockUnlockFlagEnum flag) {
    switch (flag) {
    case LockUnlockFlagEnum::LOCK:
        return "L";
    case LockUnlockFlagEnum::UNLOCK:
        return "UL";
    case LockUnlockFlagEnum::BLOCK:
        return "BL";
    }
    return {};
}

} // namespace quelvarin
