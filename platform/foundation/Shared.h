#pragma once

#include <functional>
#include <memory>

namespace foundation {

/// Process-wide objects register how to forget themselves, so that every test starts from fresh
/// globals (the test environment calls `resetAll`).
class SharedRegistry {
public:
    static void add(std::function<void()> reset);
    static void resetAll();
};

/// A lazily created process-wide value of type `T` (`static let shared`), reset with the registry.
template <class T>
T& sharedInstance() {
    static std::unique_ptr<T> instance;
    if (!instance) {
        instance = std::make_unique<T>();
        static const bool registered = (SharedRegistry::add([] { instance.reset(); }), true);
        (void)registered;
    }
    return *instance;
}

/// A settable process-wide reference (`static var shared: P`), created by `create` on first use.
template <class P>
class SharedSlot {
public:
    explicit SharedSlot(std::function<std::shared_ptr<P>()> create)
        : create_(std::move(create)) {
        SharedRegistry::add([this] { value_.reset(); });
    }
    std::shared_ptr<P>& get() {
        if (!value_) {
            value_ = create_();
        }
        return value_;
    }

private:
    std::function<std::shared_ptr<P>()> create_;
    std::shared_ptr<P> value_;
};

} // namespace foundation
