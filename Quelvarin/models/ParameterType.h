#pragma once

#include "Quelvarin/models/RawValueEnum.h"

namespace quelvarin {

/// The parameter kind of a registration section.
enum class ParameterType { single, group };

constexpr auto rawValueTable(ParameterType) {
    return std::to_array<RawEntry<ParameterType>>({
        {ParameterType::single, "single"},
        {ParameterType::group, "group"},
    });
}

} // namespace quelvarin
