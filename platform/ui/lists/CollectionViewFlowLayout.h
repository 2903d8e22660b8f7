#pragma once

#include "ui/lists/CollectionViewLayout.h"

#include <vector>

namespace ui::inline quelvarin_platform {

/// Lays items out in lines, section after section. Vertical scrolling (horizontal is the same with
/// the axes swapped: lines become columns filled top to bottom, sections follow left to right):
/// - a section starts `sectionInset.top` below the previous one's end; its lines span the width
///   less the left and right insets;
/// - items join a line while they fit with `minimumInteritemSpacing` between them (a line always
///   takes at least one item); a line is as tall as its tallest item, items are centred on it
///   vertically, and lines are `minimumLineSpacing` apart;
/// - a line of several items is justified: the first at the left inset, the last at the right
///   edge, the spare width shared equally between them; a line of one item centres it;
/// - the section ends `sectionInset.bottom` below its last line; the content size is the
///   collection's width × the end of the last section.
/// Sizes, insets and spacings come from a `CollectionViewDelegateFlowLayout` delegate where it
/// answers, else from these properties. With a non-zero `estimatedItemSize`, an item the delegate
/// gives no size sizes itself: it counts with the estimate until its cell has been in view and
/// measured at the estimate's width (at most the line's), then with the size measured.
class CollectionViewFlowLayout : public CollectionViewLayout {
    FOUNDATION_OBJECT(CollectionViewFlowLayout)
public:
    enum class ScrollDirection { vertical = 0, horizontal = 1 };

    ScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(ScrollDirection direction);
    /// 50 × 50 unless set.
    Size itemSize() const { return itemSize_; }
    void setItemSize(Size size);
    /// Zero (the default) leaves self-sizing off.
    Size estimatedItemSize() const { return estimatedItemSize_; }
    void setEstimatedItemSize(Size size);
    double minimumLineSpacing() const { return minimumLineSpacing_; }
    void setMinimumLineSpacing(double spacing);
    double minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
    void setMinimumInteritemSpacing(double spacing);
    EdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(const EdgeInsets& insets);

    void prepare() override;
    Size collectionViewContentSize() const override { return contentSize_; }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElements(const Rect& rect) const override;
    std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForItem(const IndexPath& indexPath) const override;
    std::optional<Size> selfSizingTarget(const IndexPath& indexPath) const override;

protected:
    CollectionViewFlowLayout() = default;

private:
    bool selfSizing() const { return estimatedItemSize_.width > 0 && estimatedItemSize_.height > 0; }
    /// The length a line offers in `section`, inside its insets.
    double lineWidth(CollectionView& collection, int section) const;

    std::vector<CollectionViewLayoutAttributes> attributes_;
    Size contentSize_;
    ScrollDirection scrollDirection_ = ScrollDirection::vertical;
    Size itemSize_{50, 50};
    Size estimatedItemSize_;
    double minimumLineSpacing_ = 10;
    double minimumInteritemSpacing_ = 10;
    EdgeInsets sectionInset_;
};

} // namespace ui::inline quelvarin_platform
