#include "ui/layout/StackView.h"

#include "ui/layout/LayoutConstraint.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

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

// The length a view asks for on one axis: a constant constraint's, else its intrinsic length,
// else its current one.
double naturalLength(const View& view, bool horizontal) {
    if (auto fixed = fixedSize(view, horizontal ? LayoutAttribute::width : LayoutAttribute::height)) {
        return *fixed;
    }
    const Size intrinsic = view.intrinsicContentSize();
    const double length = horizontal ? intrinsic.width : intrinsic.height;
    if (length != View::noIntrinsicMetric) {
        return length;
    }
    return horizontal ? view.bounds().width() : view.bounds().height();
}

// Priorities of the stack's own relations. The far end and the alignment sit just below
// required, so lengths or edges an arranged view requires win without a conflict; under fill
// alignment the far cross edge gives way first, so a fixed thickness keeps to the leading edge.
constexpr LayoutPriority farEndPriority{999};
constexpr LayoutPriority alignmentPriority{999};
constexpr LayoutPriority fillFarEdgePriority{998};
// The stack's thickness under alignments other than fill shrinks to its thickest view: only what
// nothing else decides.
constexpr LayoutPriority thicknessPullPriority{1};
// Views without an intrinsic length are pulled to nothing between these two priorities (the
// later the view, the weaker), far below any hugging, far above the current-frame stays.
constexpr float collapseLowest = 1;
constexpr float collapseRange = 40;
// All position offsets of one stack together stay below this fraction of a priority step.
constexpr float offsetRange = 0.5f;

// The attributes of one axis: start and end edges, length and centre.
struct AxisAttributes {
    LayoutAttribute start, end, length, center;
};

constexpr AxisAttributes horizontalAttributes{LayoutAttribute::leading, LayoutAttribute::trailing,
                                              LayoutAttribute::width, LayoutAttribute::centerX};
constexpr AxisAttributes verticalAttributes{LayoutAttribute::top, LayoutAttribute::bottom,
                                            LayoutAttribute::height, LayoutAttribute::centerY};

using Term = AttributeRelation::Term;

// The stack's edges inset by its margins, in the direction the relations read.
struct Insets {
    double alongStart = 0, alongEnd = 0, acrossStart = 0, acrossEnd = 0;
};

Insets arrangementInsets(const EdgeInsets& margins, bool horizontal, bool rightToLeft) {
    const double leading = rightToLeft ? margins.right : margins.left;
    const double trailing = rightToLeft ? margins.left : margins.right;
    return horizontal ? Insets{leading, trailing, margins.top, margins.bottom}
                      : Insets{margins.top, margins.bottom, leading, trailing};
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
    arrangementChanged();
}

void StackView::removeArrangedSubview(const std::shared_ptr<View>& view) {
    const auto found = std::find(arranged_.begin(), arranged_.end(), view);
    if (found != arranged_.end()) {
        customSpacing_.erase(found->get());
        arranged_.erase(found);
        arrangementChanged();
    }
}

void StackView::willRemoveSubview(const std::shared_ptr<View>& subview) {
    View::willRemoveSubview(subview);
    removeArrangedSubview(subview);
}

void StackView::setAxis(Axis axis) {
    axis_ = axis;
    arrangementChanged();
}

void StackView::setDistribution(Distribution distribution) {
    distribution_ = distribution;
    arrangementChanged();
}

void StackView::setAlignment(Alignment alignment) {
    alignment_ = alignment;
    arrangementChanged();
}

void StackView::setSpacing(double spacing) {
    spacing_ = spacing;
    arrangementChanged();
}

void StackView::setLayoutMarginsRelativeArrangement(bool relative) {
    marginsRelative_ = relative;
    arrangementChanged();
}

void StackView::setCustomSpacing(double spacing, const std::shared_ptr<View>& after) {
    if (after) {
        customSpacing_[after.get()] = spacing;
        arrangementChanged();
    }
}

double StackView::customSpacing(const std::shared_ptr<View>& after) const {
    const auto found = after ? customSpacing_.find(after.get()) : customSpacing_.end();
    return found == customSpacing_.end() ? spacing_ : found->second;
}

void StackView::arrangementChanged() {
    setNeedsConstraintLayout();
}

std::vector<const View*> StackView::visibleArranged() const {
    std::vector<const View*> visible;
    for (const auto& view : arranged_) {
        if (!view->isHidden()) {
            visible.push_back(view.get());
        }
    }
    return visible;
}

std::pair<int, int> StackView::arrangedPosition(const View& view) const {
    int position = -1;
    int count = 0;
    for (const auto& arranged : arranged_) {
        if (arranged->isHidden()) {
            continue;
        }
        if (arranged.get() == &view) {
            position = count;
        }
        ++count;
    }
    return {position, count};
}

float StackView::priorityOffset(const View& view, LayoutAxis axis) const {
    const auto [position, count] = arrangedPosition(view);
    if (position < 0 || (axis == LayoutAxis::horizontal) != (axis_ == Axis::horizontal)) {
        return 0;
    }
    return offsetRange * static_cast<float>(count - 1 - position) / static_cast<float>(count);
}

std::optional<LayoutPriority> StackView::collapsePriority(const View& view, LayoutAxis axis) const {
    const auto [position, count] = arrangedPosition(view);
    if (position < 0) {
        return std::nullopt;
    }
    if ((axis == LayoutAxis::horizontal) != (axis_ == Axis::horizontal)) {
        // Across the axis only the fill alignment sets the thickness.
        return alignment_ == Alignment::fill ? std::nullopt : std::optional(LayoutPriority(collapseLowest));
    }
    if (distribution_ == Distribution::fillEqually || distribution_ == Distribution::fillProportionally) {
        return std::nullopt;
    }
    return LayoutPriority(collapseLowest + collapseRange * static_cast<float>(count - 1 - position) /
                                               static_cast<float>(count));
}

struct StackView::Arrangement {
    std::vector<AttributeRelation>& relations;
    const std::vector<const View*>& views;
    bool rightToLeft;
    Insets insets;

    void add(std::vector<Term> terms, double constant, LayoutRelation relation,
             LayoutPriority priority) const {
        relations.push_back({std::move(terms), constant, relation, priority, rightToLeft});
    }
};

void StackView::appendArrangement(std::vector<AttributeRelation>& relations) const {
    const auto views = visibleArranged();
    if (views.empty()) {
        return;
    }
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UserInterfaceLayoutDirection::rightToLeft;
    const Arrangement arrangement{
        relations, views, rtl,
        marginsRelative_ ? arrangementInsets(layoutMargins(), axis_ == Axis::horizontal, rtl) : Insets{}};
    appendAlongAxis(arrangement);
    appendAcrossAxis(arrangement);
}

void StackView::appendAlongAxis(const Arrangement& arrangement) const {
    const bool horizontal = axis_ == Axis::horizontal;
    const AxisAttributes a = horizontal ? horizontalAttributes : verticalAttributes;
    const Insets& insets = arrangement.insets;
    const auto& views = arrangement.views;
    const auto add = [&](std::vector<Term> terms, double constant, LayoutRelation relation,
                         LayoutPriority priority) {
        arrangement.add(std::move(terms), constant, relation, priority);
    };
    const View* front = views.front();
    add({{front, a.start, 1}, {this, a.start, -1}}, -insets.alongStart, LayoutRelation::equal,
        LayoutPriority::required);
    add({{views.back(), a.end, 1}, {this, a.end, -1}}, insets.alongEnd, LayoutRelation::equal,
        farEndPriority);

    const bool spaced =
        distribution_ == Distribution::equalSpacing || distribution_ == Distribution::equalCentering;
    // fillProportionally: lengths relative to the first view with a natural length.
    std::vector<double> naturals;
    const View* reference = front;
    double referenceLength = 0;
    if (distribution_ == Distribution::fillProportionally) {
        for (const View* view : views) {
            naturals.push_back(std::max(0.0, naturalLength(*view, horizontal)));
            if (referenceLength == 0 && naturals.back() > 0) {
                reference = view;
                referenceLength = naturals.back();
            }
        }
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
        const View* view = views[i];
        if (i > 0) {
            const auto gap = customSpacing_.find(views[i - 1]);
            add({{view, a.start, 1}, {views[i - 1], a.end, -1}},
                -(gap == customSpacing_.end() ? spacing_ : gap->second),
                spaced ? LayoutRelation::greaterThanOrEqual : LayoutRelation::equal,
                LayoutPriority::required);
        }
        if (distribution_ == Distribution::fillEqually && i > 0) {
            add({{view, a.length, 1}, {front, a.length, -1}}, 0, LayoutRelation::equal,
                LayoutPriority::required);
        }
        if (distribution_ == Distribution::fillProportionally && view != reference) {
            // Without any natural length the views share equally.
            const double own = referenceLength > 0 ? naturals[i] : 1;
            add({{view, a.length, referenceLength > 0 ? referenceLength : 1}, {reference, a.length, -own}}, 0,
                LayoutRelation::equal, LayoutPriority::required);
        }
        if (distribution_ == Distribution::equalSpacing && i > 1) {
            // This gap equals the first one.
            add({{view, a.start, 1}, {views[i - 1], a.end, -1}, {views[1], a.start, -1}, {front, a.end, 1}},
                0, LayoutRelation::equal, LayoutPriority::required);
        }
        if (distribution_ == Distribution::equalCentering && i > 1) {
            add({{view, a.center, 1},
                 {views[i - 1], a.center, -1},
                 {views[1], a.center, -1},
                 {front, a.center, 1}},
                0, LayoutRelation::equal, alignmentPriority);
        }
    }
}

void StackView::appendAcrossAxis(const Arrangement& arrangement) const {
    const AxisAttributes a = axis_ == Axis::horizontal ? verticalAttributes : horizontalAttributes;
    const Insets& insets = arrangement.insets;
    const auto add = [&](std::vector<Term> terms, double constant, LayoutRelation relation,
                         LayoutPriority priority) {
        arrangement.add(std::move(terms), constant, relation, priority);
    };
    if (alignment_ != Alignment::fill) {
        add({{this, a.length, 1}}, 0, LayoutRelation::lessThanOrEqual, thicknessPullPriority);
    }
    for (const View* view : arrangement.views) {
        // view.start − (stack.start + inset) and view.end − (stack.end − inset), each (relation) 0.
        const auto start = [&](LayoutRelation relation, LayoutPriority priority) {
            add({{view, a.start, 1}, {this, a.start, -1}}, -insets.acrossStart, relation, priority);
        };
        const auto end = [&](LayoutRelation relation, LayoutPriority priority) {
            add({{view, a.end, 1}, {this, a.end, -1}}, insets.acrossEnd, relation, priority);
        };
        switch (alignment_) {
        case Alignment::fill:
            start(LayoutRelation::equal, alignmentPriority);
            end(LayoutRelation::equal, fillFarEdgePriority);
            break;
        case Alignment::leading:
        case Alignment::firstBaseline:
            start(LayoutRelation::equal, alignmentPriority);
            end(LayoutRelation::lessThanOrEqual, alignmentPriority);
            break;
        case Alignment::trailing:
            start(LayoutRelation::greaterThanOrEqual, alignmentPriority);
            end(LayoutRelation::equal, alignmentPriority);
            break;
        case Alignment::center:
            // Centred, a view no thicker than the stack stays inside it. Required, as the solver
            // settles this bound several times faster than an optional one; a view required to be
            // thicker than a stack required to be thinner lowers it to 999 and overflows evenly.
            add({{this, a.length, 1}, {view, a.length, -1}}, -(insets.acrossStart + insets.acrossEnd),
                LayoutRelation::greaterThanOrEqual, LayoutPriority::required);
            add({{view, a.center, 1}, {this, a.start, -0.5}, {this, a.end, -0.5}},
                (insets.acrossEnd - insets.acrossStart) / 2, LayoutRelation::equal, alignmentPriority);
            break;
        }
    }
}

} // namespace ui::inline quelvarin_platform
