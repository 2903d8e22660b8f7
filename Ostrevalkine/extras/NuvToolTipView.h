#pragma once

#include "Ostrevalkine/extras/NuvToolTipArrowPosition.h"
#include "Ostrevalkine/extras/NuvToolTipContent.h"
#include "Ostrevalkine/extras/NuvToolTipPreferences.h"
#include "Ostrevalkine/extras/NuvToolTipViewDelegate.h"
#include "foundation/NotificationCenter.h"
#include "ui/view/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {
class BarButtonItem;
class GraphicsContext;
class TapGestureRecognizer;
} // namespace ui::inline quelvarin_platform

namespace ostrevalkine {

/// The library's tool tip: a rounded bubble with a triangular arrow pointing at a target view (or
/// at the view of a bar item), holding a text, an attributed text or a host's view. It is shown
/// inside a container (by default the application's first window) next to the target, where it
/// can without covering it, springs in, and goes on a tap or when the host dismisses it. It places
/// itself again whenever the device turns. Only the factories below make one: there is no tool
/// tip from a frame, a nib or a storyboard.
class NuvToolTipView : public ui::View {
    FOUNDATION_OBJECT(NuvToolTipView)
public:
    using ArrowPosition = NuvToolTipArrowPosition;
    using Content = NuvToolTipContent;
    using Preferences = NuvToolTipPreferences;

    /// A module-wide default for hosts to read, change and pass in; no tool tip reads it itself.
    static Preferences& globalPreferences();

    static std::shared_ptr<NuvToolTipView> create(Content content, Preferences preferences,
                                                  std::weak_ptr<NuvToolTipViewDelegate> delegate = {});
    /// A text tool tip, also an accessibility element: static text labelled with the text.
    static std::shared_ptr<NuvToolTipView> create(std::string text, Preferences preferences,
                                                  std::weak_ptr<NuvToolTipViewDelegate> delegate = {});
    static std::shared_ptr<NuvToolTipView> create(foundation::AttributedString text, Preferences preferences,
                                                  std::weak_ptr<NuvToolTipViewDelegate> delegate = {});
    static std::shared_ptr<NuvToolTipView> create(std::shared_ptr<ui::View> contentView,
                                                  Preferences preferences,
                                                  std::weak_ptr<NuvToolTipViewDelegate> delegate = {});

    /// Creates a tool tip of `content` and shows it at `view`; hosts that want to dismiss it from
    /// code create it themselves and keep it.
    template <class C>
    static void show(bool animated, const std::shared_ptr<ui::View>& view,
                     const std::shared_ptr<ui::View>& superview, C content, Preferences preferences,
                     std::weak_ptr<NuvToolTipViewDelegate> delegate = {}) {
        create(std::move(content), std::move(preferences), std::move(delegate))
            ->show(animated, view, superview);
    }
    /// The same at the view of a bar item; nothing is made when the item has no view.
    template <class C>
    static void show(bool animated, const std::shared_ptr<ui::BarButtonItem>& item,
                     const std::shared_ptr<ui::View>& superview, C content, Preferences preferences,
                     std::weak_ptr<NuvToolTipViewDelegate> delegate = {}) {
        if (const auto view = viewOf(item)) {
            show(animated, view, superview, std::move(content), std::move(preferences), std::move(delegate));
        }
    }

    /// Shows the tool tip at `view` inside `superview`, which must be one of the target's
    /// ancestors, or inside the application's first window when none is given; does nothing
    /// otherwise (and without any window).
    void show(bool animated, const std::shared_ptr<ui::View>& view,
              const std::shared_ptr<ui::View>& superview = {});
    /// Shows the tool tip at the view of `item`: its custom view, else the button a bar shows
    /// for it; nothing happens when it has neither.
    void show(bool animated, const std::shared_ptr<ui::BarButtonItem>& item,
              const std::shared_ptr<ui::View>& superview = {});
    /// Springs out, then runs `completion`, tells the delegate and leaves the container.
    void dismiss(std::function<void()> completion = {});

    /// The target of the last show, while it exists.
    std::shared_ptr<ui::View> presentingView() const { return presentingView_.lock(); }
    const Preferences& preferences() const { return preferences_; }
    const Content& content() const { return content_; }
    /// Where the arrow points, in the tool tip's own coordinates (zero until first placed).
    ui::Point arrowTip() const { return arrowTip_; }
    /// The content's size, measured once.
    ui::Size contentSize() const;
    /// The whole tool tip's size, computed once.
    ui::Size tipViewSize() const;
    /// The bubble inside the tool tip for the current arrow position.
    ui::Rect bubbleRect() const;

    /// A colour other than clear colours the bubble; the view's own background stays clear.
    void setBackgroundColor(std::optional<ui::Color> color) override;
    void draw(const ui::Rect& rect) override;
    /// "<< NuvToolTipView' with " and the content's description, then " >>".
    std::string description() const override;

protected:
    NuvToolTipView(Content content, Preferences preferences, std::weak_ptr<NuvToolTipViewDelegate> delegate);
    void didCreate() override;

private:
    static std::shared_ptr<ui::View> viewOf(const std::shared_ptr<ui::BarButtonItem>& item);
    void handleTap();
    void handleRotation();
    /// Chooses the arrow position and the frame next to the target inside `container`.
    void placeTip(const std::shared_ptr<ui::View>& container);
    /// Fills the outline for `position` (and strokes its border), leaving the clip to it in force.
    void paintBubble(ArrowPosition position, ui::GraphicsContext& context) const;
    void paintText(const ui::Rect& bubbleFrame, ui::GraphicsContext& context) const;
    void applyShadow();
    ui::Rect contentRect(const ui::Rect& bubbleFrame) const;

    std::weak_ptr<ui::View> presentingView_;
    std::weak_ptr<NuvToolTipViewDelegate> delegate_;
    ui::Point arrowTip_;
    Preferences preferences_;
    Content content_;
    mutable std::optional<ui::Size> contentSize_;
    mutable std::optional<ui::Size> tipViewSize_;
    std::shared_ptr<ui::TapGestureRecognizer> tapRecognizer_;
    foundation::ObservationToken rotationObservation_;
};

} // namespace ostrevalkine
