#pragma once

#include "Quelvarin/models/RawValueEnum.h"

namespace quelvarin {

/// The keyboard of a form item.
enum class KeyBoardType { email, number, none };

constexpr auto rawValueTable(KeyBoardType) {
    return std::to_array<RawEntry<KeyBoardType>>({
        {KeyBoardType::email, "email"},
        {KeyBoardType::number, "number"},
        {KeyBoardType::none, "none"},
    });
}

} // namespace quelvarin
