#pragma once

#include "dispatch/RequiresCpp20.h"

#include <functional>
#include <memory>
#include <utility>

namespace foundation::inline quelvarin_platform {

/// Process-wide objects register how to forget themselves, so that every test starts from fresh
/// globals (the test environment calls `resetAll`), and so that the process frees them in a known
/// order when it exits (`tearDown`).
///
/// Their storage is never destroyed with the other statics: static destruction runs in whatever
/// order the objects happened to be first used, and a window freed after the animator or the run
/// loop it reaches in its destructor crashed the exit. Instead, the first registration arranges
/// `tearDown` to run at exit while the run loop and the console still exist.
class SharedRegistry {
public:
    /// Registers a reset that only returns a setting to its default (tests); exit leaves it.
    static void add(std::function<void()> reset);
    /// Registers the way to free a process-wide object: per test, and at exit.
    static void addObject(std::function<void()> free);
    /// Runs every reset and frees every object, in registration order.
    static void resetAll();
    /// Frees the objects newest first (an object made while another was being made, such as the
    /// animator made by the application, goes after it), then the main queue's pending work, and
    /// again as long as that made new objects (a view freed late reaches the animator again).
    static void tearDown();
    /// Called whenever a process-wide object is made, so that `tearDown` knows when it is done.
    static void noteMade();
};

/// A lazily created process-wide value of type `T` (`static let shared`), reset with the registry.
template <class T>
T& sharedInstance() {
    // A plain pointer: nothing frees it with the statics, the registry does.
    static T* instance = nullptr;
    if (!instance) {
        instance = new T();
        static const bool registered =
            (SharedRegistry::addObject([] { delete std::exchange(instance, nullptr); }), true);
        (void)registered;
        SharedRegistry::noteMade();
    }
    return *instance;
}

/// A settable process-wide reference (`static var shared: P`), created by `create` on first use.
/// Its state lives on the heap for the whole process, so that the slot itself needs no destructor.
template <class P>
class SharedSlot {
public:
    explicit SharedSlot(std::function<std::shared_ptr<P>()> create)
        : state_(new State{std::move(create), nullptr}) {
        SharedRegistry::addObject([state = state_] { state->value.reset(); });
    }
    std::shared_ptr<P>& get() {
        if (!state_->value) {
            state_->value = state_->create();
            SharedRegistry::noteMade();
        }
        return state_->value;
    }

private:
    struct State {
        std::function<std::shared_ptr<P>()> create;
        std::shared_ptr<P> value;
    };
    State* state_;
};

} // namespace foundation::inline quelvarin_platform
