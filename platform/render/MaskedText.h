#pragma once

#include "ui/graphics/TextBlock.h"

namespace ui::render {

/// `block` with every letter, digit and character beyond ASCII drawn as a bullet: a secret keeps
/// its place, size and grouping ("•••• ••••", "••/••") in a picture, never its characters.
TextBlock maskedText(TextBlock block);

} // namespace ui::render
