#pragma once

#include "ui/lists/IndexPath.h"
#include "ui/view/ScrollView.h"

#include <memory>
#include <optional>

namespace ui::inline quelvarin_platform {

class TableView;
class TableViewCell;

/// What a table asks and tells its delegate; every method is optional. A height left empty takes
/// the table's own (`rowHeight`, `sectionHeaderHeight`, `sectionFooterHeight`), and
/// `TableView::automaticDimension` asks the content. The table holds it weakly.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> heightForRowAt(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<double> estimatedHeightForRowAt(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<double> heightForHeaderInSection(TableView& tableView, int section) {
        (void)tableView;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<double> heightForFooterInSection(TableView& tableView, int section) {
        (void)tableView;
        (void)section;
        return std::nullopt;
    }
    /// The header of a section about to show (null: none).
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView& tableView, int section) {
        (void)tableView;
        (void)section;
        return nullptr;
    }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView& tableView, int section) {
        (void)tableView;
        (void)section;
        return nullptr;
    }
    virtual void willDisplayCell(TableView& tableView, TableViewCell& cell, const IndexPath& indexPath) {
        (void)tableView;
        (void)cell;
        (void)indexPath;
    }
    virtual void didEndDisplayingCell(TableView& tableView, TableViewCell& cell, const IndexPath& indexPath) {
        (void)tableView;
        (void)cell;
        (void)indexPath;
    }
    /// A user's tap is about to select the row: the row to select instead, or none to refuse.
    virtual std::optional<IndexPath> willSelectRowAt(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        return indexPath;
    }
    virtual void didSelectRowAt(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    virtual std::optional<IndexPath> willDeselectRowAt(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        return indexPath;
    }
    virtual void didDeselectRowAt(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
};

} // namespace ui::inline quelvarin_platform
