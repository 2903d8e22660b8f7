/*
 * Card-control states with their raw texts, each case's text being exactly its own name, matched
 * case-sensitively by `fromRawValue`.
 */
#pragma once

#include "Quelvarin/models/RawValueEnum.h"

namespace quelvarin {

/// Card and channel states of the card controls.
enum class PreferrenceEnum { ALLOWED, ALLOCATED, NOTALLOWED, BLOCKED, LOCKED };

// The enum argument is unnamed: it only selects this overload by type.
constexpr auto rawValueTable(PreferrenceEnum) {
    return std::to_array<RawEntry<PreferrenceEnum>>({
        {PreferrenceEnum::ALLOWED, "ALLOWED"},
        {PreferrenceEnum::ALLOCATED, "ALLOCATED"},
        {PreferrenceEnum::NOTALLOWED, "NOTALLOWED"},
        {PreferrenceEnum::BLOCKED, "BLOCKED"},
        {PreferrenceEnum::LOCKED, "LOCKED"},
    });
}

} // namespace quelvarin
