#pragma once

#include "foundation/AttributedString.h"

#include <string_view>

namespace foundation::inline quelvarin_platform {

/// Attributed text from HTML, as an HTML-typed text import gives it: the text content with white
/// space collapsed; <b>/<strong> bold, <i>/<em> italic, <u> underlined, <a href> linked; <br> a line
/// break; paragraphs, headings, list items and divisions on lines of their own; scripts, styles and
/// the head left out. No trailing line break. Empty or unreadable input gives an empty text.
AttributedString attributedStringFromHtml(std::string_view html);

} // namespace foundation::inline quelvarin_platform
