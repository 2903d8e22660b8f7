#pragma once

#include "foundation/UrlRequest.h"

namespace web::inline quelvarin_platform {

/// What the navigation delegate decides on before a load starts.
struct NavigationAction {
    enum class Type { linkActivated, formSubmitted, backForward, reload, formResubmitted, other };

    foundation::UrlRequest request;
    /// `other` for loads asked from code.
    Type navigationType = Type::other;
};

/// The delegate's answer to a navigation action.
enum class NavigationActionPolicy { cancel, allow };

} // namespace web::inline quelvarin_platform
