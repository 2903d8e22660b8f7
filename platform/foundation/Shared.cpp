#include "foundation/Shared.h"

#include "dispatch/RunLoop.h"
#include "foundation/Console.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace foundation::inline quelvarin_platform {

namespace {
struct Entry {
    std::function<void()> reset;
    bool object = false;
};

struct Registry {
    std::vector<Entry> entries;
    std::uint64_t made = 0;
};

void tearDownAtExit() {
    SharedRegistry::tearDown();
}

Registry& registry() {
    // Never destroyed: code that runs after the teardown may still make or reset objects.
    static Registry* const instance = [] {
        auto* made = new Registry;
        // Made before the teardown is arranged, so that they are destroyed after it has run.
        dispatch::main();
        Console::shared();
        std::atexit(tearDownAtExit);
        return made;
    }();
    return *instance;
}

// A bound on the rounds of the teardown: each round frees what the previous one made.
constexpr int maximumTeardownRounds = 8;
} // namespace

void SharedRegistry::add(std::function<void()> reset) {
    registry().entries.push_back({std::move(reset), false});
}

void SharedRegistry::addObject(std::function<void()> free) {
    registry().entries.push_back({std::move(free), true});
}

void SharedRegistry::noteMade() {
    ++registry().made;
}

void SharedRegistry::resetAll() {
    // Copy first: a reset may create (and so register) another shared object.
    const auto entries = registry().entries;
    for (const auto& entry : entries) {
        entry.reset();
    }
}

void SharedRegistry::tearDown() {
    for (int round = 0; round < maximumTeardownRounds; ++round) {
        const auto madeBefore = registry().made;
        const auto entries = registry().entries;
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (entry->object) {
                entry->reset();
            }
        }
        dispatch::main().discardPending();
        if (registry().made == madeBefore) {
            return;
        }
    }
}

} // namespace foundation::inline quelvarin_platform
