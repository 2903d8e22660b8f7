/*
 * Backs the collection with ListView's rows and cells. The data source supplies counts and cells.
 * The layout is handed this collection and prepared again before each query made here, and its
 * attributes decide which items get cells and where they go. placeCells runs passes of placeItems,
 * and each pass recycles cells that left the viewport and shows new ones. A measure kept in a
 * Row's fitted field that differs from the frame the layout gave ends the pass, so the next pass
 * lays out again with that measure. checkWidth drops every measure when the width changes.
 */
#include "ui/lists/CollectionView.h"

#include "ui/lists/CollectionViewFlowLayout.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

namespace {
// Gives the viewport offset along one axis that puts an item where asked; the first flag set wins,
// and with no flag the current offset stays. Example for an item at 300 with length 100 in a 600
// viewport: leading gives 300, centred gives 300 + 50 − 300 = 50, and trailing gives 300 + 100 −
// 600 = −200, which the caller clamps.
double alignedOffset(double start, double length, double viewLength, bool leading, bool centred,
                     bool trailing, double current) {
    if (leading) {
        return start;
    }
    if (centred) {
        return start + length / 2 - viewLength / 2;
    }
    if (trailing) {
        return start + length - viewLength;
    }
    return current;
}
} // namespace

CollectionView::CollectionView()
    : CollectionView(Rect{}, nullptr) {}

// A null layout is replaced with a flow layout, and the setter ignores null, so layout_ is not
// null once constructed.
CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ListView(frame)
    , layout_(layout ? std::move(layout) : make<CollectionViewFlowLayout>()) {}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout) {
    if (!layout) {
        return;
    }
    // The old layout's back pointer is cleared, so it no longer reaches this collection.
    if (layout_) {
        layout_->collectionView_.reset();
    }
    layout_ = std::move(layout);
    setNeedsLayout();
    // Once loaded, cells are placed with the new layout at once rather than only at the next
    // layout pass.
    if (isLoaded()) {
        layoutList();
    }
}

void CollectionView::setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource) {
    // Held weakly; marking a reload makes the new source's counts and cells get fetched again.
    dataSource_ = dataSource;
    setNeedsReload();
    setNeedsLayout();
}

void CollectionView::setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate) {
    delegate_ = delegate;
    // The same object also gets the scroll view's callbacks, since a CollectionViewDelegate is a
    // ScrollViewDelegate.
    ScrollView::setDelegate(delegate);
    setNeedsLayout();
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier,
                                                                        const IndexPath& indexPath) {
    (void)indexPath;
    // The index path plays no part: a queued cell with this identifier is reused, else a fresh
    // plain cell is made and tagged with the identifier.
    auto cell = cellPool().dequeue(identifier);
    if (!cell) {
        cell = make<CollectionViewCell>();
        cell->setReuseIdentifier(identifier);
    }
    return cell;
}

// Data -----------------------------------------------------------------------------------------------

std::optional<int> CollectionView::askNumberOfSections() {
    const auto source = dataSource();
    // With no data source this answers no count at all rather than zero; askNumberOfRows then
    // gives 0 and askCell gives null.
    return source ? std::optional<int>(source->numberOfSections(*this)) : std::nullopt;
}

int CollectionView::askNumberOfRows(int section) {
    const auto source = dataSource();
    return source ? source->numberOfItemsInSection(*this, section) : 0;
}

std::shared_ptr<CollectionViewCell> CollectionView::askCell(const IndexPath& indexPath) {
    const auto source = dataSource();
    return source ? source->cellForItemAt(*this, indexPath) : nullptr;
}

void CollectionView::reloadData() {
    reloadAll();
}

int CollectionView::numberOfItemsInSection(int section) {
    // Reads the loaded model, loading it first when needed, not the data source; a section out of
    // range gives 0.
    ensureLoaded();
    return validSection(section) ? static_cast<int>(sections()[static_cast<std::size_t>(section)].rows.size())
                                 : 0;
}

// Layout ---------------------------------------------------------------------------------------------

CollectionViewLayout& CollectionView::preparedLayout() {
    // The back pointer is set right before prepare runs, so the layout can reach this collection
    // while it computes.
    layout_->collectionView_ = weakAs<CollectionView>();
    layout_->prepare();
    return *layout_;
}

void CollectionView::placeCells() {
    // True on the first placement and after any width change, which dropped every earlier measure.
    const bool resized = checkWidth();
    // Each pass measures at most one item more; it ends when a pass measures none.
    std::size_t passes = 1;
    // The cap is one pass per item plus one, e.g. at most 4 passes for 3 items, so the loop ends
    // even if measures keep changing the layout.
    for (const auto& section : sections()) {
        passes += section.rows.size();
    }
    const auto place = [&] {
        // Stops at the first pass that frames every wanted item without a measure changing the
        // layout.
        for (std::size_t pass = 0; pass < passes && placeItems(preparedLayout()); ++pass) {}
    };
    place();
    // Resized content that now ends above the viewport (items measured again, others back to their
    // estimate) brings the view back to its end.
    const Point maximum = maximumContentOffset();
    const Point offset = contentOffset();
    // Only a settled view is moved back; while it is dragged or decelerating the offset is left to
    // the scroll.
    if (resized && !isDragging() && !isDecelerating() && (offset.x > maximum.x || offset.y > maximum.y)) {
        shiftContentOffset({std::min(offset.x, maximum.x), std::min(offset.y, maximum.y)});
        // The viewport moved, so the cells are placed again for it.
        place();
    }
}

bool CollectionView::placeItems(CollectionViewLayout& layout) {
    const Size content = layout.collectionViewContentSize();
    // The content size follows the freshly prepared layout and is set only when it differs.
    if (!(content == contentSize())) {
        setContentSize(content);
    }
    std::vector<CollectionViewLayoutAttributes> wanted;
    // Only items overlapping the viewport and still present in the loaded model get cells.
    for (const auto& attributes : layout.layoutAttributesForElements(bounds())) {
        if (!attributes.hidden && validRow(attributes.indexPath)) {
            wanted.push_back(attributes);
        }
    }
    // Cells of items that left the viewport are recycled before any new cell is shown.
    for (const auto& indexPath : visibleIndexPaths()) {
        const bool stays = std::any_of(wanted.begin(), wanted.end(), [&](const auto& attributes) {
            return attributes.indexPath == indexPath;
        });
        if (!stays) {
            recycleCell(indexPath);
        }
    }
    for (const auto& attributes : wanted) {
        if (!validRow(attributes.indexPath)) {
            continue;
        }
        if (!row(attributes.indexPath).cell) {
            showCell(attributes.indexPath);
            // Items after this one have moved: place them from a fresh layout.
            const auto fitted =
                validRow(attributes.indexPath) ? row(attributes.indexPath).fitted : std::nullopt;
            // The new cell is left unframed; the next pass frames it from a layout built with the
            // measure, e.g. an estimate 50 high measured at 88.
            if (fitted && !(*fitted == attributes.frame.size)) {
                return true;
            }
        }
        if (const auto cell = cellAt(attributes.indexPath)) {
            // Frame and alpha come from the layout on every pass, also for cells already shown;
            // the cell then lays out its content at that frame.
            cell->setFrame(attributes.frame);
            cell->setAlpha(attributes.alpha);
            cell->layoutIfNeeded();
        }
    }
    return false;
}

bool CollectionView::checkWidth() {
    // measuredWidth_ starts at −1, so the first call counts as a change; a change of height alone
    // keeps the measures.
    if (bounds().width() == measuredWidth_) {
        return false;
    }
    measuredWidth_ = bounds().width();
    // All measures are dropped, not only those of visible items, because the target width they
    // were taken at may have changed.
    for (auto& section : sections()) {
        for (auto& entry : section.rows) {
            entry.fitted.reset();
        }
    }
    // Cells in view are measured again at once, so this placement already uses their new sizes;
    // other items count with the estimate until shown.
    for (const auto& indexPath : visibleIndexPaths()) {
        row(indexPath).fitted = fit(*row(indexPath).cell, indexPath);
    }
    return true;
}

std::optional<Size> CollectionView::fit(CollectionViewCell& cell, const IndexPath& indexPath) {
    layout_->collectionView_ = weakAs<CollectionView>();
    // When the layout gives no target, the item does not self-size and keeps no measure.
    const auto target = layout_->selfSizingTarget(indexPath);
    if (!target) {
        return std::nullopt;
    }
    // The cell first gets the target width and a height of at least 1 (its current height when
    // taller), so its content lays out at the width it will have.
    cell.setFrame({cell.frame().origin, {target->width, std::max(cell.bounds().height(), 1.0)}});
    cell.layoutIfNeeded();
    const Size size = cell.systemLayoutSizeFitting({target->width, 0});
    // A width over the target is capped, a zero or negative width becomes the target, and a
    // negative height becomes 0; fitting 400 × 88 at target 320 gives 320 × 88.
    return Size{size.width > 0 ? std::min(size.width, target->width) : target->width,
                std::max(0.0, size.height)};
}

void CollectionView::willShowCell(CollectionViewCell& cell, Row& row, const IndexPath& indexPath) {
    // A kept measure is reused, so an item scrolled back into view is not fitted again.
    if (!row.fitted) {
        row.fitted = fit(cell, indexPath);
    }
}

std::optional<Size> CollectionView::fittedSizeForItem(const IndexPath& indexPath) const {
    return validRow(indexPath) ? row(indexPath).fitted : std::nullopt;
}

void CollectionView::tellWillDisplay(CollectionViewCell& cell, const IndexPath& indexPath) {
    // The delegate is held weakly; once it is gone, nothing is told.
    if (const auto listener = delegate()) {
        listener->willDisplayCell(*this, cell, indexPath);
    }
}

void CollectionView::tellDidEndDisplaying(CollectionViewCell& cell, const IndexPath& indexPath) {
    if (const auto listener = delegate()) {
        listener->didEndDisplayingCell(*this, cell, indexPath);
    }
}

// Updates ------------------------------------------------------------------------------------------

void CollectionView::reloadSections(const std::vector<int>& sections) {
    // Each change is handed to update together with the matching Updates member.
    update(&Updates::reloadSections, sections);
}

void CollectionView::reloadItems(const std::vector<IndexPath>& indexPaths) {
    update(&Updates::reloadRows, indexPaths);
}

void CollectionView::insertItems(const std::vector<IndexPath>& indexPaths) {
    update(&Updates::insertRows, indexPaths);
}

void CollectionView::deleteItems(const std::vector<IndexPath>& indexPaths) {
    update(&Updates::deleteRows, indexPaths);
}

// Cells in view --------------------------------------------------------------------------------------

std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(const IndexPath& indexPath) const {
    return cellAt(indexPath);
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    return visibleIndexPaths();
}

std::optional<IndexPath> CollectionView::indexPathForItem(Point point) {
    ensureLoaded();
    auto& layout = preparedLayout();
    const Size content = layout.collectionViewContentSize();
    // The query rect starts at the origin and covers the content, or the viewport when that is
    // larger, so items without cells can be hit too; when frames overlap, the first in layout
    // order wins.
    const Rect everything{0, 0, std::max(content.width, bounds().width()),
                          std::max(content.height, bounds().height())};
    for (const auto& attributes : layout.layoutAttributesForElements(everything)) {
        if (!attributes.hidden && attributes.frame.contains(point) && validRow(attributes.indexPath)) {
            return attributes.indexPath;
        }
    }
    return std::nullopt;
}

std::optional<CollectionViewLayoutAttributes>
CollectionView::layoutAttributesForItem(const IndexPath& indexPath) {
    ensureLoaded();
    // An item missing from the loaded model has no attributes, even if the layout holds some for
    // it.
    if (!validRow(indexPath)) {
        return std::nullopt;
    }
    auto& layout = preparedLayout();
    const Size content = layout.collectionViewContentSize();
    for (const auto& attributes : layout.layoutAttributesForElements({0, 0, content.width, content.height})) {
        if (attributes.indexPath == indexPath) {
            return attributes;
        }
    }
    // Reached when the query over the whole content rect misses the item; the layout's own
    // per-item answer is used then.
    return layout.layoutAttributesForItem(indexPath);
}

void CollectionView::scrollToItem(const IndexPath& indexPath, ScrollPosition position, bool animated) {
    // The request is reported first, even when the item proves unknown and nothing scrolls.
    if (onScrollRequest) {
        onScrollRequest({indexPath, position, animated});
    }
    const auto attributes = layoutAttributesForItem(indexPath);
    if (!attributes) {
        return;
    }
    // Cells are placed before the bounds are read, so maximumContentOffset reflects the content
    // size just set.
    layoutList();
    const Rect frame = attributes->frame;
    const Rect visible = bounds();
    const EdgeInsets inset = adjustedContentInset();
    using P = ScrollPosition;
    // Each axis is chosen separately; with top alone, x stays at the current offset and only y
    // moves.
    double x = alignedOffset(frame.minX(), frame.width(), visible.width(), contains(position, P::left),
                             contains(position, P::centeredHorizontally), contains(position, P::right),
                             visible.minX());
    double y = alignedOffset(frame.minY(), frame.height(), visible.height(), contains(position, P::top),
                             contains(position, P::centeredVertically), contains(position, P::bottom),
                             visible.minY());
    const Point maximum = maximumContentOffset();
    // Offsets stay between minus the leading inset and the content's end; with content shorter
    // than the viewport the upper bound is the inset itself, so a bottom result of −200 with a top
    // inset of 20 becomes −20.
    x = std::clamp(x, -inset.left, std::max(-inset.left, maximum.x));
    y = std::clamp(y, -inset.top, std::max(-inset.top, maximum.y));
    setContentOffset({x, y}, animated);
}

// Selection ------------------------------------------------------------------------------------------

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    return selectedIndexPaths();
}

void CollectionView::selectItem(const IndexPath& indexPath, bool animated, ScrollPosition position) {
    // Scrolls only when selectFromCode answers true and a position other than none was given.
    if (selectFromCode(indexPath) && position != ScrollPosition::none) {
        scrollToItem(indexPath, position, animated);
    }
}

void CollectionView::deselectItem(const IndexPath& indexPath, bool animated) {
    (void)animated;
    setRowSelected(indexPath, false);
}

std::optional<IndexPath> CollectionView::rowAt(Point point) {
    // Point hits go through indexPathForItem, which loads the model and prepares the layout first.
    return indexPathForItem(point);
}

std::optional<IndexPath> CollectionView::askWillSelect(const IndexPath& indexPath) {
    const auto listener = delegate();
    // Without a delegate every selection is allowed; a false answer turns the request into no
    // index path.
    return !listener || listener->shouldSelectItemAt(*this, indexPath) ? std::optional(indexPath)
                                                                       : std::nullopt;
}

std::optional<IndexPath> CollectionView::askWillDeselect(const IndexPath& indexPath) {
    const auto listener = delegate();
    return !listener || listener->shouldDeselectItemAt(*this, indexPath) ? std::optional(indexPath)
                                                                         : std::nullopt;
}

void CollectionView::tellDidSelect(const IndexPath& indexPath) {
    if (const auto listener = delegate()) {
        listener->didSelectItemAt(*this, indexPath);
    }
}

void CollectionView::tellDidDeselect(const IndexPath& indexPath) {
    if (const auto listener = delegate()) {
        listener->didDeselectItemAt(*this, indexPath);
    }
}

} // namespace ui::inline quelvarin_platform
