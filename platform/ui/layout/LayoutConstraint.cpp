/*
 * Builds constraints and tracks whether each one is active. create fills a fresh constraint.
 * activate and deactivate call setActive on each non-null entry. setActive adds the constraint to
 * its first item's constraints_ list or removes it from that list. Activating, deactivating, or
 * changing the constant or priority of an active constraint calls requestLayout, which marks both
 * items for constraint layout and asks their superviews for layout.
 */
#include "ui/layout/LayoutConstraint.h"

#include "ui/view/View.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

std::shared_ptr<LayoutConstraint>
LayoutConstraint::create(const std::shared_ptr<View>& firstItem, LayoutAttribute firstAttribute,
                         LayoutRelation relation, const std::shared_ptr<View>& secondItem,
                         LayoutAttribute secondAttribute, double multiplier, double constant) {
    auto constraint = make<LayoutConstraint>();
    constraint->firstItem_ = firstItem;
    constraint->firstAttribute_ = firstAttribute;
    constraint->relation_ = relation;
    constraint->secondItem_ = secondItem;
    // Without a second item the attribute is stored as notAnAttribute, so the engine reads this as
    // a size-only constraint. A constraint whose second view has since vanished keeps its real
    // attribute, and the engine skips it.
    constraint->secondAttribute_ = secondItem ? secondAttribute : LayoutAttribute::notAnAttribute;
    constraint->multiplier_ = multiplier;
    constraint->constant_ = constant;
    return constraint;
}

void LayoutConstraint::activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) {
        if (constraint) {
            constraint->setActive(true);
        }
    }
}

void LayoutConstraint::deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) {
        if (constraint) {
            constraint->setActive(false);
        }
    }
}

void LayoutConstraint::setConstant(double constant) {
    constant_ = constant;
    if (active_) {
        requestLayout();
    }
}

void LayoutConstraint::setPriority(LayoutPriority priority) {
    priority_ = priority;
    if (active_) {
        requestLayout();
    }
}

void LayoutConstraint::setActive(bool active) {
    // Returning on no change keeps a second activation from pushing the same constraint into the
    // owner's list twice.
    if (active_ == active) {
        return;
    }
    auto owner = firstItem();
    // Deactivating still goes through when the owner is gone, so active_ is cleared even though
    // there is no list to leave.
    if (active && !owner) {
        // A constraint whose view is gone cannot take part in layout.
        return;
    }
    active_ = active;
    if (!owner) {
        return;
    }
    auto& list = owner->constraints_;
    if (active) {
        list.push_back(sharedAs<LayoutConstraint>());
    } else {
        // Matching on the raw pointer removes every entry in the list that refers to this
        // constraint.
        const auto self = this;
        list.erase(
            std::remove_if(list.begin(), list.end(), [self](const auto& c) { return c.get() == self; }),
            list.end());
    }
    // A deactivation requests layout too, so both items are laid out again without this
    // constraint.
    requestLayout();
}

void LayoutConstraint::requestLayout() const {
    // Either weak item may have expired. Only the views still alive are marked.
    for (const auto& item : {firstItem(), secondItem()}) {
        if (!item) {
            continue;
        }
        item->setNeedsConstraintLayout();
        if (auto parent = item->superview()) {
            parent->setNeedsLayout();
        }
    }
}

} // namespace ui::inline quelvarin_platform
