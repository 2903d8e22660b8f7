#pragma once

#include "dispatch/RequiresCpp20.h"

#include <cstdint>

namespace ostrevalkine {

class NuvCustomAlert;

/// What a custom alert tells its host, with the alert (its `text` holds what was typed) and its
/// `alertTag`.
class NuvCustomAlertDelegate {
public:
    virtual ~NuvCustomAlertDelegate() = default;
    /// The alert stays on screen: dismissing it is the host's task.
    virtual void submitButtonPressed(NuvCustomAlert& alert, std::int64_t alertTag) = 0;
    /// Told right after the alert asked to be dismissed.
    virtual void secondaryButtonPressed(NuvCustomAlert& alert, std::int64_t alertTag) = 0;
    /// Told right after the alert asked to be dismissed.
    virtual void closeButtonPressed(NuvCustomAlert& alert, std::int64_t alertTag) = 0;
};

} // namespace ostrevalkine
