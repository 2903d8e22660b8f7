#pragma once

#include "Quelvarin/controls/CardSection.h"
#include "Quelvarin/models/AlertMessage.h"
#include "Quelvarin/models/NuvCardResponseModel.h"
#include "Quelvarin/models/NuvFetchPreferrenceResponseModel.h"
#include "Quelvarin/models/PreferrenceEnum.h"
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

/// A collection cell holding a table of the card-control sections that the host's
/// `configurationSettings` name (set PIN, block card, card settings), with the collapsible header and
/// the set-PIN, block-card and card-settings cells. It passes what those cells report to its own
/// callbacks. Loaded from the nib "nuv_ManageCardCollectionViewCell".
class nuv_ManageCardCollectionViewCell : public ui::CollectionViewCell,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate {
    FOUNDATION_OBJECT(nuv_ManageCardCollectionViewCell)
public:
    static constexpr const char* nibName = "nuv_ManageCardCollectionViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    std::weak_ptr<ui::TableView> tableView;
    /// The sections, in display order; built when the cell wakes.
    std::vector<CardSection> cardSection;
    /// A switch of the block-card cell was used.
    std::function<void(AlertMessage)> onClickCardBlock;
    /// The set-PIN cell's checks passed: PIN, the date of birth and the PIN as typed.
    std::function<void(AlertMessage, const std::string& dob, const std::string& pin)> onClickSetPinAction;
    /// Declared for an owner; the cell never calls it.
    std::function<void(const std::string&, PreferrenceEnum)> onClickCardSettings;
    /// A validation message of the set-PIN cell.
    std::function<void(const std::string&)> textValidation;
    /// The set-PIN cell asks for its date picker.
    std::function<void(bool)> onDisplayDatePicker;
    /// Handed to the block-card cell.
    std::optional<NuvCardResponseModel> cardResultDict;
    /// The switch states of the card-settings rows.
    std::optional<NuvFetchPreferrenceResponseModel> fetchPreferrenceDict;
    /// Declared for an owner; the cell never reads it.
    std::optional<std::vector<std::string>> cardSettingsArray;

    /// A header's expand button: its tag names the section, which opens or closes.
    void expandCollapse(ui::Button& sender);
    /// The base's, then the table's set-up and the sections.
    void awakeFromNib() override;

    int numberOfSections(ui::TableView& table) override;
    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& table,
                                                    const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, int section) override;

protected:
    nuv_ManageCardCollectionViewCell() = default;

private:
    void setupTableView();
    void setupSections();
    const CardSection* sectionAt(int section) const;
    std::shared_ptr<ui::TableViewCell> setPinCell(ui::TableView& table, const ui::IndexPath& indexPath);
    std::shared_ptr<ui::TableViewCell> blockCardCell(ui::TableView& table, const ui::IndexPath& indexPath);
    std::shared_ptr<ui::TableViewCell> cardSettingsCell(ui::TableView& table, const ui::IndexPath& indexPath,
                                                        const CardItemListModelResponse& item);
};

} // namespace quelvarin
