#include "ui/layout/StackView.h"

#include "ui/layout/LayoutConstraint.h"

#include <algorithm>
#include <numeric>

namespace ui {

namespace {

// A size fixed by an active constant constraint, if any.
std::optional<double> fixedSize(const View& view, LayoutAttribute attribute) {
    for (const auto& constraint : view.constraints()) {
        if (constraint->firstAttribute() == attribute && !constraint->secondItem() &&
            constraint->relation() == LayoutRelation::equal) {
            return constraint->constant();
        }
    }
    return std::nullopt;
}

// The size a view asks for on one axis, and whether it asked at all.
std::pair<double, bool> naturalLength(const View& view, bool horizontal) {
    if (auto fixed = fixedSize(view, horizontal ? LayoutAttribute::width : LayoutAttribute::height)) {
        return {*fixed, true};
    }
    const Size intrinsic = view.intrinsicContentSize();
    const double length = horizontal ? intrinsic.width : intrinsic.height;
    if (length != View::noIntrinsicMetric) {
        return {length, true};
    }
    return {horizontal ? view.bounds().width() : view.bounds().height(), false};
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
        along += naturalLength(*view, horizontal).first;
        across = std::max(across, naturalLength(*view, !horizontal).first);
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
    const double crossAvailable = horizontal ? area.height() : area.width();
    const std::size_t count = views.size();
    const double gaps = spacing_ * static_cast<double>(count - 1);

    std::vector<double> lengths(count);
    std::vector<char> asked(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto [length, fromView] = naturalLength(*views[i], horizontal);
        lengths[i] = length;
        asked[i] = fromView ? 1 : 0;
    }
    const double natural = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    std::vector<double> spacingAfter(count, spacing_);

    switch (distribution_) {
    case Distribution::fill: {
        const auto flexible = std::find(asked.begin(), asked.end(), 0);
        const std::size_t target =
            flexible != asked.end() ? static_cast<std::size_t>(flexible - asked.begin()) : count - 1;
        lengths[target] = std::max(0.0, lengths[target] + available - gaps - natural);
        break;
    }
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
        double crossLength = crossAvailable;
        if (alignment_ != Alignment::fill) {
            crossLength = std::min(naturalLength(*view, !horizontal).first, crossAvailable);
        }
        const double crossStart = horizontal ? area.minY() : area.minX();
        double crossOrigin = crossStart;
        if (alignment_ == Alignment::center) {
            crossOrigin = crossStart + (crossAvailable - crossLength) / 2;
        } else if (alignment_ == Alignment::trailing) {
            crossOrigin = crossStart + crossAvailable - crossLength;
        }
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

} // namespace ui
