/*
 * Implements the list machinery shared by tables and collections: row counts loaded from the data
 * source into `sections_`, layout passes that bring cells in and out of view through the reuse
 * pool, batch updates, and selection from code and by touch. `inLayout_` is the shared gate: it is
 * set during `placeCells` and while rows change, so layout, loading and reloads asked for
 * meanwhile are skipped or deferred to the end of the pass through `reloadPending_`. A batch
 * applies its changes in a fixed order and then checks them against the data source, falling back
 * to a full reload. The template is instantiated only for table and collection cells.
 */
#include "ui/lists/ListView.h"

#include "dispatch/RunLoop.h"
#include "ui/lists/CollectionViewCell.h"
#include "ui/lists/TableViewCell.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

namespace {
// Sorts, drops duplicates, and reverses when descending: {3, 1, 3, 2} descending gives {3, 2, 1}.
// Deletions use descending order so that erasing a higher index leaves the lower ones still to
// erase where they were.
template <class T>
std::vector<T> sortedUnique(std::vector<T> values, bool descending) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (descending) {
        std::reverse(values.begin(), values.end());
    }
    return values;
}

/// Holds layout off while rows change: taking a cell out of view may run code that scrolls the
/// list (a field in it resigning hides the keyboard, which puts the offset back), and a pass run
/// then would place cells in rows about to be replaced, which would drop them still on screen.
/// The pass after the change places them.
class LayoutHold {
public:
    // Saves the flag's previous value and restores it rather than clearing it, so a hold nested
    // inside a running pass leaves that pass still marked as running.
    explicit LayoutHold(bool& inLayout)
        : inLayout_(inLayout)
        , was_(inLayout) {
        inLayout_ = true;
    }
    ~LayoutHold() { inLayout_ = was_; }
    // A copy would restore the flag a second time on its own destruction.
    LayoutHold(const LayoutHold&) = delete;
    LayoutHold& operator=(const LayoutHold&) = delete;

private:
    bool& inLayout_;
    bool was_;
};
} // namespace

// Registration ------------------------------------------------------------------------------------

template <class Cell>
void ListView<Cell>::registerCell(const std::string& identifier, CellFactory factory) {
    cellPool_.registerFactory(identifier, std::move(factory));
}

template <class Cell>
void ListView<Cell>::registerNib(const std::shared_ptr<Nib>& nib, const std::string& identifier) {
    cellPool_.registerFactory(identifier, ReusePool<Cell>::fromNib(nib));
}

// Loading and layout ------------------------------------------------------------------------------

template <class Cell>
void ListView<Cell>::ensureLoaded() {
    // Loading recycles every cell, so it must not happen during a pass or while rows change.
    // `layoutList` loads once the hold is over.
    if (!loaded_ && !inLayout_) {
        loadAll();
    }
}

template <class Cell>
void ListView<Cell>::loadAll() {
    // Data source callbacks may drop the last owner of the list, and this reference keeps it alive
    // until the method returns.
    const auto keep = shared_from_this();
    const LayoutHold hold(inLayout_);
    // Cells are returned to the pool before the rows holding them are cleared; otherwise they
    // would never be told they stopped displaying.
    recycleAll();
    sections_.clear();
    // The list is marked loaded before the data source is asked, so a data source with no count
    // leaves it loaded and empty rather than asked again at every question.
    loaded_ = true;
    const auto count = askNumberOfSections();
    if (!count) {
        return;
    }
    // Negative counts from the data source become zero.
    sections_.resize(static_cast<std::size_t>(std::max(0, *count)));
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        sections_[static_cast<std::size_t>(s)].rows.resize(
            static_cast<std::size_t>(std::max(0, askNumberOfRows(s))));
    }
}

template <class Cell>
void ListView<Cell>::reloadAll() {
    // The old counts are stale from here on. If a pass is running, the pass reloads when it ends.
    loaded_ = false;
    if (inLayout_) {
        reloadPending_ = true;
        return;
    }
    loadAll();
    layoutList();
}

template <class Cell>
void ListView<Cell>::layoutList() {
    // Layout is never re-entrant; a pass asked for during one is simply dropped, since the running
    // pass places cells.
    if (inLayout_) {
        return;
    }
    const auto keep = shared_from_this();
    ensureLoaded();
    inLayout_ = true;
    const Point offset = contentOffset();
    const Size content = contentSize();
    placeCells();
    // Only shrinking content can leave the offset beyond the content's end, so growth skips the
    // clamp.
    if (contentSize().height < content.height || contentSize().width < content.width) {
        keepWithinContent();
    }
    // The pass moved the content (rows measured above, content shrunk): place for where it is now.
    if (!(contentOffset() == offset)) {
        placeCells();
    }
    inLayout_ = false;
    // A reload asked for during the pass runs now that `inLayout_` is clear, followed by a fresh
    // pass for the new rows.
    if (reloadPending_) {
        reloadPending_ = false;
        loadAll();
        layoutList();
    }
}

template <class Cell>
void ListView<Cell>::keepWithinContent() {
    // Under a finger or in a glide the list springs back by itself.
    if (isDragging() || isDecelerating()) {
        return;
    }
    const Point maximum = maximumContentOffset();
    const Point offset = contentOffset();
    // Only the upper bound is enforced: an offset y of 800 with a maximum y of 300 becomes 300,
    // while an offset below the maximum stays where it is.
    const Point within{std::min(offset.x, maximum.x), std::min(offset.y, maximum.y)};
    if (!(within == offset)) {
        setContentOffset(within);
    }
}

template <class Cell>
void ListView<Cell>::layoutSubviews() {
    ScrollView::layoutSubviews();
    layoutList();
}

template <class Cell>
void ListView<Cell>::didScroll() {
    layoutList();
}

template <class Cell>
int ListView<Cell>::numberOfSections() {
    // During a pass or while rows change no load happens, so an unloaded list may report its old
    // or empty count.
    ensureLoaded();
    return static_cast<int>(sections_.size());
}

// Rows and their cells ----------------------------------------------------------------------------

template <class Cell>
bool ListView<Cell>::validSection(int section) const {
    return section >= 0 && section < static_cast<int>(sections_.size());
}

template <class Cell>
bool ListView<Cell>::validRow(const IndexPath& indexPath) const {
    return validSection(indexPath.section) && indexPath.row >= 0 &&
           indexPath.row <
               static_cast<int>(sections_[static_cast<std::size_t>(indexPath.section)].rows.size());
}

template <class Cell>
typename ListView<Cell>::Row& ListView<Cell>::row(const IndexPath& indexPath) {
    // No bounds check is done here; callers check with `validRow` first.
    return sections_[static_cast<std::size_t>(indexPath.section)]
        .rows[static_cast<std::size_t>(indexPath.row)];
}

template <class Cell>
const typename ListView<Cell>::Row& ListView<Cell>::row(const IndexPath& indexPath) const {
    return sections_[static_cast<std::size_t>(indexPath.section)]
        .rows[static_cast<std::size_t>(indexPath.row)];
}

template <class Cell>
std::shared_ptr<Cell> ListView<Cell>::cellAt(const IndexPath& indexPath) const {
    // Null both for an index path that does not exist and for a row whose cell is out of view.
    return validRow(indexPath) ? row(indexPath).cell : nullptr;
}

template <class Cell>
std::vector<IndexPath> ListView<Cell>::indexPathsWhere(const std::function<bool(const Row&)>& test) const {
    std::vector<IndexPath> found;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        for (std::size_t r = 0; r < sections_[s].rows.size(); ++r) {
            if (test(sections_[s].rows[r])) {
                found.push_back({static_cast<int>(s), static_cast<int>(r)});
            }
        }
    }
    return found;
}

template <class Cell>
std::vector<IndexPath> ListView<Cell>::visibleIndexPaths() const {
    return indexPathsWhere([](const Row& row) { return row.cell != nullptr; });
}

template <class Cell>
std::optional<IndexPath> ListView<Cell>::indexPathForCell(const Cell& cell) const {
    // Matches by address, scanning only rows whose cells are in view.
    for (const auto& indexPath : visibleIndexPaths()) {
        if (row(indexPath).cell.get() == &cell) {
            return indexPath;
        }
    }
    return std::nullopt;
}

template <class Cell>
std::vector<std::shared_ptr<Cell>> ListView<Cell>::visibleCells() const {
    std::vector<std::shared_ptr<Cell>> cells;
    for (const auto& indexPath : visibleIndexPaths()) {
        cells.push_back(row(indexPath).cell);
    }
    return cells;
}

template <class Cell>
void ListView<Cell>::showCell(const IndexPath& indexPath) {
    // If the data source returns no cell, the row still gets a plain one so it is not left empty.
    auto cell = askCell(indexPath);
    if (!cell) {
        cell = make<Cell>();
    }
    // The data source may have changed the rows while asked (a reload waits for the pass's end).
    if (!validRow(indexPath)) {
        return;
    }
    auto& entry = row(indexPath);
    entry.cell = cell;
    insertSubview(cell, 0);
    // Sizing happens before the selection state is set and before the delegate is told, so both
    // see the cell at its final size.
    willShowCell(*cell, entry, indexPath);
    cell->setHighlighted(false);
    cell->setSelected(entry.selected);
    tellWillDisplay(*cell, indexPath);
}

template <class Cell>
void ListView<Cell>::recycleCell(const IndexPath& indexPath) {
    // The row is emptied before any callback runs, so code walking the visible rows from
    // `tellDidEndDisplaying` no longer sees this cell.
    auto cell = std::move(row(indexPath).cell);
    row(indexPath).cell = nullptr;
    if (!cell) {
        return;
    }
    cell->removeFromSuperview();
    cell->setHighlighted(false);
    tellDidEndDisplaying(*cell, indexPath);
    // The cell goes back to its pool keeping its state; reset is left to dequeue.
    cellPool_.enqueue(cell);
}

template <class Cell>
void ListView<Cell>::recycleSection(int section) {
    // The count is read once; recycling empties rows but never removes them.
    const int rows = static_cast<int>(sections_[static_cast<std::size_t>(section)].rows.size());
    for (int r = 0; r < rows; ++r) {
        recycleCell({section, r});
    }
}

template <class Cell>
void ListView<Cell>::recycleAll() {
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        recycleSection(s);
    }
}

// Updates -----------------------------------------------------------------------------------------

template <class Cell>
bool ListView<Cell>::Updates::empty() const {
    return reloadSections.empty() && deleteSections.empty() && insertSections.empty() && reloadRows.empty() &&
           deleteRows.empty() && insertRows.empty();
}

template <class Cell>
void ListView<Cell>::beginUpdates() {
    ++updateDepth_;
}

template <class Cell>
void ListView<Cell>::endUpdates() {
    // An unmatched `endUpdates` is ignored, and an inner one only unwinds the depth; only the
    // outermost applies.
    if (updateDepth_ == 0 || --updateDepth_ > 0) {
        return;
    }
    // The batch is taken out and `pending_` cleared before applying, so updates started by
    // callbacks during the apply collect into a fresh batch.
    auto updates = std::move(pending_);
    pending_ = {};
    applyUpdates(std::move(updates));
}

template <class Cell>
void ListView<Cell>::performBatchUpdates(const std::function<void()>& updates,
                                         std::function<void(bool)> completion) {
    beginUpdates();
    if (updates) {
        updates();
    }
    endUpdates();
    if (completion) {
        // The completion always receives true and runs on a later turn of the main queue, after
        // the layout below has already run.
        dispatch::main().async([completion = std::move(completion)] { completion(true); });
    }
}

template <class Cell>
void ListView<Cell>::applyUpdates(Updates updates) {
    const auto keep = shared_from_this();
    // Incremental changes need rows that match the old counts, which an unloaded list or one in
    // mid-pass cannot guarantee, so both reload fully.
    if (inLayout_ || !loaded_) {
        reloadAll();
        return;
    }
    // A batch the data source disagrees with is dropped for a full recount, and the layout then
    // runs either way.
    if (!changeRows(updates)) {
        loadAll();
    }
    layoutList();
}

template <class Cell>
bool ListView<Cell>::changeRows(const Updates& updates) {
    // The fixed order is: reloads, row deletions, section deletions, section insertions, row
    // insertions. Deletions name old indexes, which stay valid because removals run from the
    // highest index down. Insertions name final indexes and run in ascending order: rows [a, b, c]
    // with inserts {1, 3} become [a, N, b, c] and then [a, N, b, N, c].
    const LayoutHold hold(inLayout_);
    const auto sectionCount = [this] { return static_cast<int>(sections_.size()); };
    for (int s : sortedUnique(updates.reloadSections, false)) {
        if (validSection(s)) {
            recycleSection(s);
            // The section's cells are recycled now; its row count is taken from the data source in
            // the check below.
            sections_[static_cast<std::size_t>(s)].reloaded = true;
        }
    }
    for (const auto& indexPath : sortedUnique(updates.reloadRows, false)) {
        if (validRow(indexPath)) {
            recycleCell(indexPath);
            // A reloaded row loses its selection and measurements along with its cell.
            row(indexPath) = Row{};
        }
    }
    for (const auto& indexPath : sortedUnique(updates.deleteRows, true)) {
        if (validRow(indexPath)) {
            recycleCell(indexPath);
            auto& rows = sections_[static_cast<std::size_t>(indexPath.section)].rows;
            rows.erase(rows.begin() + indexPath.row);
        }
    }
    for (int s : sortedUnique(updates.deleteSections, true)) {
        if (validSection(s)) {
            recycleSection(s);
            sections_.erase(sections_.begin() + s);
        }
    }
    for (int s : sortedUnique(updates.insertSections, false)) {
        // An index equal to the count appends a section at the end.
        if (s >= 0 && s <= sectionCount()) {
            Section section;
            // The new section's rows are counted under its index after insertion.
            section.rows.resize(static_cast<std::size_t>(std::max(0, askNumberOfRows(s))));
            sections_.insert(sections_.begin() + s, std::move(section));
        }
    }
    for (const auto& indexPath : sortedUnique(updates.insertRows, false)) {
        if (validSection(indexPath.section)) {
            auto& rows = sections_[static_cast<std::size_t>(indexPath.section)].rows;
            if (indexPath.row >= 0 && indexPath.row <= static_cast<int>(rows.size())) {
                rows.insert(rows.begin() + indexPath.row, Row{});
            }
        }
    }
    // The data source must now agree with the changes; when it does not, start again from it.
    bool consistent = askNumberOfSections() == sectionCount();
    for (int s = 0; consistent && s < sectionCount(); ++s) {
        auto& section = sections_[static_cast<std::size_t>(s)];
        const int rows = std::max(0, askNumberOfRows(s));
        // A reloaded section accepts whatever count the data source now gives and starts with
        // all-fresh rows.
        if (section.reloaded) {
            section.reloaded = false;
            section.rows.assign(static_cast<std::size_t>(rows), Row{});
        } else if (rows != static_cast<int>(section.rows.size())) {
            consistent = false;
        }
    }
    return consistent;
}

// Selection ---------------------------------------------------------------------------------------

template <class Cell>
std::vector<IndexPath> ListView<Cell>::selectedIndexPaths() const {
    return indexPathsWhere([](const Row& row) { return row.selected; });
}

template <class Cell>
void ListView<Cell>::setRowSelected(const IndexPath& indexPath, bool selected) {
    if (!validRow(indexPath)) {
        return;
    }
    auto& entry = row(indexPath);
    entry.selected = selected;
    if (entry.cell) {
        entry.cell->setSelected(selected);
    }
}

template <class Cell>
bool ListView<Cell>::selectFromCode(const IndexPath& indexPath) {
    ensureLoaded();
    if (!validRow(indexPath)) {
        return false;
    }
    // In single selection, other rows are cleared silently; no delegate is told.
    if (!allowsMultipleSelection_) {
        for (const auto& other : selectedIndexPaths()) {
            setRowSelected(other, false);
        }
    }
    setRowSelected(indexPath, true);
    return true;
}

template <class Cell>
void ListView<Cell>::userSelect(const IndexPath& indexPath) {
    const auto keep = shared_from_this();
    // In multiple selection, a tap on a selected row deselects it. The delegate may redirect the
    // deselection to another row or refuse it.
    if (allowsMultipleSelection_ && validRow(indexPath) && row(indexPath).selected) {
        const auto target = askWillDeselect(indexPath);
        if (target && validRow(*target)) {
            setRowSelected(*target, false);
            tellDidDeselect(*target);
        }
        return;
    }
    // The delegate may redirect the selection to another row or refuse it; a target that no longer
    // exists is ignored.
    const auto target = askWillSelect(indexPath);
    if (!target || !validRow(*target)) {
        return;
    }
    if (!allowsMultipleSelection_) {
        for (const auto& other : selectedIndexPaths()) {
            // The target is skipped, so tapping the selected row again keeps it selected, though
            // the delegate is still told it was selected.
            if (other != *target) {
                setRowSelected(other, false);
                tellDidDeselect(other);
            }
        }
    }
    setRowSelected(*target, true);
    tellDidSelect(*target);
}

template <class Cell>
bool ListView<Cell>::touchBegan(Point point) {
    // A finger on gliding content stops it; it does not select what it lands on.
    if (isDecelerating()) {
        setContentOffset(contentOffset());
        // The touch is claimed without tracking a row, so lifting the finger selects nothing.
        return true;
    }
    if (!selectsOnTouch()) {
        return false;
    }
    trackedRow_ = rowAt(convertFrom(point, nullptr));
    // Without a row under the finger the touch is not claimed.
    if (!trackedRow_) {
        return false;
    }
    if (auto cell = cellAt(*trackedRow_)) {
        cell->setHighlighted(true);
    }
    return true;
}

template <class Cell>
void ListView<Cell>::touchEnded(Point point) {
    if (!trackedRow_) {
        return;
    }
    // The row is copied first because `touchCancelled` clears it and removes the highlight.
    const IndexPath began = *trackedRow_;
    touchCancelled();
    // Selection needs the finger to lift over the same row it landed on, and that row must still
    // exist after any updates made during the touch.
    if (rowAt(convertFrom(point, nullptr)) == began && validRow(began)) {
        userSelect(began);
    }
}

template <class Cell>
void ListView<Cell>::touchCancelled() {
    if (trackedRow_) {
        if (auto cell = cellAt(*trackedRow_)) {
            cell->setHighlighted(false);
        }
    }
    trackedRow_.reset();
}

// Member definitions live in this file, so only these two cell types can be used with `ListView`.
template class ListView<TableViewCell>;
template class ListView<CollectionViewCell>;

} // namespace ui::inline quelvarin_platform
