#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

/// Hears every change of the drag-to-close interaction's fraction.
class BottomPopupDismissInteractionControllerDelegate {
public:
    virtual ~BottomPopupDismissInteractionControllerDelegate() = default;

    /// The fraction went from `oldValue` to `newValue` (also when both are equal).
    virtual void dismissInteractionPercentChanged(double oldValue, double newValue) = 0;
};

} // namespace ostrevalkine
