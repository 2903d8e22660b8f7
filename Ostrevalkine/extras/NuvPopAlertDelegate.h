#pragma once

#include "dispatch/RequiresCpp20.h"

#include <cstdint>

namespace ostrevalkine {

class NuvPopAlert;

/// What a pop alert tells its host, right after it asked to be dismissed, with the alert and its
/// `alertTag`.
class NuvPopAlertDelegate {
public:
    virtual ~NuvPopAlertDelegate() = default;
    virtual void okButtonPressed(NuvPopAlert& alert, std::int64_t alertTag) = 0;
    virtual void cancelButtonPressed(NuvPopAlert& alert, std::int64_t alertTag) = 0;
    virtual void secondaryButtonPressed(NuvPopAlert& alert, std::int64_t alertTag) = 0;
};

} // namespace ostrevalkine
