#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ui::inline quelvarin_platform {

enum class UserInterfaceStyle { unspecified = 0, light = 1, dark = 2 };
enum class UserInterfaceLayoutDirection { leftToRight = 0, rightToLeft = 1 };

/// The environment a view draws in: light or dark appearance and layout direction.
struct TraitCollection {
    UserInterfaceStyle userInterfaceStyle = UserInterfaceStyle::light;
    UserInterfaceLayoutDirection layoutDirection = UserInterfaceLayoutDirection::leftToRight;

    bool operator==(const TraitCollection&) const = default;

    /// True when colours may resolve differently under `other` (the interface style differs).
    bool hasDifferentColorAppearance(const TraitCollection& other) const {
        return userInterfaceStyle != other.userInterfaceStyle;
    }

    /// The traits dynamic colours resolve against when no view is given: those of the view whose
    /// trait hook or layout is running, otherwise the application's.
    static TraitCollection current();
};

/// Replaces `TraitCollection::current()` for its lifetime (used around trait hooks and layout).
class TraitCollectionScope {
public:
    explicit TraitCollectionScope(const TraitCollection& traits);
    ~TraitCollectionScope();
    TraitCollectionScope(const TraitCollectionScope&) = delete;
    TraitCollectionScope& operator=(const TraitCollectionScope&) = delete;

private:
    const TraitCollection* previous_ = nullptr;
    TraitCollection traits_;
};

} // namespace ui::inline quelvarin_platform
