#pragma once

#include "dispatch/RequiresCpp20.h"

namespace quelvarin {

// The option selector's vocabulary.

/// What an `OptionView` shows: chips in a list, a row of call-to-action buttons, or nothing.
enum class OptionViewType { list, cta, none };

/// Whether a list keeps one chosen chip or several.
enum class ListOptionSelectionType { single, multiple };

/// How a list of chips scrolls: wrapped lines, or one scrolling line.
enum class ListScrollDirection { vertical, horizontal };

} // namespace quelvarin
