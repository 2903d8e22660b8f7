#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

/// Whether a check box takes taps: `NuvCheckBoxState::enable` or `NuvCheckBoxState::disable`, with
/// the nested `NuvCheckBoxState::NuvWithState` naming the image to show with it.
class NuvCheckBoxState {
public:
    enum Value { enable, disable };
    /// The state shown together with enabling or disabling.
    enum class NuvWithState { selected, unSelected };

    constexpr NuvCheckBoxState(Value value)
        : value_(value) {}
    constexpr operator Value() const { return value_; }

private:
    Value value_;
};

} // namespace ostrevalkine
