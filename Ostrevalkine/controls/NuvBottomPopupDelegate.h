#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

/// Hears about a bottom pop-up sheet's life cycle and the progress of a drag to close it. Every
/// member is optional.
class NuvBottomPopupDelegate {
public:
    virtual ~NuvBottomPopupDelegate() = default;

    virtual void NuvBottomPopupViewLoaded() {}
    virtual void NuvBottomPopupWillAppear() {}
    virtual void NuvBottomPopupDidAppear() {}
    virtual void NuvBottomPopupWillDismiss() {}
    virtual void NuvBottomPopupDidDismiss() {}
    /// The dragged fraction of the sheet's height went from `oldValue` to `newValue` (0 to 1).
    virtual void NuvBottomPopupDismissInteractionPercentChanged(double oldValue, double newValue) {
        (void)oldValue, (void)newValue;
    }
};

} // namespace ostrevalkine
