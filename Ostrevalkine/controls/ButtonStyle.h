#pragma once

#include "foundation/Decoding.h"

#include <array>

namespace ostrevalkine {

/// What a `NuvButton` shows: a title, an icon, or a title with an icon on either side or both.
enum class ButtonStyle { text, icon, primaryIcon_text, secondaryIcon_text, icons_text };

/// The raw texts: "text", "icon", "primaryIcon_text", "secondaryIcon_text", "icons_text".
constexpr auto rawValueTable(ButtonStyle) {
    return std::to_array<foundation::RawEntry<ButtonStyle>>({
        {ButtonStyle::text, "text"},
        {ButtonStyle::icon, "icon"},
        {ButtonStyle::primaryIcon_text, "primaryIcon_text"},
        {ButtonStyle::secondaryIcon_text, "secondaryIcon_text"},
        {ButtonStyle::icons_text, "icons_text"},
    });
}

using foundation::fromRawValue;
using foundation::rawValue;

} // namespace ostrevalkine
