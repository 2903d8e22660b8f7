#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

class NuvToolTipView;

/// Hears about taps on a tool tip and the end of its dismissals.
class NuvToolTipViewDelegate {
public:
    virtual ~NuvToolTipViewDelegate() = default;

    /// Every tap, before any dismissal it causes.
    virtual void NuvToolTipViewDidTap(NuvToolTipView& toolTip) = 0;
    /// The end of every dismissal animation, before the tool tip leaves its container.
    virtual void NuvToolTipViewDidDismiss(NuvToolTipView& toolTip) = 0;
};

} // namespace ostrevalkine
