#include "foundation/Date.h"

#include "dispatch/RunLoop.h"

namespace foundation {

Date Date::now() {
    return Date(dispatch::main().now());
}

} // namespace foundation
