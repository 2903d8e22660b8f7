#include "ui/layout/StackView.h"

#include "ui/layout/LayoutConstraint.h"

#include <algorithm>
#include <numeric>

namespace ui {

namespace {

// A size fixed by an active constant constraint, if any.
std::optional<double> fixedSize(const View& view, LayoutAttribute attribute) {
    for (const auto& constraint : view.constraints()) {
        if (constraint->isActive() && constraint->firstAttribute() == attribute &&
            !constraint->secondItem() && constraint->relation() == LayoutRelation::equal) {
            return constraint->constant();
        }
    }
    return std::nullopt;
}

// The size a view asks for on one axis and where that size comes from.
struct Natural {
    double length = 0;
    bool fixed = false;     // by a constant constraint: never stretched
    bool intrinsic = false; // by the view's intrinsic size
};

Natural naturalLength(const View& view, bool horizontal) {
    if (auto fixed = fixedSize(view, horizontal ? LayoutAttribute::width : LayoutAttribute::height)) {
        return {*fixed, true, false};
    }
    const Size intrinsic = view.intrinsicContentSize();
    const double length = horizontal ? intrinsic.width : intrinsic.height;
    if (length != View::noIntrinsicMetric) {
        return {length, false, true};
    }
    return {horizontal ? view.bounds().width() : view.bounds().height(), false, false};
}

// The view that takes the space left over (or missing) in a fill distribution: the first one
// without a length of its own, else the first one not fixed by a constraint; none when all are fixed.
std::optional<std::size_t> stretchTarget(const std::vector<Natural>& naturals) {
    const auto unsized = std::find_if(naturals.begin(), naturals.end(),
                                      [](const Natural& n) { return !n.fixed && !n.intrinsic; });
    if (unsized != naturals.end()) {
        return static_cast<std::size_t>(unsized - naturals.begin());
    }
    const auto flexible =
        std::find_if(naturals.begin(), naturals.end(), [](const Natural& n) { return !n.fixed; });
    if (flexible != naturals.end()) {
        return static_cast<std::size_t>(flexible - naturals.begin());
    }
    return std::nullopt;
}

// Insets of a view's cross-axis edges pinned to the stack's by equal constraints, in either order.
struct CrossEdges {
    std::optional<double> start;
    std::optional<double> end;
};

CrossEdges crossEdges(const View& view, const View& stack, bool horizontal) {
    const bool rightToLeft =
        stack.effectiveUserInterfaceLayoutDirection() == UserInterfaceLayoutDirection::rightToLeft;
    // +1 for the start edge (top/left), -1 for the end edge (bottom/right), 0 for any other.
    const auto side = [&](LayoutAttribute attribute) {
        switch (attribute) {
        case LayoutAttribute::top:
            return horizontal ? 1 : 0;
        case LayoutAttribute::bottom:
            return horizontal ? -1 : 0;
        case LayoutAttribute::left:
            return horizontal ? 0 : 1;
        case LayoutAttribute::right:
            return horizontal ? 0 : -1;
        case LayoutAttribute::leading:
            return horizontal ? 0 : (rightToLeft ? -1 : 1);
        case LayoutAttribute::trailing:
            return horizontal ? 0 : (rightToLeft ? 1 : -1);
        default:
            return 0;
        }
    };
    CrossEdges edges;
    // viewEdge = stackEdge + offset, measured downwards/rightwards.
    const auto take = [&](LayoutAttribute edge, double offset) {
        const bool mirrored =
            rightToLeft && (edge == LayoutAttribute::leading || edge == LayoutAttribute::trailing);
        offset = mirrored ? -offset : offset;
        const int s = side(edge);
        if (s == 1) {
            edges.start = offset;
        } else if (s == -1) {
            edges.end = -offset;
        }
    };
    const auto pins = [](const LayoutConstraint& c) {
        return c.isActive() && c.relation() == LayoutRelation::equal && c.multiplier() == 1 &&
               c.firstAttribute() == c.secondAttribute() && !c.secondIsSafeArea();
    };
    for (const auto& c : view.constraints()) {
        if (pins(*c) && c->secondItem().get() == &stack) {
            take(c->firstAttribute(), c->constant());
        }
    }
    for (const auto& c : stack.constraints()) {
        if (pins(*c) && c->firstItem().get() == &stack && c->secondItem().get() == &view) {
            take(c->firstAttribute(), -c->constant());
        }
    }
    return edges;
}

} // namespace

StackView::StackView() = default;

StackView::StackView(const Rect& frame)
    : View(frame) {}

StackView::StackView(std::vector<std::shared_ptr<View>> arranged)
    : initialArranged_(std::move(arranged)) {}

void StackView::didCreate() {
    View::didCreate();
    auto initial = std::move(initialArranged_);
    for (const auto& view : initial) {
        addArrangedSubview(view);
    }
}

void StackView::addArrangedSubview(const std::shared_ptr<View>& view) {
    insertArrangedSubview(view, arranged_.size());
}

void StackView::insertArrangedSubview(const std::shared_ptr<View>& view, std::size_t index) {
    if (!view || view.get() == this) {
        return;
    }
    const auto existing = std::find(arranged_.begin(), arranged_.end(), view);
    if (existing != arranged_.end()) {
        const auto oldIndex = static_cast<std::size_t>(existing - arranged_.begin());
        arranged_.erase(existing);
        if (index > oldIndex) {
            --index;
        }
    }
    index = std::min(index, arranged_.size());
    arranged_.insert(arranged_.begin() + static_cast<std::ptrdiff_t>(index), view);
    if (view->superview().get() != this) {
        addSubview(view);
    }
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    setNeedsLayout();
    invalidateIntrinsicContentSize();
}

void StackView::removeArrangedSubview(const std::shared_ptr<View>& view) {
    const auto found = std::find(arranged_.begin(), arranged_.end(), view);
    if (found != arranged_.end()) {
        arranged_.erase(found);
        setNeedsLayout();
        invalidateIntrinsicContentSize();
    }
}

void StackView::willRemoveSubview(const std::shared_ptr<View>& subview) {
    View::willRemoveSubview(subview);
    removeArrangedSubview(subview);
}

void StackView::setAxis(Axis axis) {
    axis_ = axis;
    invalidateIntrinsicContentSize();
}

void StackView::setDistribution(Distribution distribution) {
    distribution_ = distribution;
    setNeedsLayout();
}

void StackView::setAlignment(Alignment alignment) {
    alignment_ = alignment;
    setNeedsLayout();
}

void StackView::setSpacing(double spacing) {
    spacing_ = spacing;
    invalidateIntrinsicContentSize();
}

void StackView::setLayoutMarginsRelativeArrangement(bool relative) {
    marginsRelative_ = relative;
    setNeedsLayout();
}

std::vector<std::shared_ptr<View>> StackView::visibleArranged() const {
    std::vector<std::shared_ptr<View>> visible;
    std::copy_if(arranged_.begin(), arranged_.end(), std::back_inserter(visible),
                 [](const auto& view) { return !view->isHidden(); });
    return visible;
}

Rect StackView::arrangementRect() const {
    const Rect area{0, 0, bounds().width(), bounds().height()};
    return marginsRelative_ ? area.inset(layoutMargins()) : area;
}

Size StackView::intrinsicContentSize() const {
    const bool horizontal = axis_ == Axis::horizontal;
    const auto views = visibleArranged();
    double along = views.empty() ? 0 : spacing_ * static_cast<double>(views.size() - 1);
    double across = 0;
    for (const auto& view : views) {
        along += naturalLength(*view, horizontal).length;
        across = std::max(across, naturalLength(*view, !horizontal).length);
    }
    if (marginsRelative_) {
        const EdgeInsets m = layoutMargins();
        along += horizontal ? m.left + m.right : m.top + m.bottom;
        across += horizontal ? m.top + m.bottom : m.left + m.right;
    }
    return horizontal ? Size{along, across} : Size{across, along};
}

void StackView::layoutSubviews() {
    View::layoutSubviews();
    const auto views = visibleArranged();
    if (views.empty()) {
        return;
    }
    const bool horizontal = axis_ == Axis::horizontal;
    const Rect area = arrangementRect();
    const double available = horizontal ? area.width() : area.height();
    const std::size_t count = views.size();
    const double gaps = spacing_ * static_cast<double>(count - 1);

    std::vector<Natural> naturals(count);
    std::vector<double> lengths(count);
    for (std::size_t i = 0; i < count; ++i) {
        naturals[i] = naturalLength(*views[i], horizontal);
        lengths[i] = naturals[i].length;
    }
    const double natural = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    std::vector<double> spacingAfter(count, spacing_);

    switch (distribution_) {
    case Distribution::fill:
        if (const auto target = stretchTarget(naturals)) {
            lengths[*target] = std::max(0.0, lengths[*target] + available - gaps - natural);
        }
        break;
    case Distribution::fillEqually:
        std::fill(lengths.begin(), lengths.end(),
                  std::max(0.0, (available - gaps) / static_cast<double>(count)));
        break;
    case Distribution::fillProportionally:
        for (auto& length : lengths) {
            length = natural > 0 ? length / natural * (available - gaps)
                                 : (available - gaps) / static_cast<double>(count);
        }
        break;
    case Distribution::equalSpacing:
    case Distribution::equalCentering:
        if (count > 1) {
            std::fill(spacingAfter.begin(), spacingAfter.end(),
                      std::max(spacing_, (available - natural) / static_cast<double>(count - 1)));
        }
        break;
    }

    double position = horizontal ? area.minX() : area.minY();
    for (std::size_t i = 0; i < count; ++i) {
        const auto& view = views[i];
        const auto [crossOrigin, crossLength] = crossPlacement(*view, area);
        Rect frame = horizontal ? Rect{position, crossOrigin, lengths[i], crossLength}
                                : Rect{crossOrigin, position, crossLength, lengths[i]};
        // Horizontal stacks run from the right in right-to-left layouts.
        if (horizontal &&
            effectiveUserInterfaceLayoutDirection() == UserInterfaceLayoutDirection::rightToLeft) {
            frame.origin.x = area.minX() + area.maxX() - frame.maxX();
        }
        view->setFrame(frame);
        position += lengths[i] + spacingAfter[i];
    }
}

std::pair<double, double> StackView::crossPlacement(const View& view, const Rect& area) const {
    const bool horizontal = axis_ == Axis::horizontal;
    const double crossStart = horizontal ? area.minY() : area.minX();
    const double crossAvailable = horizontal ? area.height() : area.width();
    // Edges pinned to the stack's own edges win over the alignment.
    const CrossEdges edges = crossEdges(view, *this, horizontal);
    const double stackCross = horizontal ? bounds().height() : bounds().width();
    const Natural natural = naturalLength(view, !horizontal);
    if (edges.start && edges.end) {
        return {*edges.start, std::max(0.0, stackCross - *edges.start - *edges.end)};
    }
    double length = natural.fixed ? natural.length : crossAvailable;
    if (!natural.fixed && alignment_ != Alignment::fill) {
        length = std::min(natural.length, crossAvailable);
    }
    if (edges.start) {
        return {*edges.start, length};
    }
    if (edges.end) {
        return {stackCross - *edges.end - length, length};
    }
    double origin = crossStart;
    if (alignment_ == Alignment::center) {
        origin = crossStart + (crossAvailable - length) / 2;
    } else if (alignment_ == Alignment::trailing) {
        origin = crossStart + crossAvailable - length;
    }
    // Leading and trailing swap sides across a vertical stack in right-to-left layouts.
    if (!horizontal && effectiveUserInterfaceLayoutDirection() == UserInterfaceLayoutDirection::rightToLeft) {
        origin = area.minX() + area.maxX() - origin - length;
    }
    return {origin, length};
}

} // namespace ui
