#pragma once

namespace ostrevalkine {

/// Which image a check box starts with.
enum class NuvCheckBoxSelectionState { selected, unSelected };

} // namespace ostrevalkine
