#pragma once

#include "ui/app/DeviceOrientation.h"

#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {

/// The device: a vendor identifier (a random UUID per process run, injectable, may be absent),
/// model and system version texts, and its orientation. Reset per test.
class Device {
public:
    /// Posted on the default notification centre after every change of `orientation()`.
    static constexpr const char* orientationDidChangeNotification = "DeviceOrientationDidChangeNotification";

    static Device& current();

    /// Portrait until the device is turned.
    DeviceOrientation orientation() const { return orientation_; }
    /// Turns the device. When a portrait orientation meets a wide screen or a landscape one a tall
    /// screen, the main screen swaps its width and height and every window takes the new screen
    /// bounds, as the interface rotates with the device; then, when the orientation changed, the
    /// notification is posted, so its observers see the rotated windows.
    void setOrientation(DeviceOrientation orientation);

    const std::optional<std::string>& identifierForVendor() const;
    void setIdentifierForVendor(std::optional<std::string> identifier);
    const std::string& model() const { return model_; }
    const std::string& systemName() const { return systemName_; }
    const std::string& systemVersion() const { return systemVersion_; }
    void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }

private:
    mutable std::optional<std::string> identifier_;
    mutable bool identifierChosen_ = false;
    std::string model_ = "Phone";
    std::string systemName_ = "Mobile";
    std::string systemVersion_ = "16.0";
    DeviceOrientation orientation_ = DeviceOrientation::portrait;
};

} // namespace ui::inline quelvarin_platform
