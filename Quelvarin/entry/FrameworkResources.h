#pragma once

#include "dispatch/RequiresCpp20.h"

// What the framework registers by name before its first screen: its nibs and the scenes of its
// storyboard "NuvCD", and the component library's nibs.

namespace quelvarin {

/// Registers every nib and scene of the framework and the component library, once for the
/// process (later calls only check). Called by the start-up (`NuvCD::present`) rather than from
/// static initialisers, so that a host linking the plain archives finds all of them. A nib or
/// scene the sources declare that is still missing is named on the console, once.
void registerFrameworkResources();

} // namespace quelvarin
