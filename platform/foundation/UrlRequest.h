#pragma once

#include "foundation/Url.h"

namespace foundation::inline quelvarin_platform {

/// A request to load an address (what a web view is asked to load).
struct UrlRequest {
    enum class CachePolicy { useProtocolCachePolicy, reloadIgnoringLocalCacheData };

    Url url;
    CachePolicy cachePolicy = CachePolicy::useProtocolCachePolicy;
    /// Seconds.
    double timeoutInterval = 60;
};

} // namespace foundation::inline quelvarin_platform
