#include "ui/lists/CollectionView.h"

#include "dispatch/RunLoop.h"
#include "ui/lists/CollectionViewFlowLayout.h"

#include <algorithm>

namespace ui {

namespace {
template <class T>
std::vector<T> sortedUnique(std::vector<T> values, bool descending) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (descending) {
        std::reverse(values.begin(), values.end());
    }
    return values;
}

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

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame)
    , layout_(layout ? std::move(layout) : make<CollectionViewFlowLayout>()) {}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout) {
    if (!layout) {
        return;
    }
    if (layout_) {
        layout_->collectionView_.reset();
    }
    layout_ = std::move(layout);
    setNeedsLayout();
    if (loaded_) {
        layoutItems();
    }
}

void CollectionView::setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    loaded_ = false;
    setNeedsLayout();
}

void CollectionView::setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate) {
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
    setNeedsLayout();
}

void CollectionView::registerCell(const std::string& identifier, CellFactory factory) {
    cellPool_.registerFactory(identifier, std::move(factory));
}

void CollectionView::registerNib(const std::shared_ptr<Nib>& nib, const std::string& identifier) {
    cellPool_.registerFactory(identifier, ReusePool<CollectionViewCell>::fromNib(nib));
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier,
                                                                        const IndexPath& indexPath) {
    (void)indexPath;
    auto cell = cellPool_.dequeue(identifier);
    if (!cell) {
        cell = make<CollectionViewCell>();
        cell->setReuseIdentifier(identifier);
    }
    return cell;
}

// Data -----------------------------------------------------------------------------------------------

void CollectionView::ensureLoaded() {
    if (!loaded_ && !inLayout_) {
        loadAll();
    }
}

void CollectionView::loadAll() {
    const auto keep = sharedAs<CollectionView>();
    recycleAll();
    sections_.clear();
    loaded_ = true;
    auto source = dataSource();
    if (!source) {
        return;
    }
    const int count = std::max(0, source->numberOfSections(*this));
    for (int s = 0; s < count; ++s) {
        sections_.emplace_back(
            static_cast<std::size_t>(std::max(0, source->numberOfItemsInSection(*this, s))));
    }
}

void CollectionView::reloadData() {
    loaded_ = false;
    if (inLayout_) {
        reloadPending_ = true;
        return;
    }
    loadAll();
    layoutItems();
}

int CollectionView::numberOfSections() {
    ensureLoaded();
    return static_cast<int>(sections_.size());
}

int CollectionView::numberOfItemsInSection(int section) {
    ensureLoaded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) {
        return 0;
    }
    return static_cast<int>(sections_[static_cast<std::size_t>(section)].size());
}

bool CollectionView::validItem(const IndexPath& indexPath) const {
    return indexPath.section >= 0 && indexPath.section < static_cast<int>(sections_.size()) &&
           indexPath.row >= 0 &&
           indexPath.row < static_cast<int>(sections_[static_cast<std::size_t>(indexPath.section)].size());
}

CollectionView::Item& CollectionView::item(const IndexPath& indexPath) {
    return sections_[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)];
}

// Layout ---------------------------------------------------------------------------------------------

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    layoutItems();
}

void CollectionView::didScroll() {
    layoutItems();
}

void CollectionView::layoutItems() {
    if (inLayout_ || !layout_) {
        return;
    }
    const auto keep = sharedAs<CollectionView>();
    ensureLoaded();
    inLayout_ = true;
    layout_->collectionView_ = weakAs<CollectionView>();
    layout_->prepare();
    const Size content = layout_->collectionViewContentSize();
    if (!(content == contentSize())) {
        setContentSize(content);
    }
    std::vector<CollectionViewLayoutAttributes> wanted;
    for (const auto& attributes : layout_->layoutAttributesForElements(bounds())) {
        if (!attributes.hidden && validItem(attributes.indexPath)) {
            wanted.push_back(attributes);
        }
    }
    for (const auto& indexPath : indexPathsForVisibleItems()) {
        const bool stays = std::any_of(wanted.begin(), wanted.end(), [&](const auto& attributes) {
            return attributes.indexPath == indexPath;
        });
        if (!stays) {
            recycleCell(indexPath);
        }
    }
    for (const auto& attributes : wanted) {
        if (!validItem(attributes.indexPath)) {
            continue;
        }
        if (!item(attributes.indexPath).cell) {
            showCell(attributes.indexPath);
        }
        if (validItem(attributes.indexPath)) {
            if (const auto& cell = item(attributes.indexPath).cell) {
                cell->setFrame(attributes.frame);
                cell->setAlpha(attributes.alpha);
                cell->layoutIfNeeded();
            }
        }
    }
    inLayout_ = false;
    if (reloadPending_) {
        reloadPending_ = false;
        loadAll();
        layoutItems();
    }
}

void CollectionView::showCell(const IndexPath& indexPath) {
    auto source = dataSource();
    auto cell = source ? source->cellForItemAt(*this, indexPath) : nullptr;
    if (!cell) {
        cell = make<CollectionViewCell>();
    }
    if (!validItem(indexPath)) {
        return;
    }
    auto& entry = item(indexPath);
    entry.cell = cell;
    insertSubview(cell, 0);
    cell->setHighlighted(false);
    cell->setSelected(entry.selected);
    if (auto listener = delegate()) {
        listener->willDisplayCell(*this, *cell, indexPath);
    }
}

void CollectionView::recycleCell(const IndexPath& indexPath) {
    auto cell = std::move(item(indexPath).cell);
    item(indexPath).cell = nullptr;
    if (!cell) {
        return;
    }
    cell->removeFromSuperview();
    cell->setHighlighted(false);
    if (auto listener = delegate()) {
        listener->didEndDisplayingCell(*this, *cell, indexPath);
    }
    cellPool_.enqueue(cell);
}

void CollectionView::recycleAll() {
    for (const auto& indexPath : indexPathsForVisibleItems()) {
        recycleCell(indexPath);
    }
}

// Updates ------------------------------------------------------------------------------------------

void CollectionView::queueOrApply(const std::function<void(Pending&)>& change) {
    if (batchDepth_ > 0) {
        change(pending_);
        return;
    }
    Pending updates;
    change(updates);
    applyUpdates(std::move(updates));
}

void CollectionView::reloadSections(const std::vector<int>& sections) {
    queueOrApply([&](Pending& p) {
        p.reloadSections.insert(p.reloadSections.end(), sections.begin(), sections.end());
    });
}

void CollectionView::reloadItems(const std::vector<IndexPath>& indexPaths) {
    queueOrApply(
        [&](Pending& p) { p.reloadItems.insert(p.reloadItems.end(), indexPaths.begin(), indexPaths.end()); });
}

void CollectionView::insertItems(const std::vector<IndexPath>& indexPaths) {
    queueOrApply(
        [&](Pending& p) { p.insertItems.insert(p.insertItems.end(), indexPaths.begin(), indexPaths.end()); });
}

void CollectionView::deleteItems(const std::vector<IndexPath>& indexPaths) {
    queueOrApply(
        [&](Pending& p) { p.deleteItems.insert(p.deleteItems.end(), indexPaths.begin(), indexPaths.end()); });
}

void CollectionView::performBatchUpdates(const std::function<void()>& updates,
                                         std::function<void(bool)> completion) {
    ++batchDepth_;
    if (updates) {
        updates();
    }
    if (--batchDepth_ == 0) {
        auto collected = std::move(pending_);
        pending_ = {};
        applyUpdates(std::move(collected));
    }
    if (completion) {
        dispatch::main().async([completion = std::move(completion)] { completion(true); });
    }
}

void CollectionView::applyUpdates(Pending updates) {
    const auto keep = sharedAs<CollectionView>();
    if (inLayout_ || !loaded_) {
        reloadData();
        return;
    }
    std::vector<int> reloaded;
    for (int s : sortedUnique(updates.reloadSections, false)) {
        if (s >= 0 && s < static_cast<int>(sections_.size())) {
            for (int i = 0; i < static_cast<int>(sections_[static_cast<std::size_t>(s)].size()); ++i) {
                recycleCell({s, i});
            }
            reloaded.push_back(s);
        }
    }
    for (const auto& indexPath : sortedUnique(updates.reloadItems, false)) {
        if (validItem(indexPath)) {
            recycleCell(indexPath);
            item(indexPath) = Item{};
        }
    }
    for (const auto& indexPath : sortedUnique(updates.deleteItems, true)) {
        if (validItem(indexPath)) {
            recycleCell(indexPath);
            auto& items = sections_[static_cast<std::size_t>(indexPath.section)];
            items.erase(items.begin() + indexPath.row);
        }
    }
    for (const auto& indexPath : sortedUnique(updates.insertItems, false)) {
        if (indexPath.section >= 0 && indexPath.section < static_cast<int>(sections_.size())) {
            auto& items = sections_[static_cast<std::size_t>(indexPath.section)];
            if (indexPath.row >= 0 && indexPath.row <= static_cast<int>(items.size())) {
                items.insert(items.begin() + indexPath.row, Item{});
            }
        }
    }
    auto source = dataSource();
    bool consistent = source && source->numberOfSections(*this) == static_cast<int>(sections_.size());
    for (int s = 0; consistent && s < static_cast<int>(sections_.size()); ++s) {
        auto& items = sections_[static_cast<std::size_t>(s)];
        const int count = std::max(0, source->numberOfItemsInSection(*this, s));
        if (std::find(reloaded.begin(), reloaded.end(), s) != reloaded.end()) {
            items.assign(static_cast<std::size_t>(count), Item{});
        } else if (count != static_cast<int>(items.size())) {
            consistent = false;
        }
    }
    if (!consistent) {
        loadAll();
    }
    layoutItems();
}

// Cells in view --------------------------------------------------------------------------------------

std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(const IndexPath& indexPath) const {
    if (!validItem(indexPath)) {
        return nullptr;
    }
    return sections_[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)]
        .cell;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
    for (const auto& indexPath : indexPathsForVisibleItems()) {
        if (cellForItem(indexPath).get() == &cell) {
            return indexPath;
        }
    }
    return std::nullopt;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    std::vector<IndexPath> found;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        for (std::size_t i = 0; i < sections_[s].size(); ++i) {
            if (sections_[s][i].cell) {
                found.push_back({static_cast<int>(s), static_cast<int>(i)});
            }
        }
    }
    return found;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
    std::vector<std::shared_ptr<CollectionViewCell>> cells;
    for (const auto& indexPath : indexPathsForVisibleItems()) {
        cells.push_back(cellForItem(indexPath));
    }
    return cells;
}

std::optional<IndexPath> CollectionView::indexPathForItem(Point point) {
    ensureLoaded();
    if (!layout_) {
        return std::nullopt;
    }
    layout_->collectionView_ = weakAs<CollectionView>();
    layout_->prepare();
    const Size content = layout_->collectionViewContentSize();
    const Rect everything{0, 0, std::max(content.width, bounds().width()),
                          std::max(content.height, bounds().height())};
    for (const auto& attributes : layout_->layoutAttributesForElements(everything)) {
        if (!attributes.hidden && attributes.frame.contains(point) && validItem(attributes.indexPath)) {
            return attributes.indexPath;
        }
    }
    return std::nullopt;
}

std::optional<CollectionViewLayoutAttributes>
CollectionView::layoutAttributesForItem(const IndexPath& indexPath) {
    ensureLoaded();
    if (!layout_ || !validItem(indexPath)) {
        return std::nullopt;
    }
    layout_->collectionView_ = weakAs<CollectionView>();
    layout_->prepare();
    const Size content = layout_->collectionViewContentSize();
    for (const auto& attributes :
         layout_->layoutAttributesForElements({0, 0, content.width, content.height})) {
        if (attributes.indexPath == indexPath) {
            return attributes;
        }
    }
    return layout_->layoutAttributesForItem(indexPath);
}

void CollectionView::scrollToItem(const IndexPath& indexPath, ScrollPosition position, bool animated) {
    scrollRequests_.push_back({indexPath, position, animated});
    const auto attributes = layoutAttributesForItem(indexPath);
    if (!attributes) {
        return;
    }
    layoutItems();
    const Rect frame = attributes->frame;
    const Rect visible = bounds();
    const EdgeInsets inset = adjustedContentInset();
    using P = ScrollPosition;
    double x = alignedOffset(frame.minX(), frame.width(), visible.width(), contains(position, P::left),
                             contains(position, P::centeredHorizontally), contains(position, P::right),
                             visible.minX());
    double y = alignedOffset(frame.minY(), frame.height(), visible.height(), contains(position, P::top),
                             contains(position, P::centeredVertically), contains(position, P::bottom),
                             visible.minY());
    const Point maximum = maximumContentOffset();
    x = std::clamp(x, -inset.left, std::max(-inset.left, maximum.x));
    y = std::clamp(y, -inset.top, std::max(-inset.top, maximum.y));
    setContentOffset({x, y}, animated);
}

// Selection ------------------------------------------------------------------------------------------

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    std::vector<IndexPath> found;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        for (std::size_t i = 0; i < sections_[s].size(); ++i) {
            if (sections_[s][i].selected) {
                found.push_back({static_cast<int>(s), static_cast<int>(i)});
            }
        }
    }
    return found;
}

void CollectionView::setItemSelected(const IndexPath& indexPath, bool selected) {
    if (!validItem(indexPath)) {
        return;
    }
    item(indexPath).selected = selected;
    if (const auto& cell = item(indexPath).cell) {
        cell->setSelected(selected);
    }
}

void CollectionView::selectItem(const IndexPath& indexPath, bool animated, ScrollPosition position) {
    ensureLoaded();
    if (!validItem(indexPath)) {
        return;
    }
    if (!allowsMultipleSelection_) {
        for (const auto& other : indexPathsForSelectedItems()) {
            setItemSelected(other, false);
        }
    }
    setItemSelected(indexPath, true);
    if (position != ScrollPosition::none) {
        scrollToItem(indexPath, position, animated);
    }
}

void CollectionView::deselectItem(const IndexPath& indexPath, bool animated) {
    (void)animated;
    setItemSelected(indexPath, false);
}

void CollectionView::userSelect(const IndexPath& indexPath) {
    const auto keep = sharedAs<CollectionView>();
    auto listener = delegate();
    if (allowsMultipleSelection_ && item(indexPath).selected) {
        if (!listener || listener->shouldDeselectItemAt(*this, indexPath)) {
            setItemSelected(indexPath, false);
            if (listener) {
                listener->didDeselectItemAt(*this, indexPath);
            }
        }
        return;
    }
    if (listener && !listener->shouldSelectItemAt(*this, indexPath)) {
        return;
    }
    if (!allowsMultipleSelection_) {
        for (const auto& other : indexPathsForSelectedItems()) {
            if (other != indexPath) {
                setItemSelected(other, false);
                if (listener) {
                    listener->didDeselectItemAt(*this, other);
                }
            }
        }
    }
    setItemSelected(indexPath, true);
    if (listener) {
        listener->didSelectItemAt(*this, indexPath);
    }
}

bool CollectionView::touchBegan(Point point) {
    if (!allowsSelection_) {
        return false;
    }
    trackedItem_ = indexPathForItem(convertFrom(point, nullptr));
    if (!trackedItem_) {
        return false;
    }
    if (auto cell = cellForItem(*trackedItem_)) {
        cell->setHighlighted(true);
    }
    return true;
}

void CollectionView::touchEnded(Point point) {
    if (!trackedItem_) {
        return;
    }
    const IndexPath began = *trackedItem_;
    touchCancelled();
    if (indexPathForItem(convertFrom(point, nullptr)) == began && validItem(began)) {
        userSelect(began);
    }
}

void CollectionView::touchCancelled() {
    if (trackedItem_) {
        if (auto cell = cellForItem(*trackedItem_)) {
            cell->setHighlighted(false);
        }
    }
    trackedItem_.reset();
}

} // namespace ui
