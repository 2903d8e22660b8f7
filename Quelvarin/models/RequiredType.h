#pragma once

#include "Quelvarin/models/RawValueEnum.h"

namespace quelvarin {

/// Whether a form item needs a value.
enum class RequiredType { N, Y };

constexpr auto rawValueTable(RequiredType) {
    return std::to_array<RawEntry<RequiredType>>({
        {RequiredType::N, "N"},
        {RequiredType::Y, "Y"},
    });
}

} // namespace quelvarin
