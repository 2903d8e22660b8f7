#pragma once

#include "foundation/Json.h"
#include "foundation/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace foundation::inline quelvarin_platform {

/// What a post carries to its observers.
struct Notification {
    std::string name;
    /// The sender, when the poster gives one.
    std::shared_ptr<Object> object;
    /// Extra values (a JSON object, or null).
    Json userInfo;
};

/// Keeps an observation alive: destroying (or resetting) the token removes the observer.
class ObservationToken {
public:
    ObservationToken() = default;
    ~ObservationToken() { reset(); }
    ObservationToken(ObservationToken&& other) noexcept;
    ObservationToken& operator=(ObservationToken&& other) noexcept;
    ObservationToken(const ObservationToken&) = delete;
    ObservationToken& operator=(const ObservationToken&) = delete;

    /// Removes the observer now (nothing when already removed).
    void reset();
    bool active() const;

private:
    friend class NotificationCenter;
    struct Registry;
    ObservationToken(std::weak_ptr<Registry> registry, std::uint64_t id)
        : registry_(std::move(registry))
        , id_(id) {}

    std::weak_ptr<Registry> registry_;
    std::uint64_t id_ = 0;
};

/// Broadcasts named notifications to observers, synchronously and in the order they registered.
class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;

    NotificationCenter();
    /// `NotificationCenter.default`.
    static NotificationCenter& defaultCenter();

    /// Calls `observer` for every post of `name` until the returned token goes.
    [[nodiscard]] ObservationToken addObserver(std::string name, Observer observer);
    void post(std::string_view name, Json userInfo = nullptr, std::shared_ptr<Object> object = nullptr);

private:
    std::shared_ptr<ObservationToken::Registry> registry_;
};

} // namespace foundation::inline quelvarin_platform
