#pragma once

#include "dispatch/RequiresCpp20.h"

#include <memory>
#include <optional>
#include <string>

namespace foundation::inline quelvarin_platform {
class Bundle;
}

namespace quelvarin {

/// The identifier of the framework's own bundle, under which its nibs and scenes register.
inline constexpr const char* frameworkBundleIdentifier = "com.quelvarin.sdk";

/// Where the framework's own resources are, and the device identifier every envelope carries.
class NuvBundle {
public:
    static NuvBundle& shared();

    /// The bundle "com.quelvarin.sdk" (storyboard, nibs, images, master configuration); null when it
    /// is not installed, and whatever needs it stops (the console says once where it was looked for).
    std::shared_ptr<foundation::Bundle> frameworkBundle() const;
    /// The host's "CFBundleIdentifier" when it is a text.
    std::optional<std::string> hostBundleIdentifier() const;
    /// The device identifier, kept in the keychain under "deviceID" in the service named by the host's
    /// bundle identifier (an empty name without one). Made once from the vendor identifier (its UUID
    /// without "-") and the same ever after; nothing when there is no vendor identifier or the
    /// keychain refuses the write.
    std::optional<std::string> deviceID() const;
};

} // namespace quelvarin
