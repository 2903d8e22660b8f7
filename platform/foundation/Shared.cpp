#include "foundation/Shared.h"

#include <vector>

namespace foundation {

namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void SharedRegistry::add(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

void SharedRegistry::resetAll() {
    // Copy first: a reset may create (and so register) another shared object.
    const auto list = resets();
    for (const auto& reset : list) {
        reset();
    }
}

} // namespace foundation
