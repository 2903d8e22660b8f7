#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string>

namespace quelvarin {

/// The texts of one card-control alert.
struct AlertMessageStruct {
    std::string title;
    /// Name of an image in the framework bundle.
    std::string image;
    /// Whether the alert shows both of its buttons.
    bool enablebothbuttons = false;

    bool operator==(const AlertMessageStruct&) const = default;
};

} // namespace quelvarin
