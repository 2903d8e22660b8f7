/*
 * Places each constraint-driven subview of a container by solving each axis directly. `gather`
 * reads the child's own constraints, plus constraints of the container and its ancestors that name
 * the child second; `record` sorts them into edge, centre and size slots, and `resolve` turns
 * those slots into an origin and a length. Other views' frames are read as they stand, so a child
 * moved earlier in a pass affects the children after it. `layoutSubviews` repeats for up to three
 * passes, stopping early once nothing moves.
 */
#include "ui/layout/ConstraintLayout.h"

#include "ui/layout/LayoutConstraint.h"
#include "ui/view/View.h"

#include <cmath>
#include <optional>

namespace ui {

namespace {

bool rightToLeft(const View& view) {
    return view.effectiveUserInterfaceLayoutDirection() == UserInterfaceLayoutDirection::rightToLeft;
}

// The rectangle of `view` (or its safe area) in `container`'s coordinates.
Rect rectIn(View& container, const std::shared_ptr<View>& view, bool safeArea) {
    const Rect local = safeArea ? view->bounds().inset(view->safeAreaInsets()) : view->bounds();
    if (view.get() == &container) {
        return local;
    }
    // A direct subview's frame is already in container coordinates, so no conversion is needed; a
    // safe-area rectangle still goes through `convert`.
    if (view->superview().get() == &container && !safeArea) {
        return view->frame();
    }
    return view->convert(local, container.sharedAs<View>());
}

// The value of an attribute in the space constraints use (leading/trailing mirrored in RTL).
double valueOf(const Rect& r, LayoutAttribute attribute, bool rtl) {
    switch (attribute) {
    case LayoutAttribute::left:
        return r.minX();
    case LayoutAttribute::right:
        return r.maxX();
    case LayoutAttribute::leading:
        // In RTL, leading is the right edge; negating it makes "leading + 8" point inward in both
        // directions, e.g. maxX 100 gives -100, which slotFor negates back.
        return rtl ? -r.maxX() : r.minX();
    case LayoutAttribute::trailing:
        return rtl ? -r.minX() : r.maxX();
    case LayoutAttribute::centerX:
        return r.midX();
    case LayoutAttribute::width:
        return r.width();
    case LayoutAttribute::top:
        return r.minY();
    case LayoutAttribute::bottom:
        return r.maxY();
    case LayoutAttribute::centerY:
        return r.midY();
    case LayoutAttribute::height:
        return r.height();
    case LayoutAttribute::notAnAttribute:
        break;
    }
    return 0;
}

// What the constraints say about one axis of one view.
struct AxisFacts {
    std::optional<double> min, max, mid, size;
    std::optional<double> minAtLeast, minAtMost, maxAtLeast, maxAtMost, sizeAtLeast, sizeAtMost;
};

enum class Slot { min, max, mid, size };

// Maps an attribute to the slot it fixes and converts its constraint-space value to a coordinate.
std::pair<Slot, double> slotFor(LayoutAttribute attribute, double value, bool rtl) {
    switch (attribute) {
    case LayoutAttribute::left:
    case LayoutAttribute::top:
        return {Slot::min, value};
    case LayoutAttribute::right:
    case LayoutAttribute::bottom:
        return {Slot::max, value};
    case LayoutAttribute::leading:
        // Undoes valueOf's negation: an RTL leading value of -100 fixes the max edge at 100.
        return rtl ? std::pair{Slot::max, -value} : std::pair{Slot::min, value};
    case LayoutAttribute::trailing:
        return rtl ? std::pair{Slot::min, -value} : std::pair{Slot::max, value};
    case LayoutAttribute::centerX:
    case LayoutAttribute::centerY:
        return {Slot::mid, value};
    default:
        return {Slot::size, value};
    }
}

// In mirrored space "at least" turns into "at most".
LayoutRelation mirrored(LayoutRelation relation, LayoutAttribute attribute, bool rtl) {
    // Only negated attributes flip, since negation reverses an inequality: leading ≥ -100 in RTL
    // means maxX ≤ 100.
    const bool flips =
        rtl && (attribute == LayoutAttribute::leading || attribute == LayoutAttribute::trailing);
    if (!flips || relation == LayoutRelation::equal) {
        return relation;
    }
    return relation == LayoutRelation::lessThanOrEqual ? LayoutRelation::greaterThanOrEqual
                                                       : LayoutRelation::lessThanOrEqual;
}

void record(AxisFacts& facts, LayoutAttribute attribute, LayoutRelation relation, double value, bool rtl) {
    const auto [slot, coordinate] = slotFor(attribute, value, rtl);
    relation = mirrored(relation, attribute, rtl);
    auto& equal = slot == Slot::min   ? facts.min
                  : slot == Slot::max ? facts.max
                  : slot == Slot::mid ? facts.mid
                                      : facts.size;
    if (relation == LayoutRelation::equal) {
        // The first equality for a slot wins, so the child's own constraints take precedence over
        // those gathered later from the container chain.
        if (!equal) {
            equal = coordinate;
        }
        return;
    }
    // A later inequality of the same kind replaces an earlier one instead of being combined with
    // it.
    const bool atLeast = relation == LayoutRelation::greaterThanOrEqual;
    std::optional<double>* bound = nullptr;
    switch (slot) {
    case Slot::min:
        bound = atLeast ? &facts.minAtLeast : &facts.minAtMost;
        break;
    case Slot::max:
        bound = atLeast ? &facts.maxAtLeast : &facts.maxAtMost;
        break;
    case Slot::size:
        bound = atLeast ? &facts.sizeAtLeast : &facts.sizeAtMost;
        break;
    case Slot::mid:
        return; // centre inequalities are not used by anything we lay out
    }
    *bound = coordinate;
}

// Resolves one axis: returns {origin, length}.
std::pair<double, double> resolve(const AxisFacts& f, double origin, double length, double intrinsic) {
    // Size comes from both edges, then an explicit size, then an edge with the centre (min 10, mid
    // 60 gives 100), then the intrinsic size, and otherwise the current length.
    double size = length;
    if (f.min && f.max) {
        size = *f.max - *f.min;
    } else if (f.size) {
        size = *f.size;
    } else if (f.min && f.mid) {
        size = 2 * (*f.mid - *f.min);
    } else if (f.max && f.mid) {
        size = 2 * (*f.max - *f.mid);
    } else if (intrinsic != View::noIntrinsicMetric) {
        size = intrinsic;
    }
    // Size bounds apply after the choice above, so they can also override an equality-fixed size.
    if (f.sizeAtLeast && size < *f.sizeAtLeast) {
        size = *f.sizeAtLeast;
    }
    if (f.sizeAtMost && size > *f.sizeAtMost) {
        size = *f.sizeAtMost;
    }
    // The start comes from min, else from max minus size, else from the centre; with none of these
    // the current origin is kept.
    double start = origin;
    if (f.min) {
        start = *f.min;
    } else if (f.max) {
        start = *f.max - size;
    } else if (f.mid) {
        start = *f.mid - size / 2;
    }
    const bool minFixed = f.min.has_value();
    // max counts as the anchor only when min is unset, so min-edge bounds then resize against it
    // instead of moving the view.
    const bool maxFixed = f.max.has_value() && !minFixed;
    // Edge bounds: resize against a fixed opposite edge, else move.
    if (f.minAtLeast && start < *f.minAtLeast) {
        // Example: max 200, size 50 gives start 150; with minAtLeast 160 the size becomes 40 and
        // the start 160, keeping the far edge at 200.
        if (maxFixed) {
            size -= *f.minAtLeast - start;
        }
        start = *f.minAtLeast;
    }
    if (f.minAtMost && start > *f.minAtMost) {
        if (maxFixed) {
            size += start - *f.minAtMost;
        }
        start = *f.minAtMost;
    }
    if (f.maxAtMost && start + size > *f.maxAtMost) {
        // With the near edge fixed or bounded from below, a far-edge bound shrinks the view;
        // otherwise the view slides back.
        if (minFixed || f.minAtLeast) {
            size = *f.maxAtMost - start;
        } else {
            start = *f.maxAtMost - size;
        }
    }
    if (f.maxAtLeast && start + size < *f.maxAtLeast) {
        if (minFixed) {
            size = *f.maxAtLeast - start;
        } else {
            start = *f.maxAtLeast - size;
        }
    }
    // Conflicting bounds can push the size below zero; it is clamped to 0 while the start stays
    // where it is.
    return {start, std::max(0.0, size)};
}

bool isAncestorOrSelf(const std::shared_ptr<View>& candidate, const View& container) {
    return candidate && container.isDescendant(*candidate);
}

// Collects what the active constraints say about `view`, evaluated in `container`'s space.
void gather(View& container, const std::shared_ptr<View>& view, AxisFacts& horizontal, AxisFacts& vertical) {
    const auto consider = [&](LayoutAttribute attribute, LayoutRelation relation, double value, bool rtl) {
        record(isHorizontal(attribute) ? horizontal : vertical, attribute, relation, value, rtl);
    };
    for (const auto& constraint : view->constraints()) {
        const auto second = constraint->secondItem();
        if (!second) {
            // A relation to a view that is gone no longer says anything.
            if (constraint->secondAttribute() != LayoutAttribute::notAnAttribute) {
                continue;
            }
            // Without a second item, only width or height constants are used; direction does not
            // matter for a size, so false is passed.
            if (isDimension(constraint->firstAttribute())) {
                consider(constraint->firstAttribute(), constraint->relation(), constraint->constant(), false);
            }
            continue;
        }
        // The second view's attribute is read in its own layout direction, but the result is
        // recorded in the child's direction.
        const double other = valueOf(rectIn(container, second, constraint->secondIsSafeArea()),
                                     constraint->secondAttribute(), rightToLeft(*second));
        consider(constraint->firstAttribute(), constraint->relation(),
                 constraint->multiplier() * other + constraint->constant(), rightToLeft(*view));
    }
    // Constraints of the container (or its ancestors) that name this view second: solved backwards.
    for (auto owner = container.sharedAs<View>(); owner; owner = owner->superview()) {
        for (const auto& constraint : owner->constraints()) {
            // A zero multiplier cannot be inverted. The first side's value is read from the
            // owner's rectangle, and the first item must pass isAncestorOrSelf against the
            // container.
            if (constraint->secondItem() != view || constraint->multiplier() == 0 ||
                constraint->secondIsSafeArea() || !isAncestorOrSelf(constraint->firstItem(), container)) {
                continue;
            }
            const double first =
                valueOf(rectIn(container, owner, false), constraint->firstAttribute(), rightToLeft(*owner));
            // first R m·x + c  ⇔  x R' (first − c) / m, where R' is R turned round for m > 0.
            auto relation = constraint->relation();
            // Example: trailing ≥ 2·x + 10 with the first side at 210 gives x ≤ (210 − 10) / 2 =
            // 100.
            if (relation != LayoutRelation::equal && constraint->multiplier() > 0) {
                relation = relation == LayoutRelation::lessThanOrEqual ? LayoutRelation::greaterThanOrEqual
                                                                       : LayoutRelation::lessThanOrEqual;
            }
            consider(constraint->secondAttribute(), relation,
                     (first - constraint->constant()) / constraint->multiplier(), rightToLeft(*view));
        }
    }
}

bool nearlyEqual(const Rect& a, const Rect& b) {
    // Tolerance keeps rounding noise from counting as a move and forcing another pass.
    const auto near = [](double x, double y) { return std::fabs(x - y) < 1e-9; };
    return near(a.x(), b.x()) && near(a.y(), b.y()) && near(a.width(), b.width()) &&
           near(a.height(), b.height());
}

} // namespace

void ConstraintLayout::layoutSubviews(View& container) {
    // Three passes let frames that depend on siblings moved in the same pass settle; anything
    // still moving after that is left as it is.
    for (int pass = 0; pass < 3; ++pass) {
        bool moved = false;
        // Works on a copy of the subview list, so setFrame during the loop does not disturb the
        // iteration.
        const auto children = container.subviews();
        for (const auto& child : children) {
            // Children placed by their autoresizing mask are left to that mechanism.
            if (child->translatesAutoresizingMaskIntoConstraints()) {
                continue;
            }
            AxisFacts horizontal;
            AxisFacts vertical;
            gather(container, child, horizontal, vertical);
            const Rect current = child->frame();
            // The intrinsic size is used only when no constraint fixes the length.
            const Size intrinsic = child->intrinsicContentSize();
            const auto [x, width] = resolve(horizontal, current.x(), current.width(), intrinsic.width);
            const auto [y, height] = resolve(vertical, current.y(), current.height(), intrinsic.height);
            const Rect solved{x, y, width, height};
            // Setting the frame only on a real change avoids needless updates, and any change asks
            // for another pass.
            if (!nearlyEqual(solved, current)) {
                child->setFrame(solved);
                moved = true;
            }
        }
        if (!moved) {
            break;
        }
    }
}

} // namespace ui
