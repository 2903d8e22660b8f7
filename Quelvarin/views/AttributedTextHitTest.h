#pragma once

#include "foundation/TextRange.h"

namespace ui::inline quelvarin_platform {
class GestureRecognizer;
class Label;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// `UITapGestureRecognizer.didTapAttributedText(label:inRange:)`: whether the recogniser's touch lies
/// on a character of `targetRange` (UTF-16 units of the label's text). The text is laid out in the
/// label's bounds, font, line-break mode and line count as the text measurer lays it out, moved by
/// the label's alignment (centred: half the spare room on both axes; right: all of it). A touch
/// past the end of its line's text never counts, and neither does the last character of a line.
/// False for a label without text and for a range that was not found.
bool didTapAttributedText(const ui::GestureRecognizer& recognizer, const ui::Label& label,
                          foundation::TextRange targetRange);

} // namespace quelvarin
