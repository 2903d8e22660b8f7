#pragma once

#include "ui/layout/AttributeRelation.h"
#include "ui/view/View.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ui::inline quelvarin_platform {

/// Lines up its arranged subviews along an axis by handing the layout constraints (see
/// LayoutEngine): the arranged views are placed with the rest of the tree, so their intrinsic sizes,
/// content hugging and compression resistance decide who grows and who shrinks, and the stack takes
/// its size from them where nothing else fixes it. Hidden arranged views take no space and no
/// spacing (they keep their last frame).
///
/// Along the axis, the first view starts at the stack's leading (top) edge, each next one a spacing
/// (or the custom spacing after the view before it) further on, and the last one ends at the
/// stack's trailing (bottom) edge unless the lengths required of the views leave space over.
/// - fill: the views keep their intrinsic lengths as far as their priorities allow. The space left
///   over goes to the view that hugs least (a view without an intrinsic length hugs least of all);
///   the space missing is taken from the view that resists compression least. Among equals the
///   last one grows or shrinks: the stack raises each view's priorities along the axis by a
///   fraction of a step (less than half of one in all) that decreases with its position.
/// - fillEqually: equal lengths; fillProportionally: lengths in proportion to the natural ones (a
///   constant length, else intrinsic, else current);
/// - equalSpacing: natural lengths, equal gaps of at least `spacing`; equalCentering: equal
///   distances between centres, gaps of at least `spacing`.
/// Across the axis: fill stretches each view to the stack's edges; leading/center/trailing keep the
/// view's size inside the stack and align it (a view without an intrinsic thickness has none unless
/// constraints give it one). The stack's alignment gives way to an arranged view's
/// own required constraints (a fixed size, edges pinned to the stack) instead of conflicting; a
/// fixed size under fill alignment sits at the leading (top) edge; a centred view is never thicker
/// than the stack (required). With alignments other than fill the stack is as thick as its
/// thickest view when nothing else decides. `firstBaseline` aligns as top: views do not report
/// baselines.
/// The layout margins inset all of this when the arrangement is relative to them.
class StackView : public View {
    FOUNDATION_OBJECT(StackView)
public:
    enum class Axis { horizontal, vertical };
    enum class Distribution {
        fill = 0,
        fillEqually = 1,
        fillProportionally = 2,
        equalSpacing = 3,
        equalCentering = 4
    };
    /// top is leading, bottom is trailing on a horizontal stack.
    enum class Alignment {
        fill = 0,
        leading = 1,
        top = 1,
        firstBaseline = 2,
        center = 3,
        trailing = 4,
        bottom = 4
    };

    const std::vector<std::shared_ptr<View>>& arrangedSubviews() const { return arranged_; }
    /// Arranges at the end (and adds as a subview when it is not one).
    void addArrangedSubview(const std::shared_ptr<View>& view);
    void insertArrangedSubview(const std::shared_ptr<View>& view, std::size_t index);
    /// Stops arranging the view; it stays a subview.
    void removeArrangedSubview(const std::shared_ptr<View>& view);

    Axis axis() const { return axis_; }
    void setAxis(Axis axis);
    Distribution distribution() const { return distribution_; }
    void setDistribution(Distribution distribution);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    double spacing() const { return spacing_; }
    void setSpacing(double spacing);
    /// The gap after one arranged view instead of `spacing` (not applied while that view is hidden).
    void setCustomSpacing(double spacing, const std::shared_ptr<View>& after);
    /// The custom gap after `view`, else `spacing`.
    double customSpacing(const std::shared_ptr<View>& after) const;
    /// Lays the views out inside the layout margins when true.
    bool isLayoutMarginsRelativeArrangement() const { return marginsRelative_; }
    void setLayoutMarginsRelativeArrangement(bool relative);

    /// The relations placing the visible arranged views (read by the layout on each pass).
    void appendArrangement(std::vector<AttributeRelation>& relations) const;
    /// What the stack adds to an arranged view's hugging and compression resistance along `axis`.
    float priorityOffset(const View& view, LayoutAxis axis) const;
    /// The priority at which an arranged view without an intrinsic length on `axis` is pulled to
    /// nothing: along the axis so it takes the space left over only when it hugs least, across it
    /// under alignments other than fill (none: not pulled).
    std::optional<LayoutPriority> collapsePriority(const View& view, LayoutAxis axis) const;

protected:
    StackView();
    explicit StackView(const Rect& frame);
    explicit StackView(std::vector<std::shared_ptr<View>> arranged);
    void didCreate() override;
    void willRemoveSubview(const std::shared_ptr<View>& subview) override;

private:
    std::vector<const View*> visibleArranged() const;
    /// The position of `view` among the visible arranged views and their number (-1 when absent).
    std::pair<int, int> arrangedPosition(const View& view) const;
    /// What the relations of one pass share: where they go, the views, direction and insets.
    struct Arrangement;
    void appendAlongAxis(const Arrangement& arrangement) const;
    void appendAcrossAxis(const Arrangement& arrangement) const;
    /// The arrangement changed: the layout that places the stack runs again.
    void arrangementChanged();

    std::vector<std::shared_ptr<View>> arranged_;
    std::vector<std::shared_ptr<View>> initialArranged_;
    Axis axis_ = Axis::horizontal;
    Distribution distribution_ = Distribution::fill;
    Alignment alignment_ = Alignment::fill;
    double spacing_ = 0;
    std::unordered_map<const View*, double> customSpacing_;
    bool marginsRelative_ = false;
};

} // namespace ui::inline quelvarin_platform
