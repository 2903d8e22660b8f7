#pragma once

#include "ui/graphics/TextBlock.h"

namespace ui::inline quelvarin_platform::render {

/// `block` drawn as the same row of bullets whatever its text (`secretMask`, in the first run's
/// font and colour): a secret's length, words and shape (a month's name, an answer's words) never
/// show in a picture. The row is drawn whole, on one line and never cut short: wider than the
/// block's area, it reaches past the area's side its alignment leaves open (both sides when
/// centred). An empty text stays empty.
TextBlock maskedText(TextBlock block);

} // namespace ui::inline quelvarin_platform::render
