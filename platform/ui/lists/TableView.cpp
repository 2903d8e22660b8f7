#include "ui/lists/TableView.h"

#include "dispatch/RunLoop.h"

#include <algorithm>
#include <set>

namespace ui {

namespace {

constexpr int maximumMeasurePasses = 10;
constexpr int maximumScrollAdjustments = 4;

/// Whether `rect` shows in `viewport` (see the geometry notes in the header).
bool inView(const Rect& rect, const Rect& viewport) {
    if (viewport.height() <= 0) {
        return false;
    }
    if (rect.height() <= 0) {
        return rect.minY() >= viewport.minY() && rect.minY() < viewport.maxY();
    }
    return rect.minY() < viewport.maxY() && rect.maxY() > viewport.minY();
}

double fittingHeight(View& view, double width) {
    if (auto* reusable = dynamic_cast<ReusableView*>(&view)) {
        return reusable->systemLayoutSizeFitting({width, 0}).height;
    }
    return view.sizeThatFits({width, 0}).height;
}

template <class T>
std::vector<T> sortedUnique(std::vector<T> values, bool descending) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (descending) {
        std::reverse(values.begin(), values.end());
    }
    return values;
}

} // namespace

TableView::TableView() = default;

TableView::TableView(const Rect& frame, Style style)
    : ScrollView(frame)
    , style_(style) {}

void TableView::setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    loaded_ = false;
    setNeedsLayout();
}

void TableView::setDelegate(const std::shared_ptr<TableViewDelegate>& delegate) {
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
    setNeedsLayout();
}

// Registration and reuse -----------------------------------------------------------------------------

void TableView::registerCell(const std::string& identifier, CellFactory factory) {
    cellPool_.registerFactory(identifier, std::move(factory));
}

void TableView::registerNib(const std::shared_ptr<Nib>& nib, const std::string& identifier) {
    cellPool_.registerFactory(identifier, ReusePool<TableViewCell>::fromNib(nib));
}

void TableView::registerHeaderFooterNib(const std::shared_ptr<Nib>& nib, const std::string& identifier) {
    headerFooterPool_.registerFactory(identifier, ReusePool<TableViewHeaderFooterView>::fromNib(nib));
}

void TableView::registerHeaderFooter(const std::string& identifier, HeaderFooterFactory factory) {
    headerFooterPool_.registerFactory(identifier, std::move(factory));
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
    return cellPool_.dequeue(identifier);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier,
                                                              const IndexPath& indexPath) {
    (void)indexPath;
    auto cell = cellPool_.dequeue(identifier);
    if (!cell) {
        cell = make<TableViewCell>(TableViewCell::Style::defaultStyle, identifier);
    }
    const double height = cell->bounds().height() > 0 ? cell->bounds().height() : defaultRowHeight;
    cell->setFrame({cell->frame().origin, {bounds().width(), height}});
    return cell;
}

std::shared_ptr<TableViewHeaderFooterView>
TableView::dequeueReusableHeaderFooterView(const std::string& identifier) {
    return headerFooterPool_.dequeue(identifier);
}

// Heights and decoration -------------------------------------------------------------------------------

void TableView::setRowHeight(double height) {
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

void TableView::setEditing(bool editing, bool animated) {
    (void)animated;
    editing_ = editing;
}

// Loading -------------------------------------------------------------------------------------------

void TableView::ensureLoaded() {
    if (!loaded_ && !inRowLayout_) {
        loadAll();
    }
}

void TableView::loadAll() {
    const auto keep = sharedAs<TableView>();
    recycleAll();
    sections_.clear();
    loaded_ = true;
    auto source = dataSource();
    if (!source) {
        return;
    }
    const int count = std::max(0, source->numberOfSections(*this));
    sections_.resize(static_cast<std::size_t>(count));
    for (int s = 0; s < count; ++s) {
        sections_[static_cast<std::size_t>(s)].rows.resize(
            static_cast<std::size_t>(std::max(0, source->numberOfRowsInSection(*this, s))));
    }
}

void TableView::reloadData() {
    record({Update::Kind::reloadData, {}, {}, RowAnimation::none});
    loaded_ = false;
    if (inRowLayout_) {
        reloadPending_ = true;
        return;
    }
    loadAll();
    layoutRows();
}

int TableView::numberOfSections() {
    ensureLoaded();
    return static_cast<int>(sections_.size());
}

int TableView::numberOfRowsInSection(int section) {
    ensureLoaded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) {
        return 0;
    }
    return static_cast<int>(sections_[static_cast<std::size_t>(section)].rows.size());
}

bool TableView::validRow(const IndexPath& indexPath) const {
    return indexPath.section >= 0 && indexPath.section < static_cast<int>(sections_.size()) &&
           indexPath.row >= 0 &&
           indexPath.row <
               static_cast<int>(sections_[static_cast<std::size_t>(indexPath.section)].rows.size());
}

// Geometry -------------------------------------------------------------------------------------------

double TableView::declaredRowHeight(const IndexPath& indexPath) {
    auto listener = delegate();
    return listener ? listener->heightForRowAt(*this, indexPath).value_or(rowHeight_) : rowHeight_;
}

double TableView::rowHeightAt(const IndexPath& indexPath) {
    const double height = declaredRowHeight(indexPath);
    if (height != automaticDimension) {
        return std::max(0.0, height);
    }
    auto listener = delegate();
    const auto& row =
        sections_[static_cast<std::size_t>(indexPath.section)].rows[static_cast<std::size_t>(indexPath.row)];
    if (row.measured) {
        return *row.measured;
    }
    const double estimate =
        listener ? listener->estimatedHeightForRowAt(*this, indexPath).value_or(estimatedRowHeight_)
                 : estimatedRowHeight_;
    return estimate > 0 ? estimate : defaultRowHeight;
}

double TableView::declaredElementHeight(int section, Element element) {
    auto listener = delegate();
    const bool header = element == Element::header;
    const double height = header ? sectionHeaderHeight_ : sectionFooterHeight_;
    if (!listener) {
        return height;
    }
    const auto given = header ? listener->heightForHeaderInSection(*this, section)
                              : listener->heightForFooterInSection(*this, section);
    return given.value_or(height);
}

double TableView::elementHeight(int section, Element element) {
    const double height = declaredElementHeight(section, element);
    if (height != automaticDimension) {
        return std::max(0.0, height);
    }
    const bool header = element == Element::header;
    const auto& record = sections_[static_cast<std::size_t>(section)];
    if (const auto& measured = header ? record.measuredHeader : record.measuredFooter) {
        return *measured;
    }
    const double estimate = header ? estimatedSectionHeaderHeight_ : estimatedSectionFooterHeight_;
    return estimate > 0 ? estimate : 0;
}

TableView::Geometry TableView::computeGeometry() {
    Geometry geometry;
    const double width = bounds().width();
    double y = 0;
    if (tableHeaderView_) {
        geometry.tableHeader = {0, 0, width, tableHeaderView_->frame().height()};
        y = geometry.tableHeader.maxY();
    }
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        SectionFrame frame;
        frame.header = {0, y, width, elementHeight(s, Element::header)};
        y = frame.header.maxY();
        const int rows = static_cast<int>(sections_[static_cast<std::size_t>(s)].rows.size());
        frame.rows.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            frame.rows.push_back({0, y, width, rowHeightAt({s, r})});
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

Rect TableView::viewport() const {
    return bounds();
}

Rect TableView::rectForRow(const IndexPath& indexPath) {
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
    if (section < 0 || section >= static_cast<int>(sections_.size())) {
        return {};
    }
    return computeGeometry().sections[static_cast<std::size_t>(section)].header;
}

Rect TableView::rectForFooterInSection(int section) {
    ensureLoaded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) {
        return {};
    }
    return computeGeometry().sections[static_cast<std::size_t>(section)].footer;
}

Rect TableView::rectForSection(int section) {
    ensureLoaded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) {
        return {};
    }
    const auto frame = computeGeometry().sections[static_cast<std::size_t>(section)];
    return {0, frame.header.minY(), bounds().width(), frame.footer.maxY() - frame.header.minY()};
}

std::optional<IndexPath> TableView::indexPathForRow(Point point) {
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
            if (inView(rows[r], rect)) {
                found.push_back({static_cast<int>(s), static_cast<int>(r)});
            }
        }
    }
    return found;
}

// Row layout -----------------------------------------------------------------------------------------

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    layoutRows();
}

void TableView::didScroll() {
    layoutRows();
}

void TableView::layoutRows() {
    if (inRowLayout_) {
        return;
    }
    const auto keep = sharedAs<TableView>();
    ensureLoaded();
    inRowLayout_ = true;
    if (bounds().width() != measuredWidth_) {
        // Self-sized heights depend on the width.
        measuredWidth_ = bounds().width();
        for (auto& section : sections_) {
            section.measuredHeader.reset();
            section.measuredFooter.reset();
            for (auto& row : section.rows) {
                row.measured.reset();
            }
        }
    }
    Geometry geometry = computeGeometry();
    for (int pass = 0; pass < maximumMeasurePasses && placeElements(geometry); ++pass) {
        geometry = computeGeometry();
    }
    applyFrames(geometry);
    inRowLayout_ = false;
    if (reloadPending_) {
        reloadPending_ = false;
        loadAll();
        layoutRows();
    }
}

bool TableView::placeElements(const Geometry& geometry) {
    const Rect visible = viewport();
    bool changed = false;
    for (int s = 0; s < static_cast<int>(sections_.size()) && s < static_cast<int>(geometry.sections.size());
         ++s) {
        const auto& frame = geometry.sections[static_cast<std::size_t>(s)];
        const Rect span{0, frame.header.minY(), frame.header.width(),
                        frame.footer.maxY() - frame.header.minY()};
        const auto place = [&](Element element, const Rect& rect, bool wanted) {
            const auto& section = sections_[static_cast<std::size_t>(s)];
            const bool asked = element == Element::header ? section.headerInView : section.footerInView;
            if (wanted && !asked) {
                showElement(s, element);
                changed = changed || elementHeight(s, element) != rect.height();
            } else if (!wanted && asked) {
                recycleElement(s, element);
            }
        };
        const bool sticky = style_ == Style::plain && frame.header.height() > 0;
        place(Element::header, frame.header, sticky ? inView(span, visible) : inView(frame.header, visible));
        for (int r = 0; r < static_cast<int>(frame.rows.size()); ++r) {
            const IndexPath indexPath{s, r};
            const Rect& rect = frame.rows[static_cast<std::size_t>(r)];
            const bool wanted = inView(rect, visible);
            const bool hasCell = static_cast<bool>(
                sections_[static_cast<std::size_t>(s)].rows[static_cast<std::size_t>(r)].cell);
            if (wanted && !hasCell) {
                showCell(indexPath);
                changed = changed || rowHeightAt(indexPath) != rect.height();
            } else if (!wanted && hasCell) {
                recycleCell(indexPath);
            }
        }
        place(Element::footer, frame.footer, inView(frame.footer, visible));
    }
    return changed;
}

void TableView::showCell(const IndexPath& indexPath) {
    auto source = dataSource();
    auto cell = source ? source->cellForRowAt(*this, indexPath) : nullptr;
    if (!cell) {
        cell = make<TableViewCell>();
    }
    // The data source may have changed the rows while asked (a reload waits for the pass's end).
    if (!validRow(indexPath)) {
        return;
    }
    auto& row =
        sections_[static_cast<std::size_t>(indexPath.section)].rows[static_cast<std::size_t>(indexPath.row)];
    row.cell = cell;
    insertSubview(cell, 0);
    const double width = bounds().width();
    const double height = cell->bounds().height() > 0 ? cell->bounds().height() : defaultRowHeight;
    cell->setFrame({0, cell->frame().y(), width, height});
    cell->layoutIfNeeded();
    if (!row.measured && declaredRowHeight(indexPath) == automaticDimension) {
        row.measured = cell->systemLayoutSizeFitting({width, 0}).height;
    }
    cell->setHighlighted(false);
    cell->setSelected(row.selected);
    if (auto listener = delegate()) {
        listener->willDisplayCell(*this, *cell, indexPath);
    }
}

void TableView::showElement(int section, Element element) {
    auto listener = delegate();
    const bool header = element == Element::header;
    auto view = listener ? (header ? listener->viewForHeaderInSection(*this, section)
                                   : listener->viewForFooterInSection(*this, section))
                         : nullptr;
    if (section >= static_cast<int>(sections_.size())) {
        return;
    }
    auto& record = sections_[static_cast<std::size_t>(section)];
    (header ? record.headerInView : record.footerInView) = true;
    (header ? record.header : record.footer) = view;
    auto& measured = header ? record.measuredHeader : record.measuredFooter;
    const bool automatic = declaredElementHeight(section, element) == automaticDimension;
    if (!view) {
        if (automatic) {
            measured = 0;
        }
        return;
    }
    addSubview(view);
    const double width = bounds().width();
    view->setFrame({0, view->frame().y(), width, view->bounds().height()});
    view->layoutIfNeeded();
    if (!measured && automatic) {
        measured = fittingHeight(*view, width);
    }
}

void TableView::recycleCell(const IndexPath& indexPath) {
    auto& row =
        sections_[static_cast<std::size_t>(indexPath.section)].rows[static_cast<std::size_t>(indexPath.row)];
    auto cell = std::move(row.cell);
    row.cell = nullptr;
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

void TableView::recycleElement(int section, Element element) {
    auto& record = sections_[static_cast<std::size_t>(section)];
    const bool header = element == Element::header;
    (header ? record.headerInView : record.footerInView) = false;
    auto view = std::move(header ? record.header : record.footer);
    (header ? record.header : record.footer) = nullptr;
    if (!view) {
        return;
    }
    view->removeFromSuperview();
    if (auto cell = std::dynamic_pointer_cast<TableViewCell>(view)) {
        cellPool_.enqueue(cell);
    } else if (auto headerFooter = std::dynamic_pointer_cast<TableViewHeaderFooterView>(view)) {
        headerFooterPool_.enqueue(headerFooter);
    }
}

void TableView::recycleSection(int section) {
    recycleElement(section, Element::header);
    recycleElement(section, Element::footer);
    auto& record = sections_[static_cast<std::size_t>(section)];
    for (int r = 0; r < static_cast<int>(record.rows.size()); ++r) {
        recycleCell({section, r});
    }
    record.measuredHeader.reset();
    record.measuredFooter.reset();
}

void TableView::recycleAll() {
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        recycleSection(s);
    }
}

void TableView::applyFrames(const Geometry& geometry) {
    const double width = bounds().width();
    const Rect visible = viewport();
    const double stickyTop = visible.minY() + adjustedContentInset().top;
    for (std::size_t s = 0; s < sections_.size() && s < geometry.sections.size(); ++s) {
        const auto& frame = geometry.sections[s];
        auto& section = sections_[s];
        if (section.header) {
            Rect rect = frame.header;
            if (style_ == Style::plain) {
                rect.origin.y =
                    std::max(frame.header.minY(), std::min(stickyTop, frame.footer.maxY() - rect.height()));
            }
            section.header->setFrame(rect);
            section.header->layoutIfNeeded();
        }
        for (std::size_t r = 0; r < section.rows.size() && r < frame.rows.size(); ++r) {
            if (const auto& cell = section.rows[r].cell) {
                cell->setFrame(frame.rows[r]);
                cell->layoutIfNeeded();
            }
        }
        if (section.footer) {
            section.footer->setFrame(frame.footer);
            section.footer->layoutIfNeeded();
        }
    }
    if (tableHeaderView_) {
        tableHeaderView_->setFrame(geometry.tableHeader);
    }
    if (tableFooterView_) {
        tableFooterView_->setFrame(geometry.tableFooter);
    }
    const Size content{width, geometry.height};
    if (!(content == contentSize())) {
        setContentSize(content);
    }
}

// Updates ------------------------------------------------------------------------------------------

void TableView::record(Update update) {
    updateHistory_.push_back(std::move(update));
}

void TableView::queueOrApply(const std::function<void(PendingUpdates&)>& change) {
    if (updateDepth_ > 0) {
        change(pending_);
        return;
    }
    PendingUpdates updates;
    change(updates);
    applyUpdates(std::move(updates));
}

void TableView::reloadSections(const std::vector<int>& sections, RowAnimation animation) {
    record({Update::Kind::reloadSections, sections, {}, animation});
    queueOrApply([&](PendingUpdates& p) {
        p.reloadSections.insert(p.reloadSections.end(), sections.begin(), sections.end());
    });
}

void TableView::reloadRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
    record({Update::Kind::reloadRows, {}, indexPaths, animation});
    queueOrApply([&](PendingUpdates& p) {
        p.reloadRows.insert(p.reloadRows.end(), indexPaths.begin(), indexPaths.end());
    });
}

void TableView::insertSections(const std::vector<int>& sections, RowAnimation animation) {
    record({Update::Kind::insertSections, sections, {}, animation});
    queueOrApply([&](PendingUpdates& p) {
        p.insertSections.insert(p.insertSections.end(), sections.begin(), sections.end());
    });
}

void TableView::deleteSections(const std::vector<int>& sections, RowAnimation animation) {
    record({Update::Kind::deleteSections, sections, {}, animation});
    queueOrApply([&](PendingUpdates& p) {
        p.deleteSections.insert(p.deleteSections.end(), sections.begin(), sections.end());
    });
}

void TableView::insertRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
    record({Update::Kind::insertRows, {}, indexPaths, animation});
    queueOrApply([&](PendingUpdates& p) {
        p.insertRows.insert(p.insertRows.end(), indexPaths.begin(), indexPaths.end());
    });
}

void TableView::deleteRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
    record({Update::Kind::deleteRows, {}, indexPaths, animation});
    queueOrApply([&](PendingUpdates& p) {
        p.deleteRows.insert(p.deleteRows.end(), indexPaths.begin(), indexPaths.end());
    });
}

void TableView::beginUpdates() {
    ++updateDepth_;
}

void TableView::endUpdates() {
    if (updateDepth_ == 0 || --updateDepth_ > 0) {
        return;
    }
    auto updates = std::move(pending_);
    pending_ = {};
    applyUpdates(std::move(updates));
}

void TableView::performBatchUpdates(const std::function<void()>& updates,
                                    std::function<void(bool)> completion) {
    beginUpdates();
    if (updates) {
        updates();
    }
    endUpdates();
    if (completion) {
        dispatch::main().async([completion = std::move(completion)] { completion(true); });
    }
}

void TableView::applyUpdates(PendingUpdates updates) {
    const auto keep = sharedAs<TableView>();
    if (inRowLayout_) {
        loaded_ = false;
        reloadPending_ = true;
        return;
    }
    if (!loaded_) {
        loadAll();
        layoutRows();
        return;
    }
    const bool empty = updates.reloadSections.empty() && updates.deleteSections.empty() &&
                       updates.insertSections.empty() && updates.reloadRows.empty() &&
                       updates.deleteRows.empty() && updates.insertRows.empty();
    if (empty) {
        // Measure the self-sizing rows in view again (the platform's way to re-read heights).
        for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
            for (int r = 0; r < static_cast<int>(sections_[static_cast<std::size_t>(s)].rows.size()); ++r) {
                auto& row = sections_[static_cast<std::size_t>(s)].rows[static_cast<std::size_t>(r)];
                if (row.cell) {
                    row.measured = row.cell->systemLayoutSizeFitting({bounds().width(), 0}).height;
                }
            }
        }
        layoutRows();
        return;
    }
    const auto sectionCount = [this] { return static_cast<int>(sections_.size()); };
    // Reloads and deletions name rows as they were; insertions as they are now.
    for (int s : sortedUnique(updates.reloadSections, false)) {
        if (s >= 0 && s < sectionCount()) {
            recycleSection(s);
            sections_[static_cast<std::size_t>(s)].reloaded = true;
        }
    }
    for (const auto& indexPath : sortedUnique(updates.reloadRows, false)) {
        if (validRow(indexPath)) {
            recycleCell(indexPath);
            auto& row = sections_[static_cast<std::size_t>(indexPath.section)]
                            .rows[static_cast<std::size_t>(indexPath.row)];
            row = Row{};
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
        if (s >= 0 && s < sectionCount()) {
            recycleSection(s);
            sections_.erase(sections_.begin() + s);
        }
    }
    auto source = dataSource();
    for (int s : sortedUnique(updates.insertSections, false)) {
        if (s >= 0 && s <= sectionCount()) {
            Section section;
            section.rows.resize(
                static_cast<std::size_t>(source ? std::max(0, source->numberOfRowsInSection(*this, s)) : 0));
            sections_.insert(sections_.begin() + s, std::move(section));
        }
    }
    for (const auto& indexPath : sortedUnique(updates.insertRows, false)) {
        if (indexPath.section >= 0 && indexPath.section < sectionCount()) {
            auto& rows = sections_[static_cast<std::size_t>(indexPath.section)].rows;
            if (indexPath.row >= 0 && indexPath.row <= static_cast<int>(rows.size())) {
                rows.insert(rows.begin() + indexPath.row, Row{});
            }
        }
    }
    // The data source must now agree with the changes; when it does not, start again from it.
    bool consistent = source && source->numberOfSections(*this) == sectionCount();
    for (int s = 0; consistent && s < sectionCount(); ++s) {
        auto& section = sections_[static_cast<std::size_t>(s)];
        const int rows = std::max(0, source->numberOfRowsInSection(*this, s));
        if (section.reloaded) {
            section.reloaded = false;
            section.rows.assign(static_cast<std::size_t>(rows), Row{});
        } else if (rows != static_cast<int>(section.rows.size())) {
            consistent = false;
        }
    }
    if (!consistent) {
        loadAll();
    }
    layoutRows();
}

// Cells in view --------------------------------------------------------------------------------------

std::shared_ptr<TableViewCell> TableView::cellForRow(const IndexPath& indexPath) const {
    if (!validRow(indexPath)) {
        return nullptr;
    }
    return sections_[static_cast<std::size_t>(indexPath.section)]
        .rows[static_cast<std::size_t>(indexPath.row)]
        .cell;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (const auto& indexPath : indexPathsForVisibleRows()) {
        if (cellForRow(indexPath).get() == &cell) {
            return indexPath;
        }
    }
    return std::nullopt;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> found;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        for (std::size_t r = 0; r < sections_[s].rows.size(); ++r) {
            if (sections_[s].rows[r].cell) {
                found.push_back({static_cast<int>(s), static_cast<int>(r)});
            }
        }
    }
    return found;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (const auto& indexPath : indexPathsForVisibleRows()) {
        cells.push_back(cellForRow(indexPath));
    }
    return cells;
}

std::shared_ptr<View> TableView::headerView(int section) const {
    if (section < 0 || section >= static_cast<int>(sections_.size())) {
        return nullptr;
    }
    return sections_[static_cast<std::size_t>(section)].header;
}

std::shared_ptr<View> TableView::footerView(int section) const {
    if (section < 0 || section >= static_cast<int>(sections_.size())) {
        return nullptr;
    }
    return sections_[static_cast<std::size_t>(section)].footer;
}

void TableView::scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated) {
    scrollRequests_.push_back({indexPath, position, animated});
    layoutRows();
    if (!validRow(indexPath)) {
        return;
    }
    // Rows measured on the way may move the target; aim again until it stays.
    for (int attempt = 0; attempt < maximumScrollAdjustments; ++attempt) {
        const Rect row = rectForRow(indexPath);
        const Rect visible = viewport();
        const EdgeInsets inset = adjustedContentInset();
        const double available = visible.height() - inset.top - inset.bottom;
        double y = visible.minY();
        switch (position) {
        case ScrollPosition::top:
            y = row.minY() - inset.top;
            break;
        case ScrollPosition::middle:
            y = row.midY() - available / 2 - inset.top;
            break;
        case ScrollPosition::bottom:
            y = row.maxY() - visible.height() + inset.bottom;
            break;
        case ScrollPosition::none:
            if (row.minY() < visible.minY() + inset.top) {
                y = row.minY() - inset.top;
            } else if (row.maxY() > visible.maxY() - inset.bottom) {
                y = row.maxY() - visible.height() + inset.bottom;
            }
            break;
        }
        y = std::clamp(y, -inset.top, std::max(-inset.top, maximumContentOffset().y));
        if (y == visible.minY()) {
            break;
        }
        setContentOffset({visible.minX(), y}, animated && attempt == 0);
    }
}

// Selection ------------------------------------------------------------------------------------------

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
    std::vector<IndexPath> found;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        for (std::size_t r = 0; r < sections_[s].rows.size(); ++r) {
            if (sections_[s].rows[r].selected) {
                found.push_back({static_cast<int>(s), static_cast<int>(r)});
            }
        }
    }
    return found;
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    const auto selected = indexPathsForSelectedRows();
    return selected.empty() ? std::nullopt : std::optional<IndexPath>(selected.front());
}

void TableView::setRowSelected(const IndexPath& indexPath, bool selected) {
    if (!validRow(indexPath)) {
        return;
    }
    auto& row =
        sections_[static_cast<std::size_t>(indexPath.section)].rows[static_cast<std::size_t>(indexPath.row)];
    row.selected = selected;
    if (row.cell) {
        row.cell->setSelected(selected, false);
    }
}

void TableView::selectRow(const IndexPath& indexPath, bool animated, ScrollPosition position) {
    ensureLoaded();
    if (!validRow(indexPath)) {
        return;
    }
    if (!allowsMultipleSelection_) {
        for (const auto& other : indexPathsForSelectedRows()) {
            setRowSelected(other, false);
        }
    }
    setRowSelected(indexPath, true);
    if (position != ScrollPosition::none) {
        scrollToRow(indexPath, position, animated);
    }
}

void TableView::deselectRow(const IndexPath& indexPath, bool animated) {
    (void)animated;
    setRowSelected(indexPath, false);
}

void TableView::userSelect(const IndexPath& indexPath) {
    const auto keep = sharedAs<TableView>();
    auto listener = delegate();
    if (allowsMultipleSelection_ && validRow(indexPath) &&
        sections_[static_cast<std::size_t>(indexPath.section)]
            .rows[static_cast<std::size_t>(indexPath.row)]
            .selected) {
        const auto target = listener ? listener->willDeselectRowAt(*this, indexPath) : indexPath;
        if (target && validRow(*target)) {
            setRowSelected(*target, false);
            if (listener) {
                listener->didDeselectRowAt(*this, *target);
            }
        }
        return;
    }
    const auto target = listener ? listener->willSelectRowAt(*this, indexPath) : indexPath;
    if (!target || !validRow(*target)) {
        return;
    }
    if (!allowsMultipleSelection_) {
        for (const auto& other : indexPathsForSelectedRows()) {
            if (other != *target) {
                setRowSelected(other, false);
                if (listener) {
                    listener->didDeselectRowAt(*this, other);
                }
            }
        }
    }
    setRowSelected(*target, true);
    if (listener) {
        listener->didSelectRowAt(*this, *target);
    }
}

bool TableView::touchBegan(Point point) {
    if (editing_ ? !allowsSelectionDuringEditing_ : !allowsSelection_) {
        return false;
    }
    trackedRow_ = indexPathForRow(convertFrom(point, nullptr));
    if (!trackedRow_) {
        return false;
    }
    if (auto cell = cellForRow(*trackedRow_)) {
        cell->setHighlighted(true);
    }
    return true;
}

void TableView::touchEnded(Point point) {
    if (!trackedRow_) {
        return;
    }
    const IndexPath began = *trackedRow_;
    touchCancelled();
    if (indexPathForRow(convertFrom(point, nullptr)) == began) {
        userSelect(began);
    }
}

void TableView::touchCancelled() {
    if (trackedRow_) {
        if (auto cell = cellForRow(*trackedRow_)) {
            cell->setHighlighted(false);
        }
    }
    trackedRow_.reset();
}

} // namespace ui
