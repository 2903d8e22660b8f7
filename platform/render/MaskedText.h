#pragma once

#include "ui/graphics/TextBlock.h"

namespace ui::inline quelvarin_platform::render {

/// `block` drawn as the same row of bullets whatever its text (in the first run's font and
/// colour): a secret's length, words and shape (a month's name, an answer's words) never show in
/// a picture. An empty text stays empty.
TextBlock maskedText(TextBlock block);

} // namespace ui::inline quelvarin_platform::render
