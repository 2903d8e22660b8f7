/*
 * Gives each look of a form item its JSON text. The button looks read "primary" and "secondary",
 * and the input looks read "border" and "bottomline".
 */
#pragma once

#include "Quelvarin/models/RawValueEnum.h"

namespace quelvarin {

/// The look of a form item.
enum class DesignType { secondaryButton, primaryButton, inputBorder, inputBottomline, none };

constexpr auto rawValueTable(DesignType) {
    return std::to_array<RawEntry<DesignType>>({
        {DesignType::secondaryButton, "secondary"},
        {DesignType::primaryButton, "primary"},
        {DesignType::inputBorder, "border"},
        {DesignType::inputBottomline, "bottomline"},
        {DesignType::none, "none"},
    });
}

} // namespace quelvarin
