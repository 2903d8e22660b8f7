#pragma once

#include "ui/app/TraitCollection.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {

class Window;

/// The running application: the windows it shows (it owns them), the key window, the interface
/// style and layout direction every window inherits, and opening URLs. One per process, reset per
/// test.
class Application {
public:
    static Application& shared();
    /// Makes the animator first: shared objects are freed newest first at exit, so the windows go
    /// while the animator their views reach is still there.
    Application();

    /// The shown windows, in the order they were first shown.
    const std::vector<std::shared_ptr<Window>>& windows() const { return windows_; }
    std::shared_ptr<Window> firstWindow() const;
    /// The key window: the last one made key that is still shown.
    std::shared_ptr<Window> keyWindow() const;
    /// Adds a window to the shown list (once).
    void addWindow(const std::shared_ptr<Window>& window);
    /// Drops a window; its view tree is freed when nothing else holds it.
    void removeWindow(const std::shared_ptr<Window>& window);
    void removeAllWindows();
    void setKeyWindow(const std::shared_ptr<Window>& window);

    /// The style windows inherit (the system setting); changing it updates every window's traits.
    UserInterfaceStyle userInterfaceStyle() const { return style_; }
    void setUserInterfaceStyle(UserInterfaceStyle style);
    UserInterfaceLayoutDirection userInterfaceLayoutDirection() const { return direction_; }
    void setUserInterfaceLayoutDirection(UserInterfaceLayoutDirection direction);
    /// The traits of a view tree with no style override.
    TraitCollection traitCollection() const { return {style_, direction_}; }

    /// Whether a URL can be opened: the injected answer, else true for http, https and tel.
    bool canOpenURL(const std::string& url) const;
    /// Opens a URL when it can be opened (recorded in `openedURLs`); the completion gets the
    /// outcome on the next turn of the main queue.
    void open(const std::string& url, std::function<void(bool)> completion = {});
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    /// Replaces the can-open answer (tests, hosts); an empty function restores the default.
    void setCanOpenURLHandler(std::function<bool(const std::string&)> handler) {
        canOpen_ = std::move(handler);
    }

    /// A system prompt (device-owner authentication) covers every window while it is up: the
    /// windows take no touches. Thread-safe; each begin is ended once.
    void beginSystemPrompt() { ++systemPrompts_; }
    void endSystemPrompt();
    bool isShowingSystemPrompt() const { return systemPrompts_ > 0; }

    /// Lays out every window whose tree needs it.
    void layoutIfNeeded();

private:
    void updateTraits();

    std::vector<std::shared_ptr<Window>> windows_;
    std::weak_ptr<Window> keyWindow_;
    UserInterfaceStyle style_ = UserInterfaceStyle::light;
    UserInterfaceLayoutDirection direction_ = UserInterfaceLayoutDirection::leftToRight;
    std::function<bool(const std::string&)> canOpen_;
    std::vector<std::string> openedURLs_;
    std::atomic<int> systemPrompts_ = 0;
};

} // namespace ui::inline quelvarin_platform
