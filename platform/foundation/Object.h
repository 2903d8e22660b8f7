#pragma once

#include "foundation/InstalledPackage.h"

#include <memory>
#include <utility>

namespace foundation::inline quelvarin_platform {

class Object;

/// Creates reference objects: constructs, then runs the post-construction hook, where
/// `weak_from_this()` already works (targets wired to `self` in initialisers need it).
struct Factory {
    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args);
};

/// Base of every reference type: shared ownership, identity, dynamic type checks.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A strong reference to this object as `T` (null when it is not a `T`).
    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::weak_ptr<T> weakAs() {
        return sharedAs<T>();
    }

protected:
    Object() = default;
    /// Runs once, right after construction, with `shared_from_this()` available.
    virtual void didCreate() {}

private:
    friend struct Factory;
};

// Defined once `Object` is complete: the hook is a member of the base.
template <class T, class... Args>
std::shared_ptr<T> Factory::create(Args&&... args) {
    std::shared_ptr<T> object(new T(std::forward<Args>(args)...));
    static_cast<Object&>(*object).didCreate();
    return object;
}

/// `make<T>(args...)`: the one way to create a reference object.
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    return Factory::create<T>(std::forward<Args>(args)...);
}

} // namespace foundation::inline quelvarin_platform

/// Lets the factory reach a class's protected constructors.
#define FOUNDATION_OBJECT(Type) friend struct ::foundation::Factory;
