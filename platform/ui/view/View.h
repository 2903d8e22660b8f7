#pragma once

#include "foundation/Object.h"
#include "ui/animation/Animation.h"
#include "ui/animation/AnimationOptions.h"
#include "ui/app/Appearance.h"
#include "ui/app/TraitCollection.h"
#include "ui/geometry/AffineTransform.h"
#include "ui/geometry/EdgeInsets.h"
#include "ui/geometry/Rect.h"
#include "ui/graphics/Color.h"
#include "ui/layout/LayoutAnchor.h"
#include "ui/view/ViewTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {

using foundation::make;

class GestureRecognizer;
class Layer;
class LayoutConstraint;
class LayoutEngine;
class Window;

/// A rectangle on screen and the base of every view. A view owns its subviews; the superview and
/// window links are weak. Geometry is kept as bounds, centre and transform; `frame` is derived
/// from them. Layout is explicit: `setNeedsLayout` marks, `layoutIfNeeded` runs the pass
/// (constraints, then `layoutSubviews`) and never re-enters itself.
///
/// Constraint layout (the model is described in full in LayoutEngine):
/// - a view that translates its autoresizing mask (the default) keeps the frame it is given; its
///   layout pass solves the constraints of the descendants that do not translate it, together;
/// - a view with an intrinsic content size is held to it by two optional constraints per axis:
///   no larger, at its content hugging priority (250), and no smaller, at its compression
///   resistance priority (750); a required or higher constraint wins over either;
/// - a view whose height depends on its width (`intrinsicHeightForWidth`: multi-line labels, text
///   views that do not scroll) is measured at the width the solve gives it, and solved again;
/// - `systemLayoutSizeFitting` sizes a view from the constraints inside it at a given width.
class View : public foundation::Object {
    FOUNDATION_OBJECT(View)
public:
    /// The size a view reports when it has no natural size along an axis.
    static constexpr double noIntrinsicMetric = -1;

    // Hierarchy.
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    /// Adds on top; a view moves from its previous superview. Adding a view to itself or to one of
    /// its own descendants is ignored.
    void addSubview(const std::shared_ptr<View>& view);
    /// Inserts at `index` (clamped to the end).
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    /// True for the view itself and its descendants.
    bool isDescendant(const View& ancestor) const;
    /// The window this view is in, if any.
    virtual std::shared_ptr<Window> window() const;
    /// This view when it has `tag`, else the first descendant with it (depth first).
    std::shared_ptr<View> viewWithTag(int tag);

    // Geometry.
    /// The bounding box of the transformed bounds in the superview's coordinates.
    Rect frame() const;
    /// Sets centre and size (the transform stays and is applied on top).
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return bounds_; }
    virtual void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point center);
    AffineTransform transform() const { return transform_; }
    void setTransform(const AffineTransform& transform);
    /// Converts between this view's coordinates and `view`'s (window coordinates when null).
    Point convert(Point point, const std::shared_ptr<View>& toView) const;
    Point convertFrom(Point point, const std::shared_ptr<View>& fromView) const;
    /// The bounding box of the converted corners.
    Rect convert(const Rect& rect, const std::shared_ptr<View>& toView) const;
    Rect convertFrom(const Rect& rect, const std::shared_ptr<View>& fromView) const;

    // Hit testing.
    /// The front-most descendant (or this view) at `point` that takes touches: visible (not hidden,
    /// alpha ≥ 0.01), interactive, and the point inside each view on the way down.
    virtual std::shared_ptr<View> hitTest(Point point);
    virtual bool pointInside(Point point) const;

    // Appearance.
    std::optional<Color> backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(std::optional<Color> color);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    /// Own tint colour, else the superview's, else system blue.
    Color tintColor() const;
    void setTintColor(std::optional<Color> color);
    TintAdjustmentMode tintAdjustmentMode() const;
    void setTintAdjustmentMode(TintAdjustmentMode mode);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode) { contentMode_ = mode; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// The backing layer (created with the view, frame and background mirrored).
    const std::shared_ptr<Layer>& layer() const { return layer_; }

    // Accessibility.
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string identifier) {
        accessibilityIdentifier_ = std::move(identifier);
    }
    const std::optional<std::string>& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::optional<std::string> label) { accessibilityLabel_ = std::move(label); }
    bool isAccessibilityElement() const { return accessibilityElement_; }
    void setIsAccessibilityElement(bool element) { accessibilityElement_ = element; }
    AccessibilityTraits accessibilityTraits() const { return accessibilityTraits_; }
    void setAccessibilityTraits(AccessibilityTraits traits) { accessibilityTraits_ = traits; }

    // Direction and traits.
    /// Taken from `View::appearance()` when the view is created.
    SemanticContentAttribute semanticContentAttribute() const { return semanticContentAttribute_; }
    void setSemanticContentAttribute(SemanticContentAttribute attribute);
    /// Right-to-left when forced so, left-to-right when forced so, else the application's direction.
    UserInterfaceLayoutDirection effectiveUserInterfaceLayoutDirection() const;
    /// The appearance proxy: values applied to views created later.
    static Appearance& appearance();
    /// The traits the view resolves its colours against: its own style override, else its
    /// superview's traits, else (at the root) the application's.
    TraitCollection traitCollection() const;
    UserInterfaceStyle overrideUserInterfaceStyle() const { return overrideStyle_; }
    /// Forces a style for this subtree (`unspecified` follows the superview again).
    void setOverrideUserInterfaceStyle(UserInterfaceStyle style);
    /// Re-reads the traits of this subtree and calls `traitCollectionDidChange` where the colour
    /// appearance changed (the application and windows call this; views call it on moves).
    void updateTraitCollection();

    // Layout.
    void setNeedsLayout() { needsLayout_ = true; }
    bool needsLayout() const { return needsLayout_; }
    /// Runs the layout pass of this view when it is marked, then of its subviews.
    void layoutIfNeeded();
    void setNeedsDisplay() { needsDisplay_ = true; }
    bool needsDisplay() const { return needsDisplay_; }
    /// The natural size of the content (`noIntrinsicMetric` on an axis without one).
    virtual Size intrinsicContentSize() const;
    /// Asks the superview to lay out again (the intrinsic size changed).
    void invalidateIntrinsicContentSize();
    /// Marks this view and the view whose layout pass solves its constraints (content, constraints
    /// or priorities that layout reads changed).
    void setNeedsConstraintLayout();
    /// For content that wraps: the intrinsic height at `width`. `noIntrinsicMetric` (the default)
    /// when the height does not depend on the width.
    virtual double intrinsicHeightForWidth(double width) const;
    /// Resistance to growing beyond the intrinsic size along `axis` (250 by default).
    LayoutPriority contentHuggingPriority(LayoutAxis axis) const { return hugging_[static_cast<int>(axis)]; }
    void setContentHuggingPriority(LayoutPriority priority, LayoutAxis axis);
    /// Resistance to shrinking below the intrinsic size along `axis` (750 by default).
    LayoutPriority contentCompressionResistancePriority(LayoutAxis axis) const {
        return resistance_[static_cast<int>(axis)];
    }
    void setContentCompressionResistancePriority(LayoutPriority priority, LayoutAxis axis);
    /// The size the constraints inside the view give it: width == target.width at `horizontal`,
    /// height == target.height at `vertical`, every descendant taking part (those that translate
    /// their autoresizing mask through it). A view without constraints inside answers
    /// `sizeThatFits(target)`.
    Size systemLayoutSizeFitting(Size targetSize, LayoutPriority horizontal, LayoutPriority vertical) const;
    /// The same with a positive target width held (required) and everything else pulled at
    /// `fittingSizeLevel`: `systemLayoutSizeFitting({width, 0})` is the height at that width, and a
    /// zero target the smallest size the content allows.
    virtual Size systemLayoutSizeFitting(Size targetSize) const;
    /// The size that fits `size` best; the current size by default.
    virtual Size sizeThatFits(Size size) const;
    /// Resizes to `sizeThatFits` of the current size, keeping the origin.
    void sizeToFit();
    /// Runs after each layout pass of this view, after `didLayoutSubviews` (the view controller that
    /// owns the view sends `viewDidLayoutSubviews` from here). One observer; empty removes it.
    void setLayoutObserver(std::function<void()> observer) { layoutObserver_ = std::move(observer); }
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizingMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates);
    AutoresizingMask autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(AutoresizingMask mask) { autoresizingMask_ = mask; }
    EdgeInsets safeAreaInsets() const { return safeAreaInsets_; }
    void setSafeAreaInsets(const EdgeInsets& insets);
    EdgeInsets layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(const EdgeInsets& margins) { layoutMargins_ = margins; }

    // Constraints.
    /// The active constraints whose first item is this view.
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }
    /// Every active constraint that names this view as first or second item (searched up to the
    /// root of the tree).
    std::vector<std::shared_ptr<LayoutConstraint>> constraintsAffecting() const;
    void addConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    void removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    LayoutAnchor leadingAnchor() { return anchor(LayoutAttribute::leading); }
    LayoutAnchor trailingAnchor() { return anchor(LayoutAttribute::trailing); }
    LayoutAnchor leftAnchor() { return anchor(LayoutAttribute::left); }
    LayoutAnchor rightAnchor() { return anchor(LayoutAttribute::right); }
    LayoutAnchor topAnchor() { return anchor(LayoutAttribute::top); }
    LayoutAnchor bottomAnchor() { return anchor(LayoutAttribute::bottom); }
    LayoutAnchor widthAnchor() { return anchor(LayoutAttribute::width); }
    LayoutAnchor heightAnchor() { return anchor(LayoutAttribute::height); }
    LayoutAnchor centerXAnchor() { return anchor(LayoutAttribute::centerX); }
    LayoutAnchor centerYAnchor() { return anchor(LayoutAttribute::centerY); }
    LayoutGuide safeAreaLayoutGuide() { return LayoutGuide(weakAs<View>()); }

    // Gestures.
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestures_; }
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);

    // Responders and editing.
    /// Whether this view can take keyboard focus (text input overrides).
    virtual bool canBecomeFirstResponder() const { return false; }
    /// Takes focus in its window, after the current first responder agreed to resign.
    virtual bool becomeFirstResponder();
    /// Gives focus up; text input overrides it to ask its delegate and send its events.
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    /// Makes the first responder inside this subtree resign; with `force` it loses focus even
    /// when it refuses. True when no first responder remains in the subtree.
    virtual bool endEditing(bool force);
    /// Loses focus without being asked (a forced `endEditing`); text input overrides it to still
    /// end editing as usual. The base clears its window's first responder.
    virtual void forceResignFirstResponder();

    // Text seen by the user, for finders and dumps.
    /// The text the view shows (labels, buttons, fields override), if any.
    virtual std::optional<std::string> visibleText() const { return std::nullopt; }
    /// True when the text must never appear in a dump or log (secure entry, card data).
    virtual bool containsSecret() const { return containsSecret_; }
    /// A view laid out as the mask (`laidOutAsMask`) is measured again when this changes.
    void setContainsSecret(bool secret);
    /// True when the text shown is a placeholder in place of an empty text: a hint, never a secret.
    virtual bool showsPlaceholder() const { return false; }
    /// True when what the view shows now must be masked: its secret text, not a placeholder.
    bool showsSecret() const { return containsSecret() && !showsPlaceholder(); }
    /// Extra "name=value" facts for the tree dump beyond what every view shows (text colour,
    /// enabled state, selection); subclasses append to their base's list.
    virtual std::vector<std::string> dumpAttributes() const { return {}; }
    /// The dynamic type name without namespace ("Label", "NuvButton").
    std::string typeName() const;
    /// "<Type: frame = (x y; w h)>" with the tag and identifier when set.
    virtual std::string description() const;

    /// Runs after each layout pass of this view, after `didLayoutSubviews` (a view controller
    /// hooks `viewDidLayoutSubviews` here; capture the owner weakly).
    std::function<void()> onDidLayoutSubviews;

    // Drawing.
    /// Draws custom content into `GraphicsContext::current()`; nothing by default.
    virtual void draw(const Rect& rect);

    // Animations (model values apply at once; see Animation).
    static std::shared_ptr<Animation> animate(double duration, double delay, AnimationOptions options,
                                              const std::function<void()>& animations,
                                              std::function<void(bool)> completion = {});
    static std::shared_ptr<Animation> animate(double duration, const std::function<void()>& animations,
                                              std::function<void(bool)> completion = {});
    static std::shared_ptr<Animation> animateSpring(double duration, double delay, double damping,
                                                    double initialVelocity, AnimationOptions options,
                                                    const std::function<void()>& animations,
                                                    std::function<void(bool)> completion = {});
    /// A transition on `view` (cross-dissolve, flip, …) around the changes `animations` makes.
    static std::shared_ptr<Animation> transition(const std::shared_ptr<View>& view, double duration,
                                                 AnimationOptions options,
                                                 const std::function<void()>& animations,
                                                 std::function<void(bool)> completion = {});
    static void performWithoutAnimation(const std::function<void()>& body);

    ~View() override;

protected:
    View();
    explicit View(const Rect& frame);
    void didCreate() override;

    /// Lays out subviews; the base solves the constraints of the layout this view is the root of
    /// (see LayoutEngine). Subclasses call it first.
    virtual void layoutSubviews();
    virtual void willMoveToSuperview(const std::shared_ptr<View>& newSuperview) { (void)newSuperview; }
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(const std::shared_ptr<Window>& newWindow) { (void)newWindow; }
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(const std::shared_ptr<View>& subview) { (void)subview; }
    virtual void willRemoveSubview(const std::shared_ptr<View>& subview) { (void)subview; }
    /// Called after the traits changed in a way that matters for colours.
    virtual void traitCollectionDidChange(const std::optional<TraitCollection>& previous) { (void)previous; }
    /// Called when the effective tint colour or its adjustment mode changed.
    virtual void tintColorDidChange() {}
    /// Called after the layout pass of this view (controllers hook `viewDidLayoutSubviews` here).
    virtual void didLayoutSubviews() {}

public:
    /// Called by nib builders once outlets are connected; subclasses call it first.
    virtual void awakeFromNib() {}

private:
    friend class Window;
    friend class LayoutConstraint;
    LayoutAnchor anchor(LayoutAttribute attribute) { return {weakAs<View>(), attribute}; }
    void setGeometry(Point center, Rect bounds);
    void boundsSizeChanged(Size oldSize);
    void applyAutoresizing(Size oldSize);
    void attachSubview(const std::shared_ptr<View>& view, std::size_t index);
    void detachFromSuperview();
    void moveToWindow(const std::shared_ptr<Window>& oldWindow, const std::shared_ptr<Window>& newWindow);
    void notifyTintChanged();
    void syncLayer();
    TraitCollection computeTraitCollection() const;
    /// Maps a point to/from the superview's coordinate space.
    Point toSuperview(Point point) const;
    Point fromSuperview(Point point) const;

    std::weak_ptr<View> superview_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::shared_ptr<Layer> layer_;
    Point center_;
    Rect bounds_;
    AffineTransform transform_;
    std::optional<Color> backgroundColor_;
    double alpha_ = 1;
    bool hidden_ = false;
    std::optional<Color> tintColor_;
    TintAdjustmentMode tintAdjustmentMode_ = TintAdjustmentMode::automatic;
    bool userInteractionEnabled_ = true;
    bool clipsToBounds_ = false;
    ContentMode contentMode_ = ContentMode::scaleToFill;
    int tag_ = 0;
    std::string accessibilityIdentifier_;
    std::optional<std::string> accessibilityLabel_;
    bool accessibilityElement_ = false;
    AccessibilityTraits accessibilityTraits_ = AccessibilityTraits::none;
    SemanticContentAttribute semanticContentAttribute_ = SemanticContentAttribute::unspecified;
    UserInterfaceStyle overrideStyle_ = UserInterfaceStyle::unspecified;
    std::optional<TraitCollection> traits_;
    bool needsLayout_ = true;
    bool inLayout_ = false;
    bool needsDisplay_ = true;
    bool translatesAutoresizingMask_ = true;
    AutoresizingMask autoresizingMask_ = AutoresizingMask::none;
    EdgeInsets safeAreaInsets_;
    EdgeInsets layoutMargins_{8, 8, 8, 8};
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    LayoutPriority hugging_[2] = {LayoutPriority::defaultLow, LayoutPriority::defaultLow};
    LayoutPriority resistance_[2] = {LayoutPriority::defaultHigh, LayoutPriority::defaultHigh};
    /// The solver of the layout this view is the root of, kept between passes.
    std::unique_ptr<LayoutEngine> layoutEngine_;
    std::vector<std::shared_ptr<GestureRecognizer>> gestures_;
    bool containsSecret_ = false;
    std::function<void()> layoutObserver_;
};

} // namespace ui::inline quelvarin_platform
