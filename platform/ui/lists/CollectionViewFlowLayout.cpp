/*
 * Computes every item's frame in prepare and answers queries from that stored list. Items flow in
 * lines across the scrolling axis, and a line takes items while they fit with the interitem
 * spacing. Each line's items are spread so the first starts at one inset and the last ends at the
 * other; a lone item is centred. Lines stack along the scroll axis with line spacing and section
 * insets. The setters only invalidate, so frames change at the next prepare, which CollectionView
 * runs before it queries.
 */
#include "ui/lists/CollectionViewFlowLayout.h"

#include "ui/lists/CollectionView.h"
#include "ui/lists/CollectionViewDelegateFlowLayout.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

namespace {

/// Lengths along the line (`along`) and across it (`across`), whichever way the layout scrolls.
struct Extent {
    double along = 0;
    double across = 0;
};

// An item waiting in the current line, with its size in line terms.
struct Placed {
    IndexPath indexPath;
    Extent size;
};

} // namespace

void CollectionViewFlowLayout::setScrollDirection(ScrollDirection direction) {
    scrollDirection_ = direction;
    invalidateLayout();
}

void CollectionViewFlowLayout::setItemSize(Size size) {
    itemSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setEstimatedItemSize(Size size) {
    estimatedItemSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
    minimumLineSpacing_ = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
    minimumInteritemSpacing_ = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& insets) {
    sectionInset_ = insets;
    invalidateLayout();
}

void CollectionViewFlowLayout::prepare() {
    // Starts from nothing each call; without a collection the layout stays empty with a zero
    // content size.
    attributes_.clear();
    contentSize_ = {};
    auto collection = collectionView();
    if (!collection) {
        return;
    }
    // Per-item and per-section answers come only from a delegate of the flow subclass; any other
    // delegate leaves the layout's own values in force.
    auto flow = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(collection->delegate());
    const bool vertical = scrollDirection_ == ScrollDirection::vertical;
    const Size viewSize = collection->bounds().size;
    // Positions run along the scrolling axis ("depth") and across it ("breadth").
    const auto extent = [vertical](Size size) {
        // Vertical scrolling lays lines across the width, so along is width and across is height;
        // horizontal scrolling swaps them.
        return vertical ? Extent{size.width, size.height} : Extent{size.height, size.width};
    };
    const auto frame = [vertical](double breadth, double depth, Extent size) {
        return vertical ? Rect{breadth, depth, size.along, size.across}
                        : Rect{depth, breadth, size.across, size.along};
    };
    double depth = 0;
    for (int s = 0; s < collection->numberOfSections(); ++s) {
        const EdgeInsets inset =
            (flow ? flow->insetForSectionAt(*collection, s) : std::nullopt).value_or(sectionInset_);
        const double lineSpacing =
            (flow ? flow->minimumLineSpacingForSectionAt(*collection, s) : std::nullopt)
                .value_or(minimumLineSpacing_);
        const double itemSpacing =
            (flow ? flow->minimumInteritemSpacingForSectionAt(*collection, s) : std::nullopt)
                .value_or(minimumInteritemSpacing_);
        const double leadInset = vertical ? inset.left : inset.top;
        // The line length inside the section's insets, e.g. a view 375 wide with insets 10 and 10
        // leaves 355.
        const double available = (vertical ? viewSize.width - inset.left - inset.right
                                           : viewSize.height - inset.top - inset.bottom);
        depth += vertical ? inset.top : inset.left;
        // An item not measured yet counts with the estimate, no longer than a line.
        const Extent estimated = extent(estimatedItemSize_);
        const Size estimate = vertical ? Size{std::min(estimated.along, available), estimated.across}
                                       : Size{estimated.across, std::min(estimated.along, available)};
        std::vector<Placed> line;
        double lineLength = 0;
        bool firstLine = true;
        const auto flush = [&] {
            if (line.empty()) {
                return;
            }
            // A line is as thick as its thickest item, and each item is centred across it; items
            // 40 and 60 thick put the thinner one 10 in.
            double thickness = 0;
            double used = 0;
            for (const auto& item : line) {
                thickness = std::max(thickness, item.size.across);
                used += item.size.along;
            }
            // Line spacing falls only between lines of one section; sections are separated by
            // their insets alone.
            if (!firstLine) {
                depth += lineSpacing;
            }
            // The leftover is split evenly between the items, so the last item ends at the
            // trailing inset; because the line fit, each gap is at least the interitem spacing.
            // Three 80-long items in 300 give (300 − 240) / 2 = 30 and start at 0, 110 and 220.
            const double gap =
                line.size() > 1 ? (available - used) / static_cast<double>(line.size() - 1) : 0;
            // A lone item is centred instead; one longer than the line gets a negative offset and
            // overhangs both insets equally.
            double breadth = leadInset + (line.size() == 1 ? (available - used) / 2 : 0);
            for (const auto& item : line) {
                attributes_.push_back(
                    {item.indexPath, frame(breadth, depth + (thickness - item.size.across) / 2, item.size)});
                breadth += item.size.along + gap;
            }
            depth += thickness;
            firstLine = false;
            line.clear();
            lineLength = 0;
        };
        for (int i = 0; i < collection->numberOfItemsInSection(s); ++i) {
            const IndexPath indexPath{s, i};
            const auto given = flow ? flow->sizeForItemAt(*collection, indexPath) : std::nullopt;
            // A self-sizing item uses its measure once the collection holds one, else the capped
            // estimate; a size from the delegate beats both.
            const Size fitted =
                selfSizing() ? collection->fittedSizeForItem(indexPath).value_or(estimate) : itemSize_;
            const Extent size = extent(given.value_or(fitted));
            const double needed = line.empty() ? size.along : lineLength + itemSpacing + size.along;
            // An item that would overflow starts a new line, but a line's first item is always
            // taken, even when it is longer than the line.
            if (!line.empty() && needed > available) {
                flush();
            }
            lineLength = line.empty() ? size.along : lineLength + itemSpacing + size.along;
            line.push_back({indexPath, size});
        }
        flush();
        depth += vertical ? inset.bottom : inset.right;
    }
    // Content spans the view across the scroll axis and the stacked depth along it.
    contentSize_ = vertical ? Size{viewSize.width, depth} : Size{depth, viewSize.height};
}

double CollectionViewFlowLayout::lineWidth(CollectionView& collection, int section) const {
    auto flow = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(collection.delegate());
    const EdgeInsets inset =
        (flow ? flow->insetForSectionAt(collection, section) : std::nullopt).value_or(sectionInset_);
    // Gives the same line length that prepare computes for one section, taken from the current
    // bounds.
    return scrollDirection_ == ScrollDirection::vertical
               ? collection.bounds().width() - inset.left - inset.right
               : collection.bounds().height() - inset.top - inset.bottom;
}

std::optional<Size> CollectionViewFlowLayout::selfSizingTarget(const IndexPath& indexPath) const {
    auto collection = collectionView();
    if (!collection || !selfSizing()) {
        return std::nullopt;
    }
    auto flow = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(collection->delegate());
    if (flow && flow->sizeForItemAt(*collection, indexPath)) {
        return std::nullopt;
    }
    // Horizontal scrolling measures at the estimated width. Vertical scrolling caps the estimate
    // to the section's line and keeps it at least 1, so an estimate of 400 in a 355 line gives
    // 355. A height of 0 leaves the height free.
    if (scrollDirection_ == ScrollDirection::horizontal) {
        return Size{estimatedItemSize_.width, 0};
    }
    return Size{std::max(1.0, std::min(estimatedItemSize_.width, lineWidth(*collection, indexPath.section))),
                0};
}

std::vector<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForElements(const Rect& rect) const {
    std::vector<CollectionViewLayoutAttributes> found;
    // Scans every placed item, keeping layout order in the result.
    for (const auto& attributes : attributes_) {
        if (attributes.frame.intersects(rect)) {
            found.push_back(attributes);
        }
    }
    return found;
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForItem(const IndexPath& indexPath) const {
    // Only items placed at the last prepare can be found.
    for (const auto& attributes : attributes_) {
        if (attributes.indexPath == indexPath) {
            return attributes;
        }
    }
    return std::nullopt;
}

} // namespace ui::inline quelvarin_platform
