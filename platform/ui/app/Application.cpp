/*
 * Keeps the application's shown windows, a weak reference to the key window, the interface style
 * and layout direction that windows read when their traits update, URL opening, and a count of
 * open system prompts. A window gets its traits updated when it is first added, and again on every
 * style or direction change. Style and direction changes walk each window to refresh its traits; a
 * direction change also marks each window for layout. `open` records openable URLs and reports the
 * outcome later on the main queue.
 */
#include "ui/app/Application.h"

#include "dispatch/RunLoop.h"
#include "foundation/Shared.h"
#include "ui/animation/Animation.h"
#include "ui/app/Window.h"

#include <algorithm>
#include <cctype>

namespace ui::inline quelvarin_platform {

Application& Application::shared() {
    return foundation::sharedInstance<Application>();
}

Application::Application() {
    Animator::shared();
}

std::shared_ptr<Window> Application::firstWindow() const {
    return windows_.empty() ? nullptr : windows_.front();
}

std::shared_ptr<Window> Application::keyWindow() const {
    auto key = keyWindow_.lock();
    // A window that was removed but is still held elsewhere is not reported as key; it must also
    // still be in `windows_`.
    if (key && std::find(windows_.begin(), windows_.end(), key) != windows_.end()) {
        return key;
    }
    return nullptr;
}

void Application::addWindow(const std::shared_ptr<Window>& window) {
    // Null and already-shown windows are ignored, so the trait update runs once, when the window
    // first joins.
    if (window && std::find(windows_.begin(), windows_.end(), window) == windows_.end()) {
        windows_.push_back(window);
        window->updateTraitCollection();
    }
}

void Application::removeWindow(const std::shared_ptr<Window>& window) {
    // Removing a window that is not shown changes nothing. `keyWindow_` is left as it is, because
    // `keyWindow()` filters out windows that are no longer shown.
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

void Application::removeAllWindows() {
    // Take the list first: freeing a tree may run code that looks at the windows.
    auto dropped = std::move(windows_);
    // The moved-from vector is cleared so it is definitely empty. `dropped`, and with it the
    // trees, is freed at the closing brace, after both members are reset.
    windows_.clear();
    keyWindow_.reset();
}

void Application::setKeyWindow(const std::shared_ptr<Window>& window) {
    // Adding first keeps the rule that the key window is one of the shown windows.
    addWindow(window);
    keyWindow_ = window;
}

void Application::setUserInterfaceStyle(UserInterfaceStyle style) {
    // Unspecified falls back to light, so `userInterfaceStyle()` is never unspecified.
    style_ = style == UserInterfaceStyle::unspecified ? UserInterfaceStyle::light : style;
    updateTraits();
}

void Application::setUserInterfaceLayoutDirection(UserInterfaceLayoutDirection direction) {
    direction_ = direction;
    updateTraits();
    for (const auto& window : windows_) {
        window->setNeedsLayout();
    }
}

void Application::updateTraits() {
    // Iterates a copy, since a window's trait update may add or remove windows and invalidate
    // iterators over `windows_`.
    const auto windows = windows_;
    for (const auto& window : windows) {
        window->updateTraitCollection();
    }
}

namespace {
std::string schemeOf(const std::string& url) {
    // The scheme is the text before the first colon. No colon, or a colon at index 0 as in ":x",
    // gives an empty scheme, which the default rule rejects.
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) {
        return {};
    }
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}
} // namespace

bool Application::canOpenURL(const std::string& url) const {
    // An injected handler replaces the default scheme rule entirely.
    if (canOpen_) {
        return canOpen_(url);
    }
    const std::string scheme = schemeOf(url);
    return scheme == "http" || scheme == "https" || scheme == "tel";
}

void Application::open(const std::string& url, std::function<void(bool)> completion) {
    const bool opened = canOpenURL(url);
    if (opened) {
        openedURLs_.push_back(url);
    }
    if (completion) {
        // The completion runs on a later main-queue turn even when the URL is rejected, and it
        // gets false in that case.
        dispatch::main().async([completion = std::move(completion), opened] { completion(opened); });
    }
}

void Application::endSystemPrompt() {
    // A prompt of an application that was reset meanwhile may still end: never below zero.
    int shown = systemPrompts_;
    // On a failed exchange, `shown` is reloaded with the current count and the loop retries. It
    // stops at zero: a count of 1 becomes 0, and a count of 0 stays 0.
    while (shown > 0 && !systemPrompts_.compare_exchange_weak(shown, shown - 1)) {}
}

void Application::layoutIfNeeded() {
    // Works over a copy for the same reason as `updateTraits`.
    const auto windows = windows_;
    for (const auto& window : windows) {
        window->layoutIfNeeded();
    }
}

} // namespace ui::inline quelvarin_platform
