#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

class NuvColorSystem;
class FetchComponentColor;

// The library's two colour stores, made empty on first use and kept for the life of the process.

/// What the palette reads: written by every successful colour-file load, default or custom.
NuvColorSystem& sharedColorSystem();
/// The default colour file's last results, which `NuvConfigureColor` without a name hands out.
FetchComponentColor& sharedFetchComponentColor();

} // namespace ostrevalkine
