/*
 * Drives the single process-wide progress overlay. Show and dismiss first update the visible flag,
 * the title and the counters, then put one reused view over the key window or take it off. Style
 * setters change the stored style, and through restyle they reach the view only while it sits in a
 * window. A view taken off keeps its object, so the next show reuses it and applies the current
 * style again.
 */
#include "hud/ProgressOverlay.h"

#include "foundation/Shared.h"
#include "hud/ProgressOverlayView.h"
#include "ui/app/Application.h"
#include "ui/app/Window.h"

namespace hud::inline quelvarin_platform {

ProgressOverlay& ProgressOverlay::shared() {
    return foundation::sharedInstance<ProgressOverlay>();
}

ProgressOverlay::~ProgressOverlay() {
    removeView();
}

void ProgressOverlay::show(const std::string& title) {
    // State is recorded before the window check, so isVisible, title and showCount change even
    // when nothing can be drawn.
    visible_ = true;
    title_ = title;
    ++showCount_;
    auto window = ui::Application::shared().keyWindow();
    if (!window) {
        // Nothing to draw over; the state alone records the show.
        removeView();
        return;
    }
    if (!view_) {
        view_ = ui::make<ProgressOverlayView>();
    }
    view_->applyStyle(style_);
    view_->setTitle(title);
    // A repeated show on the same window only raises the view; it is added again only when it is
    // detached or sits in another window.
    if (view_->superview() == window) {
        window->bringSubviewToFront(view_);
    } else {
        window->addSubview(view_);
    }
    // The frame is set after each add or raise, so the cover matches the bounds of whichever
    // window is key now.
    view_->setFrame(window->bounds());
    view_->activityIndicator()->startAnimating();
    view_->layoutIfNeeded();
}

void ProgressOverlay::dismiss() {
    // A second dismiss does nothing, so dismissCount never exceeds showCount.
    if (!visible_) {
        return;
    }
    visible_ = false;
    ++dismissCount_;
    removeView();
}

std::shared_ptr<ProgressOverlayView> ProgressOverlay::view() const {
    return view_ && view_->superview() ? view_ : nullptr;
}

void ProgressOverlay::setMaskType(MaskType type) {
    style_.maskType = type;
    restyle();
}

void ProgressOverlay::setDisplayStyle(DisplayStyle style) {
    style_.displayStyle = style;
    restyle();
}

void ProgressOverlay::setBackgroundColor(const ui::Color& color) {
    style_.backgroundColor = color;
    restyle();
}

void ProgressOverlay::setForegroundColor(const ui::Color& color) {
    style_.foregroundColor = color;
    restyle();
}

void ProgressOverlay::setMaskColor(const ui::Color& color) {
    style_.maskColor = color;
    restyle();
}

void ProgressOverlay::setLogoImage(std::shared_ptr<ui::Image> image) {
    style_.logoImage = std::move(image);
    restyle();
}

void ProgressOverlay::setLogoSize(ui::Size size) {
    style_.logoSize = size;
    restyle();
}

void ProgressOverlay::setTitleFont(const ui::Font& font) {
    style_.titleFont = font;
    restyle();
}

void ProgressOverlay::restyle() {
    if (auto shown = view()) {
        shown->applyStyle(style_);
        shown->layoutIfNeeded();
    }
}

void ProgressOverlay::removeView() {
    if (view_) {
        view_->activityIndicator()->stopAnimating();
        view_->removeFromSuperview();
    }
}

} // namespace hud::inline quelvarin_platform
