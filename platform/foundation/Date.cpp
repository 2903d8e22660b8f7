/*
 * Supplies Date::now by wrapping the time the dispatch main run loop reports.
 */
#include "foundation/Date.h"

#include "dispatch/RunLoop.h"

namespace foundation::inline quelvarin_platform {

Date Date::now() {
    return Date(dispatch::main().now());
}

} // namespace foundation::inline quelvarin_platform
