/*
 * Implements the base view: geometry stored as center, bounds and transform with the frame derived
 * from them, a parent-owned list of subviews changed only through attachSubview and
 * detachFromSuperview, and appearance, tint, traits and layout that flow from parent to children.
 * Geometry and appearance setters push their values to the backing layer with syncLayer and record
 * old and new values for the shared Animator while an animation block records. Moving a view
 * between parents sends will/did callbacks in a fixed order, then refreshes traits and tint.
 * Layout runs top-down through layoutIfNeeded, with LayoutEngine placing constrained subviews.
 */
#include "ui/view/View.h"

#include "ui/app/Appearance.h"
#include "ui/app/Application.h"
#include "ui/app/Window.h"
#include "ui/graphics/Layer.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/layout/LayoutEngine.h"
#include "ui/view/GestureRecognizer.h"
#include "ui/view/SecretMask.h"

#include <algorithm>
#include <cstdio>
#include <cxxabi.h>
#include <typeinfo>

namespace ui::inline quelvarin_platform {

namespace {

template <class T>
void recordChange(View& view, const char* property, const T& from, const T& to) {
    // Outside an animation block setters simply take their new value; only while the Animator
    // records are changes captured for animating.
    if (Animator::shared().isRecording()) {
        Animator::shared().recordChange(view, property, from, to);
    }
}

// Pre-order: the view itself first, then each subtree; the child list is copied, so the body may
// change the hierarchy without invalidating the loop.
void forEachInSubtree(View& view, const std::function<void(View&)>& body) {
    body(view);
    const auto children = view.subviews();
    for (const auto& child : children) {
        forEachInSubtree(*child, body);
    }
}

std::string formatNumber(double value) {
    char text[32];
    // Same %g format as the tree dump: 1234567 prints as "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

// The semantic content attribute is taken from the shared Appearance when the view is created;
// later changes there do not reach existing views.
View::View()
    : layer_(make<Layer>())
    , semanticContentAttribute_(Appearance::shared().semanticContentAttribute()) {}

View::View(const Rect& frame)
    : View() {
    // A frame of (10, 20, 100, 50) gives center (60, 45) and bounds (0, 0, 100, 50); a negative
    // width is first made positive by standardized.
    const Rect r = frame.standardized();
    center_ = r.center();
    bounds_ = {0, 0, r.width(), r.height()};
}

void View::didCreate() {
    // The layer gets a weak back reference, so it does not keep its view alive; syncLayer then
    // pushes the geometry set in the constructor.
    layer_->attachToView(weakAs<View>());
    traits_ = computeTraitCollection();
    syncLayer();
}

View::~View() {
    // Constraints this view holds are deactivated so no layout keeps referring to a view being
    // destroyed; animations are cancelled by address, as shared ownership is already gone.
    for (const auto& constraint : constraints_) {
        constraint->setActive(false);
    }
    Animator::shared().cancelAnimationsOf(this);
}

// Hierarchy --------------------------------------------------------------------------------------

void View::addSubview(const std::shared_ptr<View>& view) {
    insertSubview(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    attachSubview(view, index);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    const auto found = std::find(subviews_.begin(), subviews_.end(), sibling);
    // The new view goes right above the sibling; if the sibling is not a child, it is added on
    // top.
    attachSubview(view, found == subviews_.end() ? subviews_.size()
                                                 : static_cast<std::size_t>(found - subviews_.begin()) + 1);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    const auto found = std::find(subviews_.begin(), subviews_.end(), sibling);
    // If the sibling is not a child, the view is added on top rather than at the bottom.
    attachSubview(view, found == subviews_.end() ? subviews_.size()
                                                 : static_cast<std::size_t>(found - subviews_.begin()));
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    // A view that is not already a child is ignored rather than added.
    if (view && view->superview().get() == this) {
        attachSubview(view, subviews_.size());
    }
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    if (view && view->superview().get() == this) {
        attachSubview(view, 0);
    }
}

void View::attachSubview(const std::shared_ptr<View>& view, std::size_t index) {
    // Adding null, the view itself or one of its own ancestors would break the tree, so nothing
    // happens.
    if (!view || view.get() == this || isDescendant(*view)) {
        return;
    }
    // Holding a reference keeps the view alive while it is taken out of its old parent's list.
    const auto keep = view;
    const auto self = sharedAs<View>();
    if (keep->superview().get() == this) {
        // Only the order changes: no move callbacks.
        const auto position = std::find(subviews_.begin(), subviews_.end(), keep);
        const auto oldIndex = static_cast<std::size_t>(position - subviews_.begin());
        subviews_.erase(position);
        // Erasing shifts later entries down by one: for [A, B, C], moving A to index 3 erases it
        // to give [B, C], index becomes 2 and A is appended, giving [B, C, A].
        if (index > oldIndex) {
            --index;
        }
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
                         keep);
        return;
    }
    // Order of notices: willMoveToSuperview, willMoveToWindow for the whole subtree when the
    // window changes, removal from the old parent, insertion, didAddSubview, didMoveToSuperview,
    // didMoveToWindow, then traits and tint.
    const auto oldWindow = keep->window();
    const auto newWindow = window();
    // Captured before the move so tint observers hear only when the inherited colour actually
    // differs under the new parent.
    const Color oldTint = keep->tintColor();
    keep->willMoveToSuperview(self);
    if (oldWindow != newWindow) {
        forEachInSubtree(*keep, [&](View& v) { v.willMoveToWindow(newWindow); });
    }
    keep->detachFromSuperview();
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
                     keep);
    keep->superview_ = self;
    // The parent's constraint layout and the child's own layout are both invalidated, since the
    // child's placement and size may change.
    setNeedsConstraintLayout();
    keep->setNeedsLayout();
    didAddSubview(keep);
    keep->didMoveToSuperview();
    keep->moveToWindow(oldWindow, newWindow);
    keep->updateTraitCollection();
    if (!(keep->tintColor() == oldTint)) {
        keep->notifyTintChanged();
    }
}

void View::detachFromSuperview() {
    auto parent = superview();
    if (!parent) {
        return;
    }
    // Keeps the view alive while it is erased from its parent's list, which may hold its last
    // owning reference.
    const auto self = sharedAs<View>();
    if (auto window = this->window()) {
        // A first responder inside the leaving subtree resigns and the window's first responder is
        // cleared before the subtree leaves.
        if (auto responder = window->firstResponder(); responder && responder->isDescendant(*this)) {
            responder->resignFirstResponder();
            window->setFirstResponder(nullptr);
        }
    }
    parent->willRemoveSubview(self);
    auto& siblings = parent->subviews_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    superview_.reset();
    // Siblings may be positioned relative to this view, so the parent's constraint layout is
    // redone.
    parent->setNeedsConstraintLayout();
}

void View::removeFromSuperview() {
    if (!superview()) {
        return;
    }
    const auto keep = sharedAs<View>();
    // Animations of a removed view are cancelled before any move notice is sent.
    Animator::shared().cancelAnimations(*this);
    const auto oldWindow = window();
    // Same notice order as attachSubview with no new parent; window notices go out only when the
    // view was in a window.
    willMoveToSuperview(nullptr);
    if (oldWindow) {
        forEachInSubtree(*this, [](View& v) { v.willMoveToWindow(nullptr); });
    }
    detachFromSuperview();
    didMoveToSuperview();
    moveToWindow(oldWindow, nullptr);
    updateTraitCollection();
}

void View::moveToWindow(const std::shared_ptr<Window>& oldWindow, const std::shared_ptr<Window>& newWindow) {
    // Staying in the same window, even a null one, sends no didMoveToWindow.
    if (oldWindow == newWindow) {
        return;
    }
    forEachInSubtree(*this, [](View& v) { v.didMoveToWindow(); });
}

bool View::isDescendant(const View& ancestor) const {
    for (auto view = superview(); view; view = view->superview()) {
        if (view.get() == &ancestor) {
            return true;
        }
    }
    // A view counts as its own descendant, which attachSubview relies on to refuse adding a view
    // to itself.
    return this == &ancestor;
}

std::shared_ptr<Window> View::window() const {
    auto parent = superview();
    // Each ancestor is asked in turn; in this implementation a view with no superview has no
    // window.
    return parent ? parent->window() : nullptr;
}

std::shared_ptr<View> View::viewWithTag(int tag) {
    // Depth-first and pre-order: the view itself is checked first, then each child's subtree in
    // order, and the first match wins.
    if (tag_ == tag) {
        return sharedAs<View>();
    }
    for (const auto& child : subviews_) {
        if (auto found = child->viewWithTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

// Geometry ---------------------------------------------------------------------------------------

Rect View::frame() const {
    // The bounds size is placed around the origin, transformed, then moved to the center, so the
    // frame reflects the transform: bounds 100 by 50 at center (60, 45) with no transform give
    // (10, 20, 100, 50).
    const Rect local{-bounds_.width() / 2, -bounds_.height() / 2, bounds_.width(), bounds_.height()};
    const Rect moved = transform_.isIdentity() ? local : transform_.apply(local);
    return moved.offsetBy(center_.x, center_.y);
}

void View::setFrame(const Rect& frame) {
    const Rect old = this->frame();
    const Rect r = frame.standardized();
    // Bounds origin, the scroll offset, is kept; only the size and center follow the new frame.
    setGeometry(r.center(), {bounds_.origin, r.size});
    recordChange(*this, "frame", old, this->frame());
}

void View::setBounds(const Rect& bounds) {
    const Rect old = bounds_;
    // The center is kept, so a new origin scrolls the content and a new size grows the view around
    // its center.
    setGeometry(center_, bounds.standardized());
    recordChange(*this, "bounds", old, bounds_);
}

void View::setCenter(Point center) {
    const Point old = center_;
    setGeometry(center, bounds_);
    recordChange(*this, "center", old, center_);
}

void View::setTransform(const AffineTransform& transform) {
    const AffineTransform old = transform_;
    transform_ = transform;
    syncLayer();
    recordChange(*this, "transform", old, transform_);
}

void View::setGeometry(Point center, Rect bounds) {
    const Size oldSize = bounds_.size;
    center_ = center;
    bounds_ = bounds;
    syncLayer();
    // Only a size change triggers layout and autoresizing; origin changes from scrolling do
    // neither.
    if (!(oldSize == bounds_.size)) {
        boundsSizeChanged(oldSize);
    }
}

void View::boundsSizeChanged(Size oldSize) {
    setNeedsLayout();
    // Autoresizing compares against the old size, so it must run after the new bounds are stored.
    applyAutoresizing(oldSize);
}

void View::applyAutoresizing(Size oldSize) {
    const double dw = bounds_.width() - oldSize.width;
    const double dh = bounds_.height() - oldSize.height;
    // The change is shared equally between the flexible parts of each axis.
    const auto share = [](double delta, bool lead, bool size, bool trail, double& origin, double& length) {
        // The change is split evenly between the flexible parts; a flexible trailing margin takes
        // its share by not being applied: growing by 60 with flexible left margin and width moves
        // x by 30 and widens by 30.
        const int parts = (lead ? 1 : 0) + (size ? 1 : 0) + (trail ? 1 : 0);
        if (parts == 0) {
            return;
        }
        const double each = delta / parts;
        if (lead) {
            origin += each;
        }
        if (size) {
            length += each;
        }
    };
    for (const auto& child : subviews_) {
        const auto mask = child->autoresizingMask_;
        // Children under constraints, or with no mask, are left to the layout engine.
        if (!child->translatesAutoresizingMask_ || mask == AutoresizingMask::none) {
            continue;
        }
        Rect frame = child->frame();
        share(dw, contains(mask, AutoresizingMask::flexibleLeftMargin),
              contains(mask, AutoresizingMask::flexibleWidth),
              contains(mask, AutoresizingMask::flexibleRightMargin), frame.origin.x, frame.size.width);
        share(dh, contains(mask, AutoresizingMask::flexibleTopMargin),
              contains(mask, AutoresizingMask::flexibleHeight),
              contains(mask, AutoresizingMask::flexibleBottomMargin), frame.origin.y, frame.size.height);
        child->setFrame(frame);
    }
}

void View::syncLayer() {
    // Frame, background, hidden and alpha are pushed together, so each setter only needs to call
    // this after storing its value.
    layer_->setFrame(frame());
    layer_->setBackgroundColor(backgroundColor_);
    layer_->setHidden(hidden_);
    layer_->setOpacity(static_cast<float>(alpha_));
}

Point View::toSuperview(Point point) const {
    // Measured from the bounds' middle, so scrolling counts: with bounds (0, 30, 100, 50) and
    // center (60, 45), point (0, 30) maps to (10, 20).
    const Point fromCenter{point.x - bounds_.midX(), point.y - bounds_.midY()};
    return transform_.apply(fromCenter) + center_;
}

Point View::fromSuperview(Point point) const {
    // The inverse of toSuperview: undoes the center, then the transform, then puts the bounds'
    // middle back.
    const Point fromCenter = transform_.inverted().apply(point - center_);
    return {fromCenter.x + bounds_.midX(), fromCenter.y + bounds_.midY()};
}

Point View::convert(Point point, const std::shared_ptr<View>& toView) const {
    // Climbs to the root one superview at a time; a null target leaves the point in the root's
    // coordinates.
    for (const View* view = this; view->superview();) {
        point = view->toSuperview(point);
        view = view->superview().get();
    }
    // Passing through the root's coordinates lets any two views in the same tree be related.
    return toView ? toView->convertFrom(point, nullptr) : point;
}

Point View::convertFrom(Point point, const std::shared_ptr<View>& fromView) const {
    if (fromView) {
        // The point is first taken up into root coordinates, then brought down the chain.
        point = fromView->convert(point, nullptr);
    }
    std::vector<const View*> chain;
    // The root itself is not in the chain: root coordinates are where the descent starts.
    for (const View* view = this; view->superview(); view = view->superview().get()) {
        chain.push_back(view);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        point = (*it)->fromSuperview(point);
    }
    return point;
}

Rect View::convert(const Rect& rect, const std::shared_ptr<View>& toView) const {
    // A rectangle maps to the box around its mapped points, so a rotated view gives a larger box
    // than its bounds.
    return rect.mappedBoundingBox([&](Point p) { return convert(p, toView); });
}

Rect View::convertFrom(const Rect& rect, const std::shared_ptr<View>& fromView) const {
    return rect.mappedBoundingBox([&](Point p) { return convertFrom(p, fromView); });
}

// Hit testing ------------------------------------------------------------------------------------

std::shared_ptr<View> View::hitTest(Point point) {
    // A hidden, non-interactive or nearly transparent view, or a point outside its own bounds,
    // hits nothing, including its subviews, even those drawn outside its bounds.
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01 || !pointInside(point)) {
        return nullptr;
    }
    // Copied so a hitTest override that changes subviews cannot invalidate the loop.
    const auto children = subviews_;
    // Last subview first, because later subviews sit on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto hit = (*it)->hitTest((*it)->fromSuperview(point))) {
            return hit;
        }
    }
    // No child took the point, so the view itself is hit.
    return sharedAs<View>();
}

bool View::pointInside(Point point) const {
    return bounds_.contains(point);
}

// Appearance -------------------------------------------------------------------------------------

void View::setBackgroundColor(std::optional<Color> color) {
    const auto old = backgroundColor_;
    backgroundColor_ = std::move(color);
    syncLayer();
    recordChange(*this, "backgroundColor", old, backgroundColor_);
}

void View::setAlpha(double alpha) {
    const double old = alpha_;
    // Clamped to 0 through 1: 1.5 stores 1 and -0.2 stores 0.
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    syncLayer();
    recordChange(*this, "alpha", old, alpha_);
}

void View::setHidden(bool hidden) {
    // An unchanged value returns early, sparing the parent a needless layout pass.
    if (hidden_ == hidden) {
        return;
    }
    hidden_ = hidden;
    syncLayer();
    // Stack views and constraint layouts may take the space back.
    if (auto parent = superview()) {
        parent->setNeedsConstraintLayout();
    }
}

Color View::tintColor() const {
    // An explicit tint wins; otherwise the parent's is inherited, and a root with none uses
    // systemBlue.
    if (tintColor_) {
        return *tintColor_;
    }
    if (auto parent = superview()) {
        return parent->tintColor();
    }
    return Color::systemBlue();
}

void View::setTintColor(std::optional<Color> color) {
    tintColor_ = std::move(color);
    notifyTintChanged();
}

TintAdjustmentMode View::tintAdjustmentMode() const {
    // automatic defers to the parent; a root in automatic mode is normal.
    if (tintAdjustmentMode_ != TintAdjustmentMode::automatic) {
        return tintAdjustmentMode_;
    }
    auto parent = superview();
    return parent ? parent->tintAdjustmentMode() : TintAdjustmentMode::normal;
}

void View::setTintAdjustmentMode(TintAdjustmentMode mode) {
    if (tintAdjustmentMode_ == mode) {
        return;
    }
    tintAdjustmentMode_ = mode;
    notifyTintChanged();
}

void View::notifyTintChanged() {
    tintColorDidChange();
    const auto children = subviews_;
    for (const auto& child : children) {
        // A child with its own tint and an explicit adjustment mode does not change with its
        // parent, so neither it nor its subtree hears the notice.
        if (!child->tintColor_ || child->tintAdjustmentMode_ == TintAdjustmentMode::automatic) {
            child->notifyTintChanged();
        }
    }
}

void View::setClipsToBounds(bool clips) {
    clipsToBounds_ = clips;
    // The layer is touched only when the value changes.
    if (layer_->masksToBounds() != clips) {
        layer_->setMasksToBounds(clips);
    }
}

// Direction and traits ---------------------------------------------------------------------------

Appearance& View::appearance() {
    return Appearance::shared();
}

void View::setSemanticContentAttribute(SemanticContentAttribute attribute) {
    // The parent is relaid too, since how it arranges this view may depend on its direction.
    semanticContentAttribute_ = attribute;
    setNeedsLayout();
    if (auto parent = superview()) {
        parent->setNeedsLayout();
    }
}

UserInterfaceLayoutDirection View::effectiveUserInterfaceLayoutDirection() const {
    switch (semanticContentAttribute_) {
    case SemanticContentAttribute::forceRightToLeft:
        return UserInterfaceLayoutDirection::rightToLeft;
    case SemanticContentAttribute::forceLeftToRight:
    // playback and spatial are always laid out left-to-right, whatever the application's
    // direction.
    case SemanticContentAttribute::playback:
    case SemanticContentAttribute::spatial:
        return UserInterfaceLayoutDirection::leftToRight;
    case SemanticContentAttribute::unspecified:
        break;
    }
    return Application::shared().userInterfaceLayoutDirection();
}

TraitCollection View::computeTraitCollection() const {
    TraitCollection traits;
    // Style comes from the override, else the parent, else the application; direction comes from
    // this view's own attribute and is never inherited.
    if (overrideStyle_ != UserInterfaceStyle::unspecified) {
        traits.userInterfaceStyle = overrideStyle_;
    } else if (auto parent = superview()) {
        traits.userInterfaceStyle = parent->traitCollection().userInterfaceStyle;
    } else {
        traits.userInterfaceStyle = Application::shared().userInterfaceStyle();
    }
    traits.layoutDirection = effectiveUserInterfaceLayoutDirection();
    return traits;
}

TraitCollection View::traitCollection() const {
    // Computed afresh on each call rather than read from traits_, so it follows a new parent or
    // setting at once.
    return computeTraitCollection();
}

void View::setOverrideUserInterfaceStyle(UserInterfaceStyle style) {
    overrideStyle_ = style;
    updateTraitCollection();
}

void View::updateTraitCollection() {
    const auto previous = traits_;
    const auto now = computeTraitCollection();
    traits_ = now;
    // No notice the first time traits are stored, nor for changes that leave colours the same; the
    // new traits are current while the callback runs, so colours it resolves use them.
    if (previous && previous->hasDifferentColorAppearance(now)) {
        TraitCollectionScope scope(now);
        traitCollectionDidChange(previous);
    }
    // Children are updated whether or not this view's traits changed, since each may inherit from
    // further up.
    const auto children = subviews_;
    for (const auto& child : children) {
        child->updateTraitCollection();
    }
}

// Layout -----------------------------------------------------------------------------------------

void View::layoutIfNeeded() {
    // A layout pass re-entered while this view is already laying out returns at once.
    if (inLayout_) {
        return;
    }
    if (needsLayout_) {
        const auto keep = sharedAs<View>();
        inLayout_ = true;
        // Cleared before layoutSubviews, so a request made during the pass stays set for a later
        // one.
        needsLayout_ = false;
        {
            TraitCollectionScope scope(traitCollection());
            layoutSubviews();
        }
        inLayout_ = false;
        didLayoutSubviews();
        if (onDidLayoutSubviews) {
            // Hooks are copied before being called, so a hook may replace or clear itself safely.
            const auto hook = onDidLayoutSubviews;
            hook();
        }
        if (layoutObserver_) {
            const auto observer = layoutObserver_;
            observer();
        }
    }
    // Children are visited whether or not this view needed layout: each keeps its own flag.
    const auto children = subviews_;
    for (const auto& child : children) {
        child->layoutIfNeeded();
    }
}

void View::layoutSubviews() {
    if (LayoutEngine::joinsSuperviewLayout(*this)) {
        return; // placed with the rest of its layout by the root's pass
    }
    // Without placed subviews the engine is dropped, so a fresh one is built when constraints come
    // back.
    if (!LayoutEngine::hasPlacedSubviews(*this)) {
        layoutEngine_.reset();
        return;
    }
    if (!layoutEngine_) {
        layoutEngine_ = std::make_unique<LayoutEngine>(*this, LayoutEngine::Mode::layout);
    }
    layoutEngine_->layout();
}

void View::setNeedsConstraintLayout() {
    setNeedsLayout();
    // The root of the constraint layout is invalidated too, because that root's pass places views
    // that join its layout.
    LayoutEngine::rootOf(*this).setNeedsLayout();
}

double View::intrinsicHeightForWidth(double width) const {
    (void)width;
    return noIntrinsicMetric;
}

void View::setContentHuggingPriority(LayoutPriority priority, LayoutAxis axis) {
    hugging_[static_cast<int>(axis)] = priority;
    setNeedsConstraintLayout();
}

void View::setContentCompressionResistancePriority(LayoutPriority priority, LayoutAxis axis) {
    resistance_[static_cast<int>(axis)] = priority;
    setNeedsConstraintLayout();
}

Size View::systemLayoutSizeFitting(Size targetSize, LayoutPriority horizontal,
                                   LayoutPriority vertical) const {
    // A view without constraints answers with sizeThatFits, which by default is its current size.
    if (!LayoutEngine::usesConstraints(*this)) {
        return sizeThatFits(targetSize);
    }
    // A fitting engine is built for this call only and leaves the persistent layout engine alone.
    LayoutEngine engine(const_cast<View&>(*this), LayoutEngine::Mode::fitting);
    return engine.fittingSize(targetSize, horizontal, vertical);
}

Size View::systemLayoutSizeFitting(Size targetSize) const {
    // A positive target width is held required while the height shrinks to fit: a target of (320,
    // 0) gives width 320 and the smallest height that fits.
    return systemLayoutSizeFitting(
        targetSize, targetSize.width > 0 ? LayoutPriority::required : LayoutPriority::fittingSizeLevel,
        LayoutPriority::fittingSizeLevel);
}

Size View::intrinsicContentSize() const {
    return {noIntrinsicMetric, noIntrinsicMetric};
}

void View::setContainsSecret(bool secret) {
    if (containsSecret_ == secret) {
        return;
    }
    containsSecret_ = secret;
    // Laid out as the mask, a view measures otherwise once it holds a secret or no longer does.
    if (secretsLaidOutAsMask()) {
        invalidateIntrinsicContentSize();
        setNeedsDisplay();
    }
}

void View::invalidateIntrinsicContentSize() {
    setNeedsConstraintLayout();
    if (auto parent = superview()) {
        // The parent is relaid as well, since its layout may depend on this view's size.
        parent->setNeedsLayout();
    }
}

Size View::sizeThatFits(Size size) const {
    (void)size;
    // Returns the current size, whatever size is offered.
    return bounds_.size;
}

void View::sizeToFit() {
    // Origin kept; only the size changes.
    const Size fitted = sizeThatFits(bounds_.size);
    const Rect current = frame();
    setFrame({current.origin, fitted});
}

void View::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
    translatesAutoresizingMask_ = translates;
    setNeedsLayout();
    if (auto parent = superview()) {
        parent->setNeedsConstraintLayout();
    }
}

void View::setSafeAreaInsets(const EdgeInsets& insets) {
    safeAreaInsets_ = insets;
    setNeedsConstraintLayout();
}

// Constraints ------------------------------------------------------------------------------------

std::vector<std::shared_ptr<LayoutConstraint>> View::constraintsAffecting() const {
    const View* root = this;
    // Constraints may be held by any view in the tree, so the search starts from the root and
    // covers every view.
    while (root->superview()) {
        root = root->superview().get();
    }
    std::vector<std::shared_ptr<LayoutConstraint>> found;
    forEachInSubtree(const_cast<View&>(*root), [&](View& view) {
        for (const auto& constraint : view.constraints_) {
            if (constraint->firstItem().get() == this || constraint->secondItem().get() == this) {
                found.push_back(constraint);
            }
        }
    });
    return found;
}

void View::addConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    if (constraint) {
        // Activating the constraint is all that is done here; the constraint is not stored in this
        // view's own list.
        constraint->setActive(true);
    }
}

void View::removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    if (constraint) {
        constraint->setActive(false);
    }
}

// Gestures ---------------------------------------------------------------------------------------

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    // Null and already attached recognizers are ignored; one attached elsewhere is detached from
    // that view first.
    if (!recognizer || std::find(gestures_.begin(), gestures_.end(), recognizer) != gestures_.end()) {
        return;
    }
    if (auto previous = recognizer->view()) {
        previous->removeGestureRecognizer(recognizer);
    }
    gestures_.push_back(recognizer);
    recognizer->attach(weakAs<View>());
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    const auto found = std::find(gestures_.begin(), gestures_.end(), recognizer);
    if (found == gestures_.end()) {
        return;
    }
    gestures_.erase(found);
    recognizer->attach({});
}

// Responders -------------------------------------------------------------------------------------

bool View::becomeFirstResponder() {
    auto window = this->window();
    // A view outside a window, or one that cannot become first responder, is refused.
    if (!canBecomeFirstResponder() || !window) {
        return false;
    }
    auto current = window->firstResponder();
    if (current.get() == this) {
        return true;
    }
    // The current first responder may refuse to resign; then this view does not take its place.
    if (current && !current->resignFirstResponder()) {
        return false;
    }
    window->setFirstResponder(sharedAs<View>());
    return true;
}

bool View::resignFirstResponder() {
    // Always succeeds; a view that is not first responder only returns true.
    if (auto window = this->window(); window && window->firstResponder().get() == this) {
        window->setFirstResponder(nullptr);
    }
    return true;
}

bool View::isFirstResponder() const {
    auto window = this->window();
    return window && window->firstResponder().get() == this;
}

bool View::endEditing(bool force) {
    auto window = this->window();
    auto responder = window ? window->firstResponder() : nullptr;
    // Nothing to end when no first responder lies in this subtree.
    if (!responder || !responder->isDescendant(*this)) {
        return true;
    }
    // A refused resignation is overridden only with force.
    if (!responder->resignFirstResponder() && force) {
        responder->forceResignFirstResponder();
    }
    return !responder->isFirstResponder();
}

void View::forceResignFirstResponder() {
    if (auto window = this->window(); window && window->firstResponder().get() == this) {
        window->setFirstResponder(nullptr);
    }
}

// Description ------------------------------------------------------------------------------------

std::string View::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails the mangled name is used as it is; freeing a null result does nothing.
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    const auto colons = name.rfind("::");
    // Namespaces are dropped: ui::quelvarin_platform::Label becomes Label.
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string View::description() const {
    const Rect f = frame();
    std::string text = "<" + typeName() + ": frame = (" + formatNumber(f.x()) + " " + formatNumber(f.y()) +
                       "; " + formatNumber(f.width()) + " " + formatNumber(f.height()) + ")";
    // Tag and identifier appear only when set; the identifier is written as it is, unlike in the
    // tree dump.
    if (tag_ != 0) {
        text += "; tag = " + std::to_string(tag_);
    }
    if (!accessibilityIdentifier_.empty()) {
        text += "; id = \"" + accessibilityIdentifier_ + "\"";
    }
    return text + ">";
}

void View::draw(const Rect& rect) {
    (void)rect;
}

// Animations -------------------------------------------------------------------------------------

std::shared_ptr<Animation> View::animate(double duration, double delay, AnimationOptions options,
                                         const std::function<void()>& animations,
                                         std::function<void(bool)> completion) {
    Animator::Parameters parameters;
    parameters.duration = duration;
    parameters.delay = delay;
    parameters.options = options;
    return Animator::shared().run(parameters, animations, std::move(completion));
}

std::shared_ptr<Animation> View::animate(double duration, const std::function<void()>& animations,
                                         std::function<void(bool)> completion) {
    // No delay and no options.
    return animate(duration, 0, AnimationOptions::none, animations, std::move(completion));
}

std::shared_ptr<Animation> View::animateSpring(double duration, double delay, double damping,
                                               double initialVelocity, AnimationOptions options,
                                               const std::function<void()>& animations,
                                               std::function<void(bool)> completion) {
    Animator::Parameters parameters;
    parameters.kind = Animation::Kind::spring;
    parameters.duration = duration;
    parameters.delay = delay;
    parameters.options = options;
    parameters.damping = damping;
    parameters.velocity = initialVelocity;
    // Damping and initial velocity are passed on for the Animator's spring; the view does not
    // interpret them.
    return Animator::shared().run(parameters, animations, std::move(completion));
}

std::shared_ptr<Animation> View::transition(const std::shared_ptr<View>& view, double duration,
                                            AnimationOptions options, const std::function<void()>& animations,
                                            std::function<void(bool)> completion) {
    Animator::Parameters parameters;
    parameters.kind = Animation::Kind::transition;
    parameters.duration = duration;
    parameters.options = options;
    // The transition names the view whose change is animated.
    parameters.transitionView = view;
    return Animator::shared().run(parameters, animations, std::move(completion));
}

void View::performWithoutAnimation(const std::function<void()>& body) {
    // Changes made in the body take effect at once, even inside an animation block.
    Animator::shared().performWithoutAnimation(body);
}

} // namespace ui::inline quelvarin_platform
