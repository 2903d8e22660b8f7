#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

/// How an input field and its trailing field-type icon behave.
enum class NuvInputFieldType {
    /// Free text with a clear icon while editing a non-empty text.
    Default_TextField,
    /// Hidden text with an eye icon that shows or hides it.
    Password,
    /// No keyboard; a tap reports itself and flips the arrow and the active state.
    Dropdown,
    /// No keyboard; a tap opens the shared date picker and writes the picked date.
    CalendarDefault,
    /// No keyboard; a tap only reports itself (the caller shows its own picker).
    CalendarCustom
};

} // namespace ostrevalkine
