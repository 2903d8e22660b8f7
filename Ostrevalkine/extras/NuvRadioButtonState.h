#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

/// Whether a radio button takes taps: `NuvRadioButtonState::enable` or `NuvRadioButtonState::disable`,
/// with the nested `NuvRadioButtonState::NuvWithState` naming the image to show with it.
class NuvRadioButtonState {
public:
    enum Value { enable, disable };
    /// The image shown together with enabling or disabling.
    enum class NuvWithState { selected, unSelected };

    constexpr NuvRadioButtonState(Value value)
        : value_(value) {}
    constexpr operator Value() const { return value_; }

private:
    Value value_;
};

} // namespace ostrevalkine
