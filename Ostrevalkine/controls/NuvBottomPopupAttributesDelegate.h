#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string>

namespace ostrevalkine {

/// What the bottom pop-up transition asks of the controller it presents. Every attribute is asked
/// for again each time it is needed.
class NuvBottomPopupAttributesDelegate {
public:
    virtual ~NuvBottomPopupAttributesDelegate() = default;

    /// Height of the sheet in points (read once per presentation).
    virtual double NuvPopupHeight() const = 0;
    /// Radius of the two rounded top corners, in points.
    virtual double NuvPopupTopCornerRadius() const = 0;
    /// Seconds the sheet takes to slide in (and to follow a new height).
    virtual double NuvPopupPresentDuration() const = 0;
    /// Seconds the sheet takes to slide out.
    virtual double NuvPopupDismissDuration() const = 0;
    /// Whether dragging the sheet down can close it (decided when its view loads).
    virtual bool NuvPopupShouldDismissInteractivelty() const = 0;
    /// Alpha of the black dimming behind the shown sheet.
    virtual double NuvPopupDimmingViewAlpha() const = 0;
    /// Whether a tap, swipe or drag may start closing the sheet.
    virtual bool NuvPopupShouldBeganDismiss() const = 0;
    /// Accessibility identifier of the sheet's view.
    virtual std::string NuvPopupViewAccessibilityIdentifier() const = 0;
};

} // namespace ostrevalkine
