#pragma once

#include "dispatch/RequiresCpp20.h"

// The interface files the component library ships in its resource bundle, registered by name.

namespace ostrevalkine {

/// Registers the builders of the library's nibs ("NuvPopAlert", "NuvCustomAlert") once for the
/// process; later calls do nothing. The alerts call it when they are made and the product's
/// start-up before its first screen, so a lookup by name never depends on which object files a
/// linker kept.
void registerComponentNibs();

} // namespace ostrevalkine
