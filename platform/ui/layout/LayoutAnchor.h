/*
 * LayoutAnchor pairs a weakly held view with an attribute and a safe-area flag, and every factory
 * on it yields an inactive constraint. LayoutGuide hands out the same ten anchors with that flag
 * set. A constraint made from a guide's anchor therefore knows it refers to the inset bounds.
 * Neither class keeps its view alive.
 */
#pragma once

#include "ui/layout/LayoutAttribute.h"
#include "ui/layout/LayoutConstraint.h"

#include <memory>

namespace ui::inline quelvarin_platform {

class View;

/// One attribute of a view (or of its safe-area guide), to make constraints from. Every factory
/// returns an inactive constraint: activate it, or several with `LayoutConstraint::activate`.
class LayoutAnchor {
public:
    // The view is held weakly, so an anchor can outlive it. Nothing checks that the attribute
    // suits the view or the other anchor's axis.
    LayoutAnchor(std::weak_ptr<View> item, LayoutAttribute attribute, bool safeArea = false)
        : item_(std::move(item))
        , attribute_(attribute)
        , safeArea_(safeArea) {}

    // The general factory: both the multiplier and the constant go to LayoutConstraint::create
    // unchanged. The named relations below fix the multiplier at 1.
    std::shared_ptr<LayoutConstraint> constraint(LayoutRelation relation, const LayoutAnchor& other,
                                                 double multiplier, double constant) const;
    std::shared_ptr<LayoutConstraint> equalTo(const LayoutAnchor& other, double constant = 0) const;
    std::shared_ptr<LayoutConstraint> greaterThanOrEqualTo(const LayoutAnchor& other,
                                                           double constant = 0) const;
    std::shared_ptr<LayoutConstraint> lessThanOrEqualTo(const LayoutAnchor& other, double constant = 0) const;
    /// Dimensions: this = multiplier × other + constant.
    std::shared_ptr<LayoutConstraint> equalTo(const LayoutAnchor& other, double multiplier,
                                              double constant) const;
    // Example: equalToMultiplier(other, 0.5) on a width anchor makes the width half of other's,
    // with constant 0.
    std::shared_ptr<LayoutConstraint> equalToMultiplier(const LayoutAnchor& other, double multiplier) const {
        return equalTo(other, multiplier, 0);
    }
    /// Dimensions: a fixed size.
    std::shared_ptr<LayoutConstraint> equalToConstant(double constant) const;
    std::shared_ptr<LayoutConstraint> greaterThanOrEqualToConstant(double constant) const;
    std::shared_ptr<LayoutConstraint> lessThanOrEqualToConstant(double constant) const;

    // Returns null once the view has been destroyed.
    std::shared_ptr<View> item() const { return item_.lock(); }
    LayoutAttribute attribute() const { return attribute_; }
    // True only for anchors handed out by LayoutGuide.
    bool isSafeArea() const { return safeArea_; }

private:
    std::shared_ptr<LayoutConstraint> constantConstraint(LayoutRelation relation, double constant) const;

    std::weak_ptr<View> item_;
    LayoutAttribute attribute_;
    bool safeArea_;
};

/// A view's safe-area guide: the same anchors, relating to the view's bounds inset by its
/// safe-area insets.
class LayoutGuide {
public:
    // Holds the owning view weakly, like the anchors it creates.
    explicit LayoutGuide(std::weak_ptr<View> owner)
        : owner_(std::move(owner)) {}
    LayoutAnchor leadingAnchor() const { return {owner_, LayoutAttribute::leading, true}; }
    LayoutAnchor trailingAnchor() const { return {owner_, LayoutAttribute::trailing, true}; }
    LayoutAnchor leftAnchor() const { return {owner_, LayoutAttribute::left, true}; }
    LayoutAnchor rightAnchor() const { return {owner_, LayoutAttribute::right, true}; }
    LayoutAnchor topAnchor() const { return {owner_, LayoutAttribute::top, true}; }
    LayoutAnchor bottomAnchor() const { return {owner_, LayoutAttribute::bottom, true}; }
    LayoutAnchor widthAnchor() const { return {owner_, LayoutAttribute::width, true}; }
    LayoutAnchor heightAnchor() const { return {owner_, LayoutAttribute::height, true}; }
    LayoutAnchor centerXAnchor() const { return {owner_, LayoutAttribute::centerX, true}; }
    LayoutAnchor centerYAnchor() const { return {owner_, LayoutAttribute::centerY, true}; }
    // Returns null once the owning view is gone.
    std::shared_ptr<View> owningView() const { return owner_.lock(); }

private:
    std::weak_ptr<View> owner_;
};

} // namespace ui::inline quelvarin_platform
