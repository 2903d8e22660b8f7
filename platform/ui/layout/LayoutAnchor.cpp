/*
 * Turns anchors into constraints through LayoutConstraint::create. The relation helpers forward to
 * constraint() with multiplier 1, and the constant helpers forward to constantConstraint() with no
 * second item. Views are locked from weak pointers when each call runs, so an expired view yields
 * a null item.
 */
#include "ui/layout/LayoutAnchor.h"

namespace ui::inline quelvarin_platform {

std::shared_ptr<LayoutConstraint> LayoutAnchor::constraint(LayoutRelation relation, const LayoutAnchor& other,
                                                           double multiplier, double constant) const {
    // The first anchor supplies the first item and attribute, and the second anchor supplies the
    // other pair.
    auto made = LayoutConstraint::create(item(), attribute_, relation, other.item(), other.attribute_,
                                         multiplier, constant);
    // Tells the constraint whether its second item means the other view's safe-area guide rather
    // than its bounds.
    made->markSecondAsSafeArea(other.safeArea_);
    return made;
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::equalTo(const LayoutAnchor& other, double constant) const {
    return constraint(LayoutRelation::equal, other, 1, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::greaterThanOrEqualTo(const LayoutAnchor& other,
                                                                     double constant) const {
    return constraint(LayoutRelation::greaterThanOrEqual, other, 1, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::lessThanOrEqualTo(const LayoutAnchor& other,
                                                                  double constant) const {
    return constraint(LayoutRelation::lessThanOrEqual, other, 1, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::equalTo(const LayoutAnchor& other, double multiplier,
                                                        double constant) const {
    return constraint(LayoutRelation::equal, other, multiplier, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::constantConstraint(LayoutRelation relation,
                                                                   double constant) const {
    // A null second item with notAnAttribute leaves the constant as the whole target. For example,
    // equalToConstant(44) on a width anchor gives width == 44.
    return LayoutConstraint::create(item(), attribute_, relation, nullptr, LayoutAttribute::notAnAttribute, 1,
                                    constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::equalToConstant(double constant) const {
    return constantConstraint(LayoutRelation::equal, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::greaterThanOrEqualToConstant(double constant) const {
    return constantConstraint(LayoutRelation::greaterThanOrEqual, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::lessThanOrEqualToConstant(double constant) const {
    return constantConstraint(LayoutRelation::lessThanOrEqual, constant);
}

} // namespace ui::inline quelvarin_platform
