#pragma once

#include "foundation/Object.h"
#include "ui/layout/LayoutAttribute.h"
#include "ui/layout/LayoutPriority.h"

#include <memory>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {

class View;

/// A relation between two view attributes: first.attribute (relation) multiplier × second.attribute
/// + constant, or first.attribute (relation) constant when there is no second item (sizes only).
/// While active it is kept by its first item and solved by the layout that places that item (see
/// LayoutEngine). Conflicting constraints are kept as they are: the layout breaks them by the rule
/// LayoutEngine states and never crashes.
class LayoutConstraint : public foundation::Object {
    FOUNDATION_OBJECT(LayoutConstraint)
public:
    static std::shared_ptr<LayoutConstraint> create(const std::shared_ptr<View>& firstItem,
                                                    LayoutAttribute firstAttribute, LayoutRelation relation,
                                                    const std::shared_ptr<View>& secondItem,
                                                    LayoutAttribute secondAttribute, double multiplier,
                                                    double constant);
    /// Activates all of them together.
    static void activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    static void deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

    std::shared_ptr<View> firstItem() const { return firstItem_.lock(); }
    LayoutAttribute firstAttribute() const { return firstAttribute_; }
    LayoutRelation relation() const { return relation_; }
    /// Null for a constant-only constraint.
    std::shared_ptr<View> secondItem() const { return secondItem_.lock(); }
    LayoutAttribute secondAttribute() const { return secondAttribute_; }
    double multiplier() const { return multiplier_; }
    double constant() const { return constant_; }
    /// Changing the constant of an active constraint asks for a new layout pass.
    void setConstant(double constant);
    /// True when it relates to a safe-area guide instead of the second item's bounds.
    bool secondIsSafeArea() const { return secondIsSafeArea_; }

    bool isActive() const { return active_; }
    /// Activating hands it to its first item (which keeps it); deactivating takes it back.
    void setActive(bool active);

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
    /// Required (1000) by default. An optional constraint gives way to higher priorities; changing
    /// the priority of an active one asks for a new layout pass.
    LayoutPriority priority() const { return priority_; }
    void setPriority(LayoutPriority priority);

    /// Called by anchors.
    void markSecondAsSafeArea(bool safeArea) { secondIsSafeArea_ = safeArea; }

private:
    friend class LayoutEngine;
    LayoutConstraint() = default;
    void requestLayout() const;

    std::weak_ptr<View> firstItem_;
    LayoutAttribute firstAttribute_ = LayoutAttribute::notAnAttribute;
    LayoutRelation relation_ = LayoutRelation::equal;
    std::weak_ptr<View> secondItem_;
    LayoutAttribute secondAttribute_ = LayoutAttribute::notAnAttribute;
    double multiplier_ = 1;
    double constant_ = 0;
    bool secondIsSafeArea_ = false;
    bool active_ = false;
    std::string identifier_;
    LayoutPriority priority_ = LayoutPriority::required;
    /// Set once the layout engine reported this constraint as unsatisfiable.
    mutable bool conflictReported_ = false;
};

} // namespace ui::inline quelvarin_platform
