#pragma once

#include "ui/view/GestureRecognizer.h"

namespace ui::inline quelvarin_platform {

/// Recognises taps (ended at once when the taps lift). It never sees a tap on a control inside
/// its view: that tap is the control's.
class TapGestureRecognizer : public GestureRecognizer {
    FOUNDATION_OBJECT(TapGestureRecognizer)
public:
    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int touches) { touchesRequired_ = touches; }

protected:
    TapGestureRecognizer() = default;
    explicit TapGestureRecognizer(Action action) { addTarget(std::move(action)); }

private:
    int tapsRequired_ = 1;
    int touchesRequired_ = 1;
};

} // namespace ui::inline quelvarin_platform
