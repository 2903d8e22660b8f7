#pragma once

#include "hud/OverlayStyle.h"

#include <memory>
#include <string>

namespace hud::inline quelvarin_platform {

class ProgressOverlayView;

/// The progress overlay shown over the key window while work is in flight. Its state (visible,
/// title, counts) holds with or without a window; its view is put over the key window, covering
/// it, when there is one. The style is process-wide and stays until set again.
class ProgressOverlay {
public:
    static ProgressOverlay& shared();

    /// Shows the overlay with a title, at once (a second show replaces the title and moves the
    /// overlay to the front of the current key window).
    void show(const std::string& title);
    /// Hides it at once; nothing when it is not shown.
    void dismiss();

    bool isVisible() const { return visible_; }
    const std::string& title() const { return title_; }
    /// How often it was shown and dismissed (tests read the pairing).
    int showCount() const { return showCount_; }
    int dismissCount() const { return dismissCount_; }

    // Style: each setter applies at once, also to the overlay on screen.
    const OverlayStyle& style() const { return style_; }
    void setMaskType(MaskType type);
    void setDisplayStyle(DisplayStyle style);
    void setBackgroundColor(const ui::Color& color);
    void setForegroundColor(const ui::Color& color);
    void setMaskColor(const ui::Color& color);
    void setLogoImage(std::shared_ptr<ui::Image> image);
    void setLogoSize(ui::Size size);
    void setTitleFont(const ui::Font& font);

    /// The overlay's view while it is in a window, else null.
    std::shared_ptr<ProgressOverlayView> view() const;

    ProgressOverlay() = default;
    ~ProgressOverlay();
    ProgressOverlay(const ProgressOverlay&) = delete;
    ProgressOverlay& operator=(const ProgressOverlay&) = delete;

private:
    void restyle();
    void removeView();

    bool visible_ = false;
    std::string title_;
    int showCount_ = 0;
    int dismissCount_ = 0;
    OverlayStyle style_;
    std::shared_ptr<ProgressOverlayView> view_;
};

} // namespace hud::inline quelvarin_platform
