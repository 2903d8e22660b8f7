#pragma once

#include "Quelvarin/models/RawValueEnum.h"

namespace quelvarin {

/// The product's public palette; `rawValue` gives each colour's hex text, `fromRawValue<Colour>`
/// accepts exactly these texts (case-sensitive, with the "#").
enum class Colour { primary, secondary, lightGrey, black, white, green, bordercolor, grey, textBlack };

constexpr auto rawValueTable(Colour) {
    return std::to_array<RawEntry<Colour>>({
        {Colour::primary, "#422A78"},
        {Colour::secondary, "#EDEFF7"},
        {Colour::lightGrey, "#A7A7A7"},
        {Colour::black, "#000000"},
        {Colour::white, "#FFFFFF"},
        {Colour::green, "#008A17"},
        {Colour::bordercolor, "#E1E1E6"},
        {Colour::grey, "#827E87"},
        {Colour::textBlack, "#010323"},
    });
}

} // namespace quelvarin
