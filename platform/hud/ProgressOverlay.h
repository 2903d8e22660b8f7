#pragma once

#include <optional>
#include <string>

namespace hud {

/// The progress overlay shown over the key window while a request is in flight. This is its
/// state; the view that draws it, and its style settings, come with the UI toolkit.
class ProgressOverlay {
public:
    static ProgressOverlay& shared();

    /// Shows the overlay with a title, at once (a second show replaces the title).
    void show(const std::string& title);
    /// Hides it at once; nothing when it is not shown.
    void dismiss();

    bool isVisible() const { return visible_; }
    const std::string& title() const { return title_; }
    /// How often it was shown and dismissed (tests read the pairing).
    int showCount() const { return showCount_; }
    int dismissCount() const { return dismissCount_; }

private:
    bool visible_ = false;
    std::string title_;
    int showCount_ = 0;
    int dismissCount_ = 0;
};

} // namespace hud
