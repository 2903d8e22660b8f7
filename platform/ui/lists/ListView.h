#pragma once

#include "ui/gestures/TouchResponder.h"
#include "ui/lists/IndexPath.h"
#include "ui/lists/ReusePool.h"
#include "ui/view/ScrollView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {

/// What tables and collections share: the rows (items) of each section with their cells while in
/// view and their selection, the reuse pool, loading from the data source, batch updates, and
/// selection from code and by touch. Subclasses place the cells and speak to their own data
/// source and delegate through the hooks below.
///
/// Loading and layout are immediate and never re-entrant: a reload asked for while cells are being
/// placed runs right after that pass. A cell leaving the view goes back to its pool keeping all its
/// state; it is told `prepareForReuse` when dequeued again.
template <class Cell>
class ListView : public ScrollView, public TouchResponder {
public:
    using CellFactory = std::function<std::shared_ptr<Cell>()>;

    /// Registers how cells for `identifier` are made (a class's factory or a nib's first cell).
    void registerCell(const std::string& identifier, CellFactory factory);
    template <class RegisteredCell>
    void registerCellClass(const std::string& identifier) {
        registerCell(identifier, [] { return make<RegisteredCell>(); });
    }
    /// Cells for `identifier` come from the first top-level cell of `nib` (null unregisters).
    void registerNib(const std::shared_ptr<Nib>& nib, const std::string& identifier);
    /// How many cells wait for reuse under `identifier`.
    std::size_t queuedCellCount(const std::string& identifier) const {
        return cellPool_.queuedCount(identifier);
    }

    int numberOfSections();
    /// The changes made in `updates` apply together (deletions and reloads name rows as they were,
    /// insertions as they are after); counts that do not match the changes reload everything.
    /// `completion` runs on the next turn of the main queue.
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});

    std::optional<IndexPath> indexPathForCell(const Cell& cell) const;
    std::vector<std::shared_ptr<Cell>> visibleCells() const;

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }

    // A tap on a row selects it through the delegate (in multiple selection a tap on a selected row
    // deselects it; in single selection the previous row is deselected first). A tap on content
    // still gliding only stops it.
    bool touchBegan(Point point) override;
    void touchEnded(Point point) override;
    void touchCancelled() override;

protected:
    /// One row (a collection's item).
    struct Row {
        std::shared_ptr<Cell> cell;
        bool selected = false;
        /// The height its content asked for, while it holds.
        std::optional<double> measured;
        /// The size a self-sizing item's content asked for (collections), while it holds.
        std::optional<Size> fitted;
    };
    /// A section's header or footer.
    struct Supplementary {
        std::shared_ptr<View> view;
        std::optional<double> measured;
        /// The delegate was asked for the view (which may be none) since it came into view.
        bool inView = false;
    };
    struct Section {
        std::vector<Row> rows;
        Supplementary header;
        Supplementary footer;
        /// Reloaded in the current update: its rows are counted afresh.
        bool reloaded = false;
    };
    /// Changes collected for one update: reloads and deletions name rows as they were,
    /// insertions as they are after.
    struct Updates {
        std::vector<int> reloadSections, deleteSections, insertSections;
        std::vector<IndexPath> reloadRows, deleteRows, insertRows;
        bool empty() const;
    };

    ListView() = default;
    explicit ListView(const Rect& frame)
        : ScrollView(frame) {}

    // Hooks.
    /// The data source's section count; none without a data source.
    virtual std::optional<int> askNumberOfSections() = 0;
    /// The data source's row count for `section` (0 without a data source).
    virtual int askNumberOfRows(int section) = 0;
    /// The data source's cell for a row coming into view (null: a plain cell).
    virtual std::shared_ptr<Cell> askCell(const IndexPath& indexPath) = 0;
    /// One layout pass: brings cells in and out of view (`showCell`, `recycleCell`) and frames them.
    virtual void placeCells() = 0;
    /// The row under `point` (content coordinates).
    virtual std::optional<IndexPath> rowAt(Point point) = 0;
    /// Sizes a cell that has just entered the view (before it is told its state).
    virtual void willShowCell(Cell& cell, Row& row, const IndexPath& indexPath) {
        (void)cell, (void)row, (void)indexPath;
    }
    virtual void tellWillDisplay(Cell& cell, const IndexPath& indexPath) = 0;
    virtual void tellDidEndDisplaying(Cell& cell, const IndexPath& indexPath) = 0;
    /// A user's tap is about to select (deselect) the row: the row to change, or none to refuse.
    virtual std::optional<IndexPath> askWillSelect(const IndexPath& indexPath) = 0;
    virtual std::optional<IndexPath> askWillDeselect(const IndexPath& indexPath) = 0;
    virtual void tellDidSelect(const IndexPath& indexPath) = 0;
    virtual void tellDidDeselect(const IndexPath& indexPath) = 0;
    /// Whether a touch may select a row now.
    virtual bool selectsOnTouch() const { return allowsSelection_; }
    /// Puts every view of the section in view back in its pool (the base: its cells).
    virtual void recycleSection(int section);
    virtual void applyUpdates(Updates updates);
    void layoutSubviews() override;
    void didScroll() override;

    // Loading and layout.
    void ensureLoaded();
    /// Forgets every row and cell and counts the data source's rows again.
    void loadAll();
    /// Reloads everything now, or right after the layout pass that is running.
    void reloadAll();
    /// Loads when needed and runs `placeCells`, unless a pass is already running. Content that
    /// shrank past the offset brings the offset back to the content's end, so that the top stays
    /// within reach.
    void layoutList();
    bool isLoaded() const { return loaded_; }
    /// True while `placeCells` runs or the rows change: a layout asked for then waits for the pass
    /// that follows.
    bool isInLayout() const { return inLayout_; }
    /// Forgets the counts: the data source is asked again at the next layout or question.
    void setNeedsReload() { loaded_ = false; }

    // Rows and their cells.
    std::vector<Section>& sections() { return sections_; }
    const std::vector<Section>& sections() const { return sections_; }
    bool validSection(int section) const;
    bool validRow(const IndexPath& indexPath) const;
    /// The row at a valid index path.
    Row& row(const IndexPath& indexPath);
    const Row& row(const IndexPath& indexPath) const;
    std::shared_ptr<Cell> cellAt(const IndexPath& indexPath) const;
    std::vector<IndexPath> visibleIndexPaths() const;
    ReusePool<Cell>& cellPool() { return cellPool_; }
    /// Asks the data source for the row's cell and puts it in view.
    void showCell(const IndexPath& indexPath);
    /// Takes the row's cell out of view and back to its pool.
    void recycleCell(const IndexPath& indexPath);
    void recycleAll();

    // Updates.
    /// Adds changes of one kind (sections or index paths) to the batch being collected, or applies
    /// them at once outside a batch.
    template <class Value>
    void update(std::vector<Value> Updates::*kind, const std::vector<Value>& values) {
        if (updateDepth_ > 0) {
            auto& collected = pending_.*kind;
            collected.insert(collected.end(), values.begin(), values.end());
            return;
        }
        Updates updates;
        updates.*kind = values;
        applyUpdates(std::move(updates));
    }
    /// Changes between the two apply together at the outermost end.
    void beginUpdates();
    void endUpdates();

    // Selection.
    std::vector<IndexPath> selectedIndexPaths() const;
    void setRowSelected(const IndexPath& indexPath, bool selected);
    /// Selects from code (no delegate call); false for a row that does not exist.
    bool selectFromCode(const IndexPath& indexPath);

private:
    /// Applies the changes to the rows, layout held off meanwhile; false when the data source's
    /// counts do not match them.
    bool changeRows(const Updates& updates);
    /// Moves an offset left past the content's end back to it.
    void keepWithinContent();
    std::vector<IndexPath> indexPathsWhere(const std::function<bool(const Row&)>& test) const;
    void userSelect(const IndexPath& indexPath);

    ReusePool<Cell> cellPool_;
    std::vector<Section> sections_;
    bool loaded_ = false;
    bool inLayout_ = false;
    bool reloadPending_ = false;
    int updateDepth_ = 0;
    Updates pending_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    std::optional<IndexPath> trackedRow_;
};

} // namespace ui::inline quelvarin_platform
