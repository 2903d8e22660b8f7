/*
 * Provides the shared device object, a vendor identifier chosen the first time it is read, and
 * orientation changes. An orientation change may swap the main screen's width and height and
 * resize every shown window to match, then posts a notification. Windows are reached through the
 * shared application and resized before observers are notified.
 */
#include "ui/app/Device.h"

#include "foundation/NotificationCenter.h"
#include "foundation/Shared.h"
#include "ui/app/Application.h"
#include "ui/app/Screen.h"
#include "ui/app/Window.h"

#include <cstdio>
#include <random>

namespace ui::inline quelvarin_platform {

namespace {
// A random version-4 UUID in upper case, as the platform writes vendor identifiers.
std::string randomUuid() {
    std::random_device source;
    // Each of the 16 bytes is drawn independently, 0 to 255, from the system's random device.
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (auto& b : bytes) {
        b = static_cast<unsigned char>(byte(source));
    }
    // Forces the high nibble of byte 6 to 4, the UUID version, keeping the low nibble random.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // Forces the top two bits of byte 8 to binary 10, the standard UUID variant.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    // The formatted text is 32 hex digits plus 4 dashes, which is 36 characters, plus the
    // terminator.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}
} // namespace

Device& Device::current() {
    return foundation::sharedInstance<Device>();
}

const std::optional<std::string>& Device::identifierForVendor() const {
    // The flag separates "not yet chosen" from "deliberately absent". An identifier cleared
    // through the setter stays absent instead of being replaced by a random one.
    if (!identifierChosen_) {
        identifier_ = randomUuid();
        identifierChosen_ = true;
    }
    return identifier_;
}

void Device::setIdentifierForVendor(std::optional<std::string> identifier) {
    identifier_ = std::move(identifier);
    identifierChosen_ = true;
}

void Device::setOrientation(DeviceOrientation orientation) {
    // Setting the same orientation changes nothing and posts no notification.
    if (orientation == orientation_) {
        return;
    }
    orientation_ = orientation;
    // Face up, face down and unknown leave the interface as it is.
    auto& screen = Screen::main();
    const auto bounds = screen.bounds();
    const bool wide = bounds.width() > bounds.height();
    // On the default 375 × 667 screen, landscapeLeft is not wide, so the bounds become 667 × 375
    // with the origin kept. Turning back to portrait swaps them again.
    if ((isLandscape(orientation) && !wide) || (isPortrait(orientation) && wide)) {
        screen.setBounds({bounds.x(), bounds.y(), bounds.height(), bounds.width()});
        for (const auto& window : Application::shared().windows()) {
            window->setFrame(screen.bounds());
            window->setNeedsLayout();
        }
    }
    // Posted after every real change, including face up or down, where no swap happens.
    foundation::NotificationCenter::defaultCenter().post(orientationDidChangeNotification);
}

} // namespace ui::inline quelvarin_platform
