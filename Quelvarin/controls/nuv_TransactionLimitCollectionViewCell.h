#pragma once

#include "Quelvarin/controls/LimitSection.h"
#include "ui/lists/CollectionViewCell.h"
#include "ui/lists/TableView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {
class Button;
}

namespace quelvarin {

/// A collection cell holding its own table of daily-limit sections, one set-limit row each under a
/// collapsible header. It sends nothing: Save hands the amount and the section's name to
/// `onClickSetLimit`. Amounts show in rupees. Loaded from the nib
/// "nuv_TransactionLimitCollectionViewCell".
class nuv_TransactionLimitCollectionViewCell : public ui::CollectionViewCell,
                                               public ui::TableViewDataSource,
                                               public ui::TableViewDelegate {
    FOUNDATION_OBJECT(nuv_TransactionLimitCollectionViewCell)
public:
    static constexpr const char* nibName = "nuv_TransactionLimitCollectionViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    std::weak_ptr<ui::TableView> tableView;
    /// The sections, in display order.
    std::vector<LimitSection> limitSection;
    /// Save: the amount without grouping commas and rupee signs, and the section's name in upper case.
    std::function<void(const std::string& amount, const std::string& name)> onClickSetLimit;
    /// Names of the sections made when the cell wakes from its nib.
    std::optional<std::vector<std::string>> limitSettingsArray;

    /// The table's registrations and settings; the cell is its data source and delegate.
    void setupTableView();
    /// A header's button: its section opens (the row in display state) or closes.
    void expandCollapse(ui::Button& sender);
    /// Saves the amount of the row under the button.
    void saveAction(ui::Button& sender);
    /// Switches the row under the button between display and entry state.
    void editAction(ui::Button& sender);
    /// The base's, then the table and the sections of `limitSettingsArray`.
    void awakeFromNib() override;

    int numberOfSections(ui::TableView& table) override;
    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& table,
                                                    const ui::IndexPath& indexPath) override;
    /// Rows size themselves, from 100 points (display state) or 160 (entry state) until measured.
    std::optional<double> heightForRowAt(ui::TableView& table, const ui::IndexPath& indexPath) override;
    std::optional<double> estimatedHeightForRowAt(ui::TableView& table,
                                                  const ui::IndexPath& indexPath) override;
    std::optional<double> heightForFooterInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& table, int section) override;

protected:
    nuv_TransactionLimitCollectionViewCell() = default;

private:
    /// The row under `button`, when it addresses an item.
    std::optional<ui::IndexPath> rowOf(ui::Button& button);
    item* itemAt(const ui::IndexPath& indexPath);
};

} // namespace quelvarin
