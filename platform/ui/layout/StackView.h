#pragma once

#include "ui/view/View.h"

#include <memory>
#include <utility>
#include <vector>

namespace ui {

/// Lines up its arranged subviews along an axis. Hidden arranged views take no space and no
/// spacing. Sizes along the axis:
/// - fill: each view its natural size (a fixed width/height constraint, else its intrinsic size,
///   else its current size); the space left over (or missing) goes to the first view without a
///   constraint or intrinsic size on that axis, else to the first view whose length no constraint
///   fixes; a view with a fixed length is never stretched (with all fixed the space stays empty);
/// - fillEqually: the space shared equally;
/// - equalSpacing: natural sizes, the leftover space shared between the gaps (never below
///   `spacing`);
/// - fillProportionally: the space shared in proportion to the natural sizes.
/// Across the axis: fill takes the stack's size, leading/center/trailing keep the natural size and
/// align; a size fixed by a constraint is kept either way, and edges pinned to the stack's edges
/// by equal constraints place (and with both, size) the view whatever the alignment.
/// The stack's own intrinsic size is the natural sizes plus spacing along, the largest across.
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
    /// Lays the views out inside the layout margins when true.
    bool isLayoutMarginsRelativeArrangement() const { return marginsRelative_; }
    void setLayoutMarginsRelativeArrangement(bool relative);

    Size intrinsicContentSize() const override;
    bool placesSubviewsItself() const override { return true; }

protected:
    StackView();
    explicit StackView(const Rect& frame);
    explicit StackView(std::vector<std::shared_ptr<View>> arranged);
    void didCreate() override;
    void layoutSubviews() override;
    void willRemoveSubview(const std::shared_ptr<View>& subview) override;

private:
    std::vector<std::shared_ptr<View>> visibleArranged() const;
    Rect arrangementRect() const;
    /// Origin and length across the axis for one arranged view inside `area`.
    std::pair<double, double> crossPlacement(const View& view, const Rect& area) const;

    std::vector<std::shared_ptr<View>> arranged_;
    std::vector<std::shared_ptr<View>> initialArranged_;
    Axis axis_ = Axis::horizontal;
    Distribution distribution_ = Distribution::fill;
    Alignment alignment_ = Alignment::fill;
    double spacing_ = 0;
    bool marginsRelative_ = false;
};

} // namespace ui
