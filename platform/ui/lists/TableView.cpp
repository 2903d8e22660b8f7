/*
 * Lays out a sectioned vertical list. computeGeometry stacks the table header, each section's
 * header, rows and footer, and the table footer, taking each height from the delegate, the table's
 * defaults, a measured self-sizing height or an estimate. placeCells rebuilds that geometry and
 * lets placeElements bring elements into view and recycle those leaving it, placing again after
 * each one whose real height differs from its estimate; applyFrames then sets frames, pins
 * plain-style headers and sets the content size. An anchor, the first row in view recorded after
 * placement, shifts the content offset so the rows on screen stay put when heights above them
 * change. Edits go through updateRows, which compares the first visible row's screen position
 * before and after and, in the plain style, may scroll so a section's rows aren't hidden under its
 * pinned header.
 */
#include "ui/lists/TableView.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

namespace {

// Bounds the aim-and-move loop in bringRowTo, since rows measured during each move can shift the
// target again.
constexpr int maximumScrollAdjustments = 4;

/// Whether `rect` shows in `viewport` (see the geometry notes in the header).
bool inView(const Rect& rect, const Rect& viewport) {
    // A viewport with no height shows nothing, so every row counts as out of view.
    if (viewport.height() <= 0) {
        return false;
    }
    // A zero-height rect counts when its top lies in [minY, maxY): with a viewport from 100 to
    // 200, a row at y 100 is in and one at y 200 is out.
    if (rect.height() <= 0) {
        return rect.minY() >= viewport.minY() && rect.minY() < viewport.maxY();
    }
    // Otherwise any overlap counts; a rect that only touches an edge (its maxY equal to the
    // viewport's minY) is out.
    return rect.minY() < viewport.maxY() && rect.maxY() > viewport.minY();
}

/// Where a section's header shows in the plain style: at its place, or stuck to `stickyTop` while
/// the section's rest is in view, pushed up by the section's end.
Rect pinnedHeader(Rect header, double sectionEnd, double stickyTop) {
    // Header 0..30, section ending at 500: stickyTop 200 gives max(0, min(200, 470)) = 200,
    // pinned; stickyTop 480 gives 470, pushed up by the section's end; stickyTop -10 gives 0, its
    // own place.
    header.origin.y = std::max(header.minY(), std::min(stickyTop, sectionEnd - header.height()));
    return header;
}

/// Gives `view` the table's width, lays it out and asks its height for that width.
double fittingHeight(View& view, double width) {
    // The width is set first so the layout below and the measurement both happen at the table's
    // width; the view's current height is kept.
    view.setFrame({view.frame().origin, {width, view.bounds().height()}});
    view.layoutIfNeeded();
    // Reusable views are measured with systemLayoutSizeFitting, where content pinned to their
    // content view decides the height; other views answer through sizeThatFits.
    if (auto* reusable = dynamic_cast<ReusableView*>(&view)) {
        return reusable->systemLayoutSizeFitting({width, 0}).height;
    }
    return view.sizeThatFits({width, 0}).height;
}

} // namespace

TableView::TableView() = default;

TableView::TableView(const Rect& frame, Style style)
    : ListView(frame)
    , style_(style) {}

// Nothing is asked of the source here; the list is only marked for a reload and a layout.
void TableView::setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    setNeedsReload();
    setNeedsLayout();
}

void TableView::setDelegate(const std::shared_ptr<TableViewDelegate>& delegate) {
    delegate_ = delegate;
    // The same object serves as the table delegate and as the scroll view's delegate.
    ScrollView::setDelegate(delegate);
    setNeedsLayout();
}

// Registration and reuse -----------------------------------------------------------------------------

void TableView::registerHeaderFooterNib(const std::shared_ptr<Nib>& nib, const std::string& identifier) {
    // A null nib gives an empty factory, which removes any registration for identifier.
    headerFooterPool_.registerFactory(identifier, ReusePool<TableViewHeaderFooterView>::fromNib(nib));
}

void TableView::registerHeaderFooter(const std::string& identifier, HeaderFooterFactory factory) {
    headerFooterPool_.registerFactory(identifier, std::move(factory));
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
    return cellPool().dequeue(identifier);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier,
                                                              const IndexPath& indexPath) {
    (void)indexPath;
    auto cell = cellPool().dequeue(identifier);
    if (!cell) {
        cell = make<TableViewCell>(TableViewCell::Style::defaultStyle, identifier);
    }
    // The cell keeps its own height when it has one, else defaultRowHeight; only the width is set
    // to the table's.
    const double height = cell->bounds().height() > 0 ? cell->bounds().height() : defaultRowHeight;
    cell->setFrame({cell->frame().origin, {bounds().width(), height}});
    return cell;
}

std::shared_ptr<TableViewHeaderFooterView>
TableView::dequeueReusableHeaderFooterView(const std::string& identifier) {
    // Null when the pool has neither a queued view nor a registration for identifier.
    return headerFooterPool_.dequeue(identifier);
}

// Heights and decoration -------------------------------------------------------------------------------

void TableView::setRowHeight(double height) {
    // Each height setter only stores the value and asks for layout; computeGeometry reads these
    // values on the next pass.
    rowHeight_ = height;
    setNeedsLayout();
}

void TableView::setEstimatedRowHeight(double height) {
    estimatedRowHeight_ = height;
    setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double height) {
    sectionHeaderHeight_ = height;
    setNeedsLayout();
}

void TableView::setSectionFooterHeight(double height) {
    sectionFooterHeight_ = height;
    setNeedsLayout();
}

void TableView::setEstimatedSectionHeaderHeight(double height) {
    estimatedSectionHeaderHeight_ = height;
    setNeedsLayout();
}

void TableView::setEstimatedSectionFooterHeight(double height) {
    estimatedSectionFooterHeight_ = height;
    setNeedsLayout();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    // The old view leaves the hierarchy before the new one is added; computeGeometry takes its
    // height from the view's own frame and its width from the table.
    if (tableHeaderView_) {
        tableHeaderView_->removeFromSuperview();
    }
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_) {
        addSubview(tableHeaderView_);
    }
    setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (tableFooterView_) {
        tableFooterView_->removeFromSuperview();
    }
    tableFooterView_ = std::move(view);
    if (tableFooterView_) {
        addSubview(tableFooterView_);
    }
    setNeedsLayout();
}

// Only records the mode, which decides which allowance selectsOnTouch reads; the animation flag is
// ignored.
void TableView::setEditing(bool editing, bool animated) {
    (void)animated;
    editing_ = editing;
}

// Data ------------------------------------------------------------------------------------------

std::optional<int> TableView::askNumberOfSections() {
    const auto source = dataSource();
    // With no source this is nullopt, which compares unequal to any section count in
    // changesRowCount.
    return source ? std::optional<int>(source->numberOfSections(*this)) : std::nullopt;
}

int TableView::askNumberOfRows(int section) {
    const auto source = dataSource();
    return source ? source->numberOfRowsInSection(*this, section) : 0;
}

std::shared_ptr<TableViewCell> TableView::askCell(const IndexPath& indexPath) {
    const auto source = dataSource();
    return source ? source->cellForRowAt(*this, indexPath) : nullptr;
}

void TableView::reloadData() {
    // Observers hear of the reload first; the anchor is dropped because the rows it names may no
    // longer exist.
    report({Update::Kind::reloadData, {}, {}, RowAnimation::none});
    anchor_.reset();
    updateRows([this] { reloadAll(); });
}

int TableView::numberOfRowsInSection(int section) {
    ensureLoaded();
    // An invalid section answers 0.
    return validSection(section) ? static_cast<int>(sections()[static_cast<std::size_t>(section)].rows.size())
                                 : 0;
}

// Geometry -------------------------------------------------------------------------------------------

double TableView::declaredRowHeight(const IndexPath& indexPath) {
    return declaredRowHeight(delegate().get(), indexPath);
}

double TableView::declaredRowHeight(TableViewDelegate* listener, const IndexPath& indexPath) {
    // The delegate's answer wins; when it gives none, or there is no delegate, rowHeight_ applies.
    return listener ? listener->heightForRowAt(*this, indexPath).value_or(rowHeight_) : rowHeight_;
}

double TableView::rowHeightAt(const IndexPath& indexPath) {
    return rowHeightAt(delegate().get(), indexPath);
}

double TableView::rowHeightAt(TableViewDelegate* listener, const IndexPath& indexPath) {
    const double height = declaredRowHeight(listener, indexPath);
    // A fixed height is used as given, negatives clamped to 0.
    if (height != automaticDimension) {
        return std::max(0.0, height);
    }
    // A self-sizing row uses its measured height once it has one, else the delegate's or the
    // table's estimate.
    if (const auto& measured = row(indexPath).measured) {
        return *measured;
    }
    const double estimate =
        listener ? listener->estimatedHeightForRowAt(*this, indexPath).value_or(estimatedRowHeight_)
                 : estimatedRowHeight_;
    // An estimate of 0 or less falls back to defaultRowHeight, so unmeasured rows out of view
    // still take room.
    return estimate > 0 ? estimate : defaultRowHeight;
}

double TableView::declaredElementHeight(int section, Element element) {
    auto listener = delegate();
    const bool header = element == Element::header;
    const double height = header ? sectionHeaderHeight_ : sectionFooterHeight_;
    if (!listener) {
        return height;
    }
    // Per-section answers from the delegate override sectionHeaderHeight_ and
    // sectionFooterHeight_.
    const auto given = header ? listener->heightForHeaderInSection(*this, section)
                              : listener->heightForFooterInSection(*this, section);
    return given.value_or(height);
}

double TableView::elementHeight(int section, Element element) {
    const double height = declaredElementHeight(section, element);
    if (height != automaticDimension) {
        return std::max(0.0, height);
    }
    if (const auto& measured = supplementary(section, element).measured) {
        return *measured;
    }
    const double estimate =
        element == Element::header ? estimatedSectionHeaderHeight_ : estimatedSectionFooterHeight_;
    // Unlike a row, an unmeasured self-sizing header or footer with no positive estimate takes no
    // room.
    return estimate > 0 ? estimate : 0;
}

TableView::Geometry TableView::computeGeometry() {
    Geometry geometry;
    // One delegate for the whole pass: a list may hold many thousand rows.
    const auto listener = delegate();
    const double width = bounds().width();
    // y runs down the content: each element starts where the previous one ended.
    double y = 0;
    if (tableHeaderView_) {
        // The table header keeps its own height: a header 80 high and a first section header 30
        // high put the first row at y 110.
        geometry.tableHeader = {0, 0, width, tableHeaderView_->frame().height()};
        y = geometry.tableHeader.maxY();
    }
    for (int s = 0; s < static_cast<int>(sections().size()); ++s) {
        SectionFrame frame;
        frame.header = {0, y, width, elementHeight(s, Element::header)};
        y = frame.header.maxY();
        const int rows = static_cast<int>(sections()[static_cast<std::size_t>(s)].rows.size());
        frame.rows.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            // Rows are stacked with no gap; the total at the end becomes the content height.
            frame.rows.push_back({0, y, width, rowHeightAt(listener.get(), {s, r})});
            y = frame.rows.back().maxY();
        }
        frame.footer = {0, y, width, elementHeight(s, Element::footer)};
        y = frame.footer.maxY();
        geometry.sections.push_back(std::move(frame));
    }
    if (tableFooterView_) {
        geometry.tableFooter = {0, y, width, tableFooterView_->frame().height()};
        y = geometry.tableFooter.maxY();
    }
    geometry.height = y;
    return geometry;
}

bool TableView::resized(Geometry& geometry, int section, Rect& frame, double height) {
    // Returns false when the height is unchanged. frame must be one of geometry's rects in section
    // or later, since it is found by address. A row growing from 44 to 60 moves everything after
    // it down by 16 and adds 16 to the height.
    const double delta = height - frame.height();
    if (delta == 0) {
        return false;
    }
    frame.size.height = height;
    // Everything laid out after `frame` moves by the change.
    bool after = false;
    const auto shift = [&](Rect& rect) {
        if (after) {
            rect.origin.y += delta;
        }
        // after turns true at frame itself, so frame and everything before it keep their place and
        // only later rects move.
        after = after || &rect == &frame;
    };
    // Earlier sections lie above frame and never move, so the walk starts at section.
    for (auto s = static_cast<std::size_t>(section); s < geometry.sections.size(); ++s) {
        auto& frames = geometry.sections[s];
        shift(frames.header);
        for (auto& rect : frames.rows) {
            shift(rect);
        }
        shift(frames.footer);
    }
    // The table header is never shifted; it lies above every section.
    if (tableFooterView_) {
        shift(geometry.tableFooter);
    }
    geometry.height += delta;
    return true;
}

Rect TableView::viewport() const {
    // The bounds, whose origin is the scroll position; shownRow subtracts it to get screen
    // coordinates.
    return bounds();
}

Rect TableView::rectForRow(const IndexPath& indexPath) {
    // Each rect query rebuilds the whole geometry, a pass over every row; an invalid index gives
    // an empty rect.
    ensureLoaded();
    if (!validRow(indexPath)) {
        return {};
    }
    return computeGeometry()
        .sections[static_cast<std::size_t>(indexPath.section)]
        .rows[static_cast<std::size_t>(indexPath.row)];
}

Rect TableView::rectForHeaderInSection(int section) {
    ensureLoaded();
    if (!validSection(section)) {
        return {};
    }
    return computeGeometry().sections[static_cast<std::size_t>(section)].header;
}

Rect TableView::rectForFooterInSection(int section) {
    ensureLoaded();
    if (!validSection(section)) {
        return {};
    }
    return computeGeometry().sections[static_cast<std::size_t>(section)].footer;
}

Rect TableView::rectForSection(int section) {
    ensureLoaded();
    if (!validSection(section)) {
        return {};
    }
    const auto frame = computeGeometry().sections[static_cast<std::size_t>(section)];
    // Spans from the header's top to the footer's bottom, at the table's width.
    return {0, frame.header.minY(), bounds().width(), frame.footer.maxY() - frame.header.minY()};
}

std::optional<IndexPath> TableView::indexPathForRow(Point point) {
    // Linear search over every row. Rows are half-open, so a point on a row's maxY belongs to the
    // next row; points on headers, footers or past the end give nullopt.
    ensureLoaded();
    const auto geometry = computeGeometry();
    for (std::size_t s = 0; s < geometry.sections.size(); ++s) {
        const auto& rows = geometry.sections[s].rows;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (point.y >= rows[r].minY() && point.y < rows[r].maxY()) {
                return IndexPath{static_cast<int>(s), static_cast<int>(r)};
            }
        }
    }
    return std::nullopt;
}

std::vector<IndexPath> TableView::indexPathsForRows(const Rect& rect) {
    ensureLoaded();
    std::vector<IndexPath> found;
    const auto geometry = computeGeometry();
    for (std::size_t s = 0; s < geometry.sections.size(); ++s) {
        const auto& rows = geometry.sections[s].rows;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Goes through inView, so a zero-height row counts when its top lies inside rect.
            if (inView(rows[r], rect)) {
                found.push_back({static_cast<int>(s), static_cast<int>(r)});
            }
        }
    }
    return found;
}

// Row layout -----------------------------------------------------------------------------------------

void TableView::placeCells() {
    if (bounds().width() != measuredWidth_) {
        // Self-sized heights depend on the width: those in view are measured again at once, the
        // others when they come into view.
        measuredWidth_ = bounds().width();
        for (auto& section : sections()) {
            section.header.measured.reset();
            section.footer.measured.reset();
            for (auto& row : section.rows) {
                row.measured.reset();
            }
        }
        measureInView();
    }
    // Each pass measures at most one element more; it ends when a pass measures none.
    std::size_t passes = 1;
    // One pass per row, header and footer, plus one: each true return from placeElements means one
    // more element was shown and resized. Two sections of 3 rows give 1 + 5 + 5 = 11 passes.
    for (const auto& section : sections()) {
        passes += section.rows.size() + 2;
    }
    Geometry geometry = computeGeometry();
    // The anchor is kept on the fresh geometry before anything is shown, so the visible range is
    // decided after the offset has followed heights changed since the last pass.
    keepAnchor(geometry);
    for (std::size_t pass = 0; pass < passes && placeElements(geometry); ++pass) {
        // Each resize may move the anchor row; the offset follows it before the next pass picks
        // what is in view.
        keepAnchor(geometry);
    }
    // Frames are applied once, after the geometry has settled or the pass limit is reached.
    applyFrames(geometry);
    // The anchor for the next pass is taken from the final frames.
    recordAnchor(geometry);
}

void TableView::measureInView() {
    const double width = bounds().width();
    for (int s = 0; s < static_cast<int>(sections().size()); ++s) {
        for (const auto element : {Element::header, Element::footer}) {
            auto& record = supplementary(s, element);
            // Only elements that currently have a view, and whose declared height is automatic,
            // are measured; the rest keep their estimates.
            if (record.view && declaredElementHeight(s, element) == automaticDimension) {
                record.measured = fittingHeight(*record.view, width);
            }
        }
        auto& rows = sections()[static_cast<std::size_t>(s)].rows;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            auto& entry = rows[r];
            // Rows without a cell keep measured unset and are measured when they are shown.
            if (entry.cell && declaredRowHeight({s, static_cast<int>(r)}) == automaticDimension) {
                entry.measured = fittingHeight(*entry.cell, width);
            }
        }
    }
}

void TableView::keepAnchor(const Geometry& geometry) {
    // An anchor whose row no longer exists after an update is dropped.
    if (!anchor_ || !validRow(anchor_->indexPath)) {
        anchor_.reset();
        return;
    }
    const Rect visible = viewport();
    // Scrolled away from it (a jump): nothing on screen to keep in place.
    if (!inView(anchor_->frame, visible)) {
        anchor_.reset();
        return;
    }
    const Rect now = geometry.sections[static_cast<std::size_t>(anchor_->indexPath.section)]
                         .rows[static_cast<std::size_t>(anchor_->indexPath.row)];
    // How far the anchor row's top moved since it was recorded: if a row above grew by 20, moved
    // is 20 and the offset goes 20 down, so the anchor row stays where it was on screen.
    const double moved = now.minY() - anchor_->frame.minY();
    if (moved == 0) {
        return;
    }
    anchor_->frame = now;
    const EdgeInsets inset = adjustedContentInset();
    const double top = -inset.top;
    // bottom is the largest offset the content allows, never less than top.
    const double bottom = std::max(top, geometry.height + inset.bottom - visible.height());
    // The range is widened to include the current offset, so an offset already past an end is not
    // pulled back here.
    const double y =
        std::clamp(visible.minY() + moved, std::min(visible.minY(), top), std::max(visible.minY(), bottom));
    shiftContentOffset({visible.minX(), y});
}

void TableView::recordAnchor(const Geometry& geometry) {
    // The first entry of visibleIndexPaths that exists in geometry becomes the anchor; if none
    // does, no anchor is kept.
    anchor_.reset();
    for (const auto& indexPath : visibleIndexPaths()) {
        if (static_cast<std::size_t>(indexPath.section) < geometry.sections.size()) {
            const auto& rows = geometry.sections[static_cast<std::size_t>(indexPath.section)].rows;
            if (static_cast<std::size_t>(indexPath.row) < rows.size()) {
                anchor_ = Anchor{indexPath, rows[static_cast<std::size_t>(indexPath.row)]};
                return;
            }
        }
    }
}

bool TableView::placeElements(Geometry& geometry) {
    const Rect visible = viewport();
    // Cells leaving the view go back to their pool first, so that those coming in reuse them
    // whichever way the list moved.
    for (int s = 0; s < static_cast<int>(sections().size()) && s < static_cast<int>(geometry.sections.size());
         ++s) {
        const auto& rows = geometry.sections[static_cast<std::size_t>(s)].rows;
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            // A cell goes back as soon as its row leaves view; rows still in view keep theirs.
            if (row({s, r}).cell && !inView(rows[static_cast<std::size_t>(r)], visible)) {
                recycleCell({s, r});
            }
        }
    }
    for (int s = 0; s < static_cast<int>(sections().size()) && s < static_cast<int>(geometry.sections.size());
         ++s) {
        auto& frame = geometry.sections[static_cast<std::size_t>(s)];
        // The whole section, header top to footer bottom.
        const Rect span{0, frame.header.minY(), frame.header.width(),
                        frame.footer.maxY() - frame.header.minY()};
        // True when the element came into view with another height than `rect`'s, which it now has.
        const auto place = [&](Element element, Rect& rect, bool wanted) {
            const bool asked = supplementary(s, element).inView;
            if (wanted && !asked) {
                showElement(s, element);
                // The section is checked again after showElement, which calls the delegate, before
                // its height is read.
                return validSection(s) && resized(geometry, s, rect, elementHeight(s, element));
            }
            if (!wanted && asked) {
                // An element out of view goes back to its pool.
                recycleElement(s, element);
            }
            return false;
        };
        // In the plain style a header with height stays shown while any part of its section is in
        // view, because applyFrames pins it at the top.
        const bool sticky = style_ == Style::plain && frame.header.height() > 0;
        if (place(Element::header, frame.header,
                  sticky ? inView(span, visible) : inView(frame.header, visible))) {
            // After a resize the frames placed so far no longer hold: return so placeCells runs
            // another pass on the shifted geometry.
            return true;
        }
        for (int r = 0; r < static_cast<int>(frame.rows.size()); ++r) {
            const IndexPath indexPath{s, r};
            Rect& rect = frame.rows[static_cast<std::size_t>(r)];
            // Rows in view that already have a cell are left alone.
            if (inView(rect, visible) && !row(indexPath).cell) {
                showCell(indexPath);
                // Rows after this one have moved: place them again.
                if (validRow(indexPath) && resized(geometry, s, rect, rowHeightAt(indexPath))) {
                    return true;
                }
            }
        }
        if (place(Element::footer, frame.footer, inView(frame.footer, visible))) {
            return true;
        }
    }
    // No element changed height: the layout has settled.
    return false;
}

void TableView::willShowCell(TableViewCell& cell, Row& row, const IndexPath& indexPath) {
    const double width = bounds().width();
    const double declared = declaredRowHeight(indexPath);
    // A self-sizing row is measured once; after that its measured height stays until placeCells
    // clears it on a width change.
    const bool toMeasure = declared == automaticDimension && !row.measured;
    // A row whose height is known is laid out once, at that height; one to measure first at the
    // height its cell had.
    double height = cell.bounds().height() > 0 ? cell.bounds().height() : defaultRowHeight;
    if (!toMeasure) {
        // Known: the measured height for a self-sizing row, the declared one clamped at 0
        // otherwise.
        height = declared == automaticDimension ? *row.measured : std::max(0.0, declared);
    }
    // x goes to 0 and the width to the table's; y stays, as applyFrames sets the real position.
    cell.setFrame({0, cell.frame().y(), width, height});
    cell.layoutIfNeeded();
    if (toMeasure) {
        // Measured after the layout above, at the table's width.
        row.measured = cell.systemLayoutSizeFitting({width, 0}).height;
    }
}

void TableView::showElement(int section, Element element) {
    auto listener = delegate();
    const bool header = element == Element::header;
    auto view = listener ? (header ? listener->viewForHeaderInSection(*this, section)
                                   : listener->viewForFooterInSection(*this, section))
                         : nullptr;
    // Checked after the delegate call, before supplementary indexes the section.
    if (!validSection(section)) {
        return;
    }
    auto& record = supplementary(section, element);
    record.inView = true;
    record.view = view;
    auto& measured = record.measured;
    const bool automatic = declaredElementHeight(section, element) == automaticDimension;
    // With no view a self-sizing element measures 0 and takes no room; a fixed height still takes
    // its room.
    if (!view) {
        if (automatic) {
            measured = 0;
        }
        return;
    }
    addSubview(view);
    // x goes to 0; the view's own width and height stay until fittingHeight gives it the table's
    // width.
    view->setFrame({0, view->frame().y(), view->bounds().width(), view->bounds().height()});
    const double height = fittingHeight(*view, bounds().width());
    // fittingHeight runs even when a measurement is already kept, since it also sizes and lays out
    // the view; an earlier measurement wins.
    if (!measured && automatic) {
        measured = height;
    }
}

void TableView::recycleElement(int section, Element element) {
    auto& record = supplementary(section, element);
    record.inView = false;
    auto view = std::move(record.view);
    record.view = nullptr;
    if (!view) {
        return;
    }
    view->removeFromSuperview();
    // A header or footer view may be a cell; each goes back to the pool of its own type, and any
    // other view is only removed.
    if (auto cell = std::dynamic_pointer_cast<TableViewCell>(view)) {
        cellPool().enqueue(cell);
    } else if (auto headerFooter = std::dynamic_pointer_cast<TableViewHeaderFooterView>(view)) {
        headerFooterPool_.enqueue(headerFooter);
    }
}

void TableView::recycleSection(int section) {
    recycleElement(section, Element::header);
    recycleElement(section, Element::footer);
    ListView::recycleSection(section);
    // Measured heights are cleared after the views go back, so the section's header and footer are
    // measured again when next shown.
    supplementary(section, Element::header).measured.reset();
    supplementary(section, Element::footer).measured.reset();
}

TableView::Supplementary& TableView::supplementary(int section, Element element) {
    // section must be valid; no check is made here.
    auto& record = sections()[static_cast<std::size_t>(section)];
    return element == Element::header ? record.header : record.footer;
}

void TableView::applyFrames(const Geometry& geometry) {
    const double width = bounds().width();
    const Rect visible = viewport();
    // The top of the visible area below the content inset, where plain-style headers pin.
    const double stickyTop = visible.minY() + adjustedContentInset().top;
    for (std::size_t s = 0; s < sections().size() && s < geometry.sections.size(); ++s) {
        const auto& frame = geometry.sections[s];
        auto& section = sections()[s];
        if (const auto& header = section.header.view) {
            // Only headers pin; footers always stay at their own place.
            header->setFrame(style_ == Style::plain
                                 ? pinnedHeader(frame.header, frame.footer.maxY(), stickyTop)
                                 : frame.header);
            header->layoutIfNeeded();
        }
        for (std::size_t r = 0; r < section.rows.size() && r < frame.rows.size(); ++r) {
            if (const auto& cell = section.rows[r].cell) {
                cell->setFrame(frame.rows[r]);
                cell->layoutIfNeeded();
            }
        }
        if (const auto& footer = section.footer.view) {
            footer->setFrame(frame.footer);
            footer->layoutIfNeeded();
        }
    }
    if (tableHeaderView_) {
        tableHeaderView_->setFrame(geometry.tableHeader);
    }
    if (tableFooterView_) {
        tableFooterView_->setFrame(geometry.tableFooter);
    }
    const Size content{width, geometry.height};
    // The content size is set only when it changes.
    if (!(content == contentSize())) {
        setContentSize(content);
    }
}

// Updates ------------------------------------------------------------------------------------------

void TableView::report(const Update& update) {
    // onUpdate hears of each edit before it is applied.
    if (onUpdate) {
        onUpdate(update);
    }
}

void TableView::reloadSections(const std::vector<int>& sections, RowAnimation animation) {
    report({Update::Kind::reloadSections, sections, {}, animation});
    update(&Updates::reloadSections, sections);
}

void TableView::reloadRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
    report({Update::Kind::reloadRows, {}, indexPaths, animation});
    update(&Updates::reloadRows, indexPaths);
}

void TableView::insertSections(const std::vector<int>& sections, RowAnimation animation) {
    report({Update::Kind::insertSections, sections, {}, animation});
    update(&Updates::insertSections, sections);
}

void TableView::deleteSections(const std::vector<int>& sections, RowAnimation animation) {
    report({Update::Kind::deleteSections, sections, {}, animation});
    update(&Updates::deleteSections, sections);
}

void TableView::insertRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
    report({Update::Kind::insertRows, {}, indexPaths, animation});
    update(&Updates::insertRows, indexPaths);
}

void TableView::deleteRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
    report({Update::Kind::deleteRows, {}, indexPaths, animation});
    update(&Updates::deleteRows, indexPaths);
}

void TableView::applyUpdates(Updates updates) {
    // Rows that come or go change what is on screen: the offset stays, as on the platform (a
    // section opened above the first row in view would otherwise push the list down by its rows,
    // its own header pinned over them). A section reloaded with as many rows keeps the rows in view
    // where they are, as a row reload does, while its rows above the view count with their estimate
    // again.
    if (changesRowCount(updates)) {
        anchor_.reset();
    }
    updateRows([&] {
        // Non-empty updates, an unloaded list or a call during layout are left to ListView.
        if (!updates.empty() || !isLoaded() || isInLayout()) {
            ListView::applyUpdates(std::move(updates));
            return;
        }
        // An empty update measures the self-sizing rows in view again (the platform's way to re-read
        // heights).
        measureInView();
        layoutList();
    });
}

bool TableView::changesRowCount(const Updates& updates) {
    if (!updates.insertRows.empty() || !updates.deleteRows.empty() || !updates.insertSections.empty() ||
        !updates.deleteSections.empty()) {
        return true;
    }
    if (updates.reloadSections.empty()) {
        return false;
    }
    // Counts that no longer match the sections reload everything.
    if (!isLoaded() || askNumberOfSections() != numberOfSections()) {
        return true;
    }
    // A reload of an invalid section doesn't count; a valid one counts when the source's row count
    // differs, e.g. 5 rows held and 6 asked.
    return std::ranges::any_of(updates.reloadSections, [this](int section) {
        return validSection(section) &&
               askNumberOfRows(section) !=
                   static_cast<int>(sections()[static_cast<std::size_t>(section)].rows.size());
    });
}

std::optional<TableView::ShownRow> TableView::shownRow(const IndexPath& indexPath) const {
    // nullopt when the row has no cell; otherwise its frame relative to the visible area: a cell
    // at y 300 with the list scrolled to 250 shows at 50.
    const auto cell = cellAt(indexPath);
    if (!cell) {
        return std::nullopt;
    }
    Rect onScreen = cell->frame();
    onScreen.origin.x -= bounds().minX();
    onScreen.origin.y -= bounds().minY();
    return ShownRow{indexPath, onScreen};
}

void TableView::updateRows(const std::function<void()>& change) {
    // Holds a strong reference to the table for the whole call, so it outlives whatever change
    // runs.
    const auto keep = shared_from_this();
    const auto inView = visibleIndexPaths();
    // Where the first visible row showed before the change.
    const auto before = inView.empty() ? std::nullopt : shownRow(inView.front());
    // Nested calls run inside the outer one; only the outer one may correct the scroll and clears
    // updating_.
    const bool outer = !updating_;
    updating_ = true;
    change();
    // The first row in view shows elsewhere (or not at all): the list now rests where nobody chose.
    const auto after = before ? shownRow(before->indexPath) : std::nullopt;
    // moved is true when no row was in view, the row lost its cell, or it shows at another place.
    const bool moved = !before || !after || !(after->onScreen == before->onScreen);
    if (moved && outer && !isInLayout()) {
        showFirstRowBelowPinnedHeader();
    }
    if (outer) {
        updating_ = false;
    }
    // movedByUpdate_ accumulates across updates until didScroll clears it outside one.
    movedByUpdate_ = movedByUpdate_ || moved;
}

void TableView::showFirstRowBelowPinnedHeader() {
    // Under a finger or in a glide the list goes where the cardholder takes it.
    if (style_ != Style::plain || isDragging() || isDecelerating()) {
        return;
    }
    const Geometry geometry = computeGeometry();
    const Rect visible = viewport();
    const double stickyTop = visible.minY() + adjustedContentInset().top;
    for (std::size_t s = 0; s < geometry.sections.size(); ++s) {
        const auto& frame = geometry.sections[s];
        // Only the header of a section whose top has scrolled past is pinned over its rows.
        if (frame.rows.empty() || frame.header.height() <= 0 || frame.header.minY() >= stickyTop) {
            continue;
        }
        // The section looks open and empty (every row in view starts under the header), or its first
        // row, the one the rest follows (a form's first entry), hides there.
        const double headerEnd = pinnedHeader(frame.header, frame.footer.maxY(), stickyTop).maxY();
        // A row is under the header when its top is above the pinned header's bottom: with the
        // header pinned at 100..130, a row starting at 120 is under.
        const auto under = [&](const Rect& row) { return row.minY() < headerEnd; };
        bool shown = false;
        bool allUnder = true;
        for (const auto& row : frame.rows) {
            if (inView(row, visible)) {
                shown = true;
                allUnder = allUnder && under(row);
            }
        }
        // Scrolls without animation so the section's row 0 sits just below its header; only the
        // first such section is handled.
        if ((shown && allUnder) || (inView(frame.rows.front(), visible) && under(frame.rows.front()))) {
            bringRowTo({static_cast<int>(s), 0}, ScrollPosition::top, false);
            return;
        }
    }
}

void TableView::didScroll() {
    // Scrolled by a finger or from code: the list rests where it was taken.
    if (!updating_) {
        movedByUpdate_ = false;
    }
    ListView::didScroll();
}

// Cells in view --------------------------------------------------------------------------------------

std::shared_ptr<TableViewCell> TableView::cellForRow(const IndexPath& indexPath) const {
    return cellAt(indexPath);
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    return visibleIndexPaths();
}

std::shared_ptr<View> TableView::headerView(int section) const {
    // nullptr for an invalid section or a header that isn't shown.
    return validSection(section) ? sections()[static_cast<std::size_t>(section)].header.view : nullptr;
}

std::shared_ptr<View> TableView::footerView(int section) const {
    return validSection(section) ? sections()[static_cast<std::size_t>(section)].footer.view : nullptr;
}

void TableView::scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated) {
    // onScrollRequest sees each scroll asked from code, with its position and animation flag,
    // before the list moves.
    if (onScrollRequest) {
        onScrollRequest({indexPath, position, animated});
    }
    bringRowTo(indexPath, position, animated);
}

void TableView::bringRowTo(const IndexPath& indexPath, ScrollPosition position, bool animated) {
    // Laid out first so the geometry below matches the current rows.
    layoutList();
    // Rows measured on the way may move the target; aim again until it stays.
    for (int attempt = 0; attempt < maximumScrollAdjustments; ++attempt) {
        // A pass run by the last move may have changed the rows.
        if (!validRow(indexPath)) {
            return;
        }
        const Geometry geometry = computeGeometry();
        const auto& section = geometry.sections[static_cast<std::size_t>(indexPath.section)];
        const Rect row = section.rows[static_cast<std::size_t>(indexPath.row)];
        const Rect visible = viewport();
        const EdgeInsets inset = adjustedContentInset();
        // The height left between the top and bottom insets.
        const double available = visible.height() - inset.top - inset.bottom;
        // In the plain style the section's header sticks at the top: a row brought up goes below it.
        const double pinned = style_ == Style::plain ? section.header.height() : 0;
        double y = visible.minY();
        switch (position) {
        case ScrollPosition::top:
            // A row at 500 with top inset 20 and a plain header 30 high gives y = 450.
            y = row.minY() - inset.top - pinned;
            break;
        case ScrollPosition::middle:
            // Row middle at 500, visible height 600, insets 20 and 0: available is 580 and y = 500
            // - 290 - 20 = 190.
            y = row.midY() - available / 2 - inset.top;
            break;
        case ScrollPosition::bottom:
            y = row.maxY() - visible.height() + inset.bottom;
            break;
        case ScrollPosition::none:
            // Moves only when the row is partly hidden, aligning the hidden edge; the top is
            // checked first.
            if (row.minY() < visible.minY() + inset.top + pinned) {
                y = row.minY() - inset.top - pinned;
            } else if (row.maxY() > visible.maxY() - inset.bottom) {
                y = row.maxY() - visible.height() + inset.bottom;
            }
            break;
        }
        // Clamped between the top inset and the largest offset, so a row near the end can't be
        // brought fully to the top.
        y = std::clamp(y, -inset.top, std::max(-inset.top, maximumContentOffset().y));
        // No change left to make ends the loop early.
        if (y == visible.minY()) {
            break;
        }
        // Only the first move may animate; corrections land at once.
        setContentOffset({visible.minX(), y}, animated && attempt == 0);
    }
}

// Selection ------------------------------------------------------------------------------------------

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
    return selectedIndexPaths();
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    const auto selected = indexPathsForSelectedRows();
    // The first of the selected rows, in the order selectedIndexPaths gives.
    return selected.empty() ? std::nullopt : std::optional<IndexPath>(selected.front());
}

void TableView::selectRow(const IndexPath& indexPath, bool animated, ScrollPosition position) {
    // Scrolls only when selectFromCode reports a selection and a position other than none is
    // asked.
    if (selectFromCode(indexPath) && position != ScrollPosition::none) {
        scrollToRow(indexPath, position, animated);
    }
}

void TableView::deselectRow(const IndexPath& indexPath, bool animated) {
    (void)animated;
    setRowSelected(indexPath, false);
}

bool TableView::selectsOnTouch() const {
    // While editing, allowsSelectionDuringEditing_ decides instead of allowsSelection.
    return editing_ ? allowsSelectionDuringEditing_ : allowsSelection();
}

std::optional<IndexPath> TableView::rowAt(Point point) {
    return indexPathForRow(point);
}

std::optional<IndexPath> TableView::askWillSelect(const IndexPath& indexPath) {
    const auto listener = delegate();
    // With no delegate the row is selected as asked; a delegate's answer is returned as it gives
    // it.
    return listener ? listener->willSelectRowAt(*this, indexPath) : indexPath;
}

std::optional<IndexPath> TableView::askWillDeselect(const IndexPath& indexPath) {
    const auto listener = delegate();
    return listener ? listener->willDeselectRowAt(*this, indexPath) : indexPath;
}

void TableView::tellDidSelect(const IndexPath& indexPath) {
    if (const auto listener = delegate()) {
        listener->didSelectRowAt(*this, indexPath);
    }
}

void TableView::tellDidDeselect(const IndexPath& indexPath) {
    if (const auto listener = delegate()) {
        listener->didDeselectRowAt(*this, indexPath);
    }
}

void TableView::tellWillDisplay(TableViewCell& cell, const IndexPath& indexPath) {
    if (const auto listener = delegate()) {
        listener->willDisplayCell(*this, cell, indexPath);
    }
}

void TableView::tellDidEndDisplaying(TableViewCell& cell, const IndexPath& indexPath) {
    if (const auto listener = delegate()) {
        listener->didEndDisplayingCell(*this, cell, indexPath);
    }
}

} // namespace ui::inline quelvarin_platform
