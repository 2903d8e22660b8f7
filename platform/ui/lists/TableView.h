#pragma once

#include "ui/lists/IndexPath.h"
#include "ui/lists/ListView.h"
#include "ui/lists/TableViewCell.h"
#include "ui/lists/TableViewDataSource.h"
#include "ui/lists/TableViewDelegate.h"
#include "ui/lists/TableViewHeaderFooterView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {

/// A vertical list of sections of rows, in a scroll view whose bounds are the viewport.
///
/// Geometry (content coordinates; x = 0 and the table's width for everything):
/// - `tableHeaderView` at y = 0, as tall as its frame; then each section in order: its header,
///   its rows, its footer; then `tableFooterView`. The content size is the table's width × the sum.
///   Both styles lay out alike (the style is kept for the look).
/// - Row height: the delegate's `heightForRowAt`, else `rowHeight`. Header and footer heights: the
///   delegate's, else `sectionHeaderHeight` / `sectionFooterHeight`.
/// - `automaticDimension` asks the content when the element comes into view: a row, its cell's
///   `systemLayoutSizeFitting({width, 0})`; a header or footer, its view's (a header-footer
///   view's or cell's `systemLayoutSizeFitting`, another view's `sizeThatFits`), 0 without a view.
///   The measure is kept until the row or section is reloaded or the width changes. Until then
///   the element counts with its estimate: the delegate's `estimatedHeightForRowAt`, else
///   `estimatedRowHeight`, or 44 when that is not positive; for headers and footers
///   `estimatedSectionHeaderHeight` / `estimatedSectionFooterHeight`, or 0 when not positive.
/// - An element is in view when its rectangle overlaps the bounds; a zero-height one when its top
///   lies within them. Only rows in view have cells (`cellForRow` is null for the others) and only
///   headers and footers in view have views; the data source and delegate are asked for exactly
///   those, and measuring repeats until the elements in view keep their heights.
/// - The first row in view stays where it is on screen while rows above it change height (measured
///   on the way up, reloaded, re-measured, a section reloaded with as many rows): the content offset
///   moves by the change, never past the content's ends unless it already was. Insertions,
///   deletions, section reloads that change a section's row count and `reloadData` keep the offset,
///   but content that shrinks past it brings it back to the content's end (not while a finger drags
///   or the list glides).
/// - In the plain style a section's header sticks to the top of the viewport (below the adjusted
///   content inset) while the section's rest is in view, pushed up by the section's end. An update
///   that moves the rows on screen never leaves an open section with every row in view, or its
///   first row, under its own pinned header (it would look open and empty, or a form would lack its
///   first entry): the list scrolls back until the section's first row shows below the header.
///   Where a finger or code scrolls the list stays as it is.
///
/// Cells, loading, updates and selection work as ListView says: `reloadData` and each update lay
/// the rows out before returning.
class TableView : public ListView<TableViewCell> {
    FOUNDATION_OBJECT(TableView)
public:
    enum class Style { plain = 0, grouped = 1, insetGrouped = 2 };
    enum class ScrollPosition { none = 0, top = 1, middle = 2, bottom = 3 };
    enum class RowAnimation { fade = 0, right, left, top, bottom, none, middle, automatic = 100 };
    enum class SeparatorStyle { none = 0, singleLine = 1 };
    /// Asks the content for its height (rows, headers, footers) or marks an estimate as automatic.
    static constexpr double automaticDimension = -1;
    /// A row's height when nothing else gives one.
    static constexpr double defaultRowHeight = 44;

    /// A change, as `onUpdate` reports it: what was reloaded, inserted or deleted.
    struct Update {
        enum class Kind {
            reloadData,
            reloadSections,
            reloadRows,
            insertSections,
            deleteSections,
            insertRows,
            deleteRows
        };
        Kind kind = Kind::reloadData;
        std::vector<int> sections;
        std::vector<IndexPath> indexPaths;
        RowAnimation animation = RowAnimation::none;
    };
    /// A `scrollToRow` call, as `onScrollRequest` reports it.
    struct ScrollRequest {
        IndexPath indexPath;
        ScrollPosition position = ScrollPosition::none;
        bool animated = false;
    };

    Style style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    /// Takes effect at the next layout or reload.
    void setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TableViewDelegate>& delegate);

    // Registration and reuse (cells: see ListView).
    using HeaderFooterFactory = std::function<std::shared_ptr<TableViewHeaderFooterView>()>;
    void registerHeaderFooter(const std::string& identifier, HeaderFooterFactory factory);
    void registerHeaderFooterNib(const std::shared_ptr<Nib>& nib, const std::string& identifier);
    template <class HeaderFooter>
    void registerHeaderFooterClass(const std::string& identifier) {
        registerHeaderFooter(identifier, [] { return make<HeaderFooter>(); });
    }
    /// A queued cell, else a new registered one, else null.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
    /// Like the above, but never null: an unregistered identifier gives a plain cell with it.
    /// The cell is sized to the row's width.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier,
                                                       const IndexPath& indexPath);
    std::shared_ptr<TableViewHeaderFooterView> dequeueReusableHeaderFooterView(const std::string& identifier);

    // Heights.
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double height);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);
    double estimatedSectionHeaderHeight() const { return estimatedSectionHeaderHeight_; }
    void setEstimatedSectionHeaderHeight(double height);
    double estimatedSectionFooterHeight() const { return estimatedSectionFooterHeight_; }
    void setEstimatedSectionFooterHeight(double height);

    // Decoration.
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);
    SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle style) { separatorStyle_ = style; }
    std::optional<Color> separatorColor() const { return separatorColor_; }
    void setSeparatorColor(std::optional<Color> color) { separatorColor_ = std::move(color); }
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& insets) { separatorInset_ = insets; }

    // Data.
    /// Forgets every row and cell and asks the data source again.
    void reloadData();
    int numberOfRowsInSection(int section);
    void reloadSections(const std::vector<int>& sections, RowAnimation animation = RowAnimation::automatic);
    void reloadRows(const std::vector<IndexPath>& indexPaths,
                    RowAnimation animation = RowAnimation::automatic);
    void insertSections(const std::vector<int>& sections, RowAnimation animation = RowAnimation::automatic);
    void deleteSections(const std::vector<int>& sections, RowAnimation animation = RowAnimation::automatic);
    void insertRows(const std::vector<IndexPath>& indexPaths,
                    RowAnimation animation = RowAnimation::automatic);
    void deleteRows(const std::vector<IndexPath>& indexPaths,
                    RowAnimation animation = RowAnimation::automatic);
    /// Updates between the two apply together at `endUpdates`: reloads and deletions name rows as
    /// they were before, insertions as they are after. When the data source's counts do not
    /// match the changes, the table reloads everything instead. An empty pair measures the
    /// self-sizing rows in view again. `performBatchUpdates` runs its block between the two.
    using ListView::beginUpdates;
    using ListView::endUpdates;
    /// Told of each reload, insertion and deletion as it is asked for; the table keeps none.
    std::function<void(const Update&)> onUpdate;

    // Geometry and what is in view.
    std::shared_ptr<TableViewCell> cellForRow(const IndexPath& indexPath) const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    /// The header or footer view in view for `section`, if any.
    std::shared_ptr<View> headerView(int section) const;
    std::shared_ptr<View> footerView(int section) const;
    /// The row at `point` (the table's own coordinates, i.e. content coordinates), if any.
    std::optional<IndexPath> indexPathForRow(Point point);
    std::vector<IndexPath> indexPathsForRows(const Rect& rect);
    Rect rectForRow(const IndexPath& indexPath);
    Rect rectForHeaderInSection(int section);
    Rect rectForFooterInSection(int section);
    /// Header, rows and footer of the section.
    Rect rectForSection(int section);
    /// Scrolls so the row sits at `position` (clamped to the content); a row that does not exist
    /// does nothing. In the plain style a row brought to the top (or up into view) goes below its
    /// section's pinned header.
    void scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated);
    /// Told of each `scrollToRow` call; the table keeps none.
    std::function<void(const ScrollRequest&)> onScrollRequest;
    /// Whether the list rests where an update left it after moving the rows on screen (rows that
    /// came, went or changed height, content that shrank past the offset), no scroll since: a place
    /// nobody chose.
    bool restsWhereAnUpdateMovedIt() const { return movedByUpdate_; }

    // Selection (a tap on a row asks the delegate's willSelect, which may redirect or refuse it).
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool allows) { allowsSelectionDuringEditing_ = allows; }
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    /// Selects from code (no delegate call), scrolling the row to `position`.
    void selectRow(const IndexPath& indexPath, bool animated, ScrollPosition position = ScrollPosition::none);
    void deselectRow(const IndexPath& indexPath, bool animated);

protected:
    TableView();
    explicit TableView(const Rect& frame, Style style = Style::plain);

    std::optional<int> askNumberOfSections() override;
    int askNumberOfRows(int section) override;
    std::shared_ptr<TableViewCell> askCell(const IndexPath& indexPath) override;
    void placeCells() override;
    std::optional<IndexPath> rowAt(Point point) override;
    void willShowCell(TableViewCell& cell, Row& row, const IndexPath& indexPath) override;
    void tellWillDisplay(TableViewCell& cell, const IndexPath& indexPath) override;
    void tellDidEndDisplaying(TableViewCell& cell, const IndexPath& indexPath) override;
    std::optional<IndexPath> askWillSelect(const IndexPath& indexPath) override;
    std::optional<IndexPath> askWillDeselect(const IndexPath& indexPath) override;
    void tellDidSelect(const IndexPath& indexPath) override;
    void tellDidDeselect(const IndexPath& indexPath) override;
    bool selectsOnTouch() const override;
    /// Also its header and footer, whose measures are forgotten.
    void recycleSection(int section) override;
    void applyUpdates(Updates updates) override;
    void didScroll() override;

private:
    struct SectionFrame {
        Rect header;
        std::vector<Rect> rows;
        Rect footer;
    };
    struct Geometry {
        Rect tableHeader;
        std::vector<SectionFrame> sections;
        Rect tableFooter;
        double height = 0;
    };
    enum class Element { header, footer };
    /// The first row in view after the last pass, and its frame then.
    struct Anchor {
        IndexPath indexPath;
        Rect frame;
    };
    /// A row in view and where its cell shows in the viewport.
    struct ShownRow {
        IndexPath indexPath;
        Rect onScreen;
    };

    Geometry computeGeometry();
    /// Gives `frame`, one of `geometry`'s frames in `section` or later, the height `height` and moves
    /// everything after it; false when the height was already that.
    bool resized(Geometry& geometry, int section, Rect& frame, double height);
    /// The delegate's height for the row, else `rowHeight` (possibly `automaticDimension`).
    double declaredRowHeight(const IndexPath& indexPath);
    double declaredRowHeight(TableViewDelegate* listener, const IndexPath& indexPath);
    double rowHeightAt(const IndexPath& indexPath);
    double rowHeightAt(TableViewDelegate* listener, const IndexPath& indexPath);
    double declaredElementHeight(int section, Element element);
    double elementHeight(int section, Element element);
    /// Measures again the self-sizing rows, headers and footers in view.
    void measureInView();
    /// One pass: brings cells and views in and out of view; stops and answers true at the first
    /// measure that changes heights, with `geometry` updated for it.
    bool placeElements(Geometry& geometry);
    void applyFrames(const Geometry& geometry);
    /// Moves the content offset by how far the anchor row moved in `geometry` (see the header).
    void keepAnchor(const Geometry& geometry);
    void recordAnchor(const Geometry& geometry);
    /// Whether the update brings or takes rows (a reloaded section counts its rows afresh).
    bool changesRowCount(const Updates& updates);
    std::optional<ShownRow> shownRow(const IndexPath& indexPath) const;
    /// Runs `change` to the rows; when it moved the rows on screen, shows the first row of a section
    /// left under its own pinned header below the header.
    void updateRows(const std::function<void()>& change);
    void showFirstRowBelowPinnedHeader();
    /// `scrollToRow` without the report.
    void bringRowTo(const IndexPath& indexPath, ScrollPosition position, bool animated);
    void showElement(int section, Element element);
    void recycleElement(int section, Element element);
    Supplementary& supplementary(int section, Element element);
    void report(const Update& update);
    Rect viewport() const;

    Style style_ = Style::plain;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    ReusePool<TableViewHeaderFooterView> headerFooterPool_;
    double rowHeight_ = automaticDimension;
    double estimatedRowHeight_ = automaticDimension;
    double sectionHeaderHeight_ = automaticDimension;
    double sectionFooterHeight_ = automaticDimension;
    double estimatedSectionHeaderHeight_ = automaticDimension;
    double estimatedSectionFooterHeight_ = automaticDimension;
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;
    SeparatorStyle separatorStyle_ = SeparatorStyle::singleLine;
    std::optional<Color> separatorColor_;
    EdgeInsets separatorInset_{0, 16, 0, 0};
    bool allowsSelectionDuringEditing_ = false;
    bool editing_ = false;
    double measuredWidth_ = -1;
    std::optional<Anchor> anchor_;
    bool updating_ = false;
    bool movedByUpdate_ = false;
};

} // namespace ui::inline quelvarin_platform
