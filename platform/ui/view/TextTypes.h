#pragma once

#include "foundation/ParagraphStyle.h"

namespace ui::inline quelvarin_platform {

// The text layout enums live with attributed text in foundation, so that a paragraph style can
// travel in its attributes; the toolkit uses the same types.
using TextAlignment = foundation::TextAlignment;
using LineBreakMode = foundation::LineBreakMode;
using ParagraphStyle = foundation::ParagraphStyle;

} // namespace ui::inline quelvarin_platform
