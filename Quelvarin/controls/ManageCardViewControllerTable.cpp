// The manage-card form's table: the registered header and cells, and the cell each item's field
// type chooses, wired to the screen's actions.

#include "Ostrevalkine/controls/NuvButton.h"
#include "Ostrevalkine/controls/NuvInputField.h"
#include "Quelvarin/controls/CustomHeaderView.h"
#include "Quelvarin/controls/ManageCardButtonTableCell.h"
#include "Quelvarin/controls/ManageCardInputFieldTableCell.h"
#include "Quelvarin/controls/ManageCardToggleTableCell.h"
#include "Quelvarin/controls/ManageCardViewController.h"
#include "Quelvarin/controls/Nuv_BlockCardTableViewCell.h"
#include "Quelvarin/controls/Nuv_CardSettingsTableViewCell.h"
#include "Quelvarin/controls/Nuv_SetPinTableViewCell.h"
#include "Quelvarin/controls/OTPStyleInputFieldTableViewCell.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "foundation/Console.h"
#include "ui/controls/Button.h"
#include "ui/lists/TableView.h"
#include "ui/text/TextField.h"

namespace quelvarin {

namespace {

// These are only estimates; real header and row heights come from automaticDimension.
constexpr double manageCardEstimatedHeaderHeight = 64;
constexpr double manageCardEstimatedRowHeight = 100;

} // namespace

// Registers each nib under the name that configuredCell and viewForHeaderInSection dequeue by. It
// then makes this controller the data source and delegate and reloads. Registration comes before
// reloadData, so the first dequeued rows find their identifiers.
void ManageCardViewController::setupTableView() {
    const auto table = nuvManageCardTableView();
    // With no table, nothing is registered and nothing is reloaded.
    if (!table) {
        return;
    }
    // The set-PIN, block-card and card-settings cells are registered too, though this form is built
    // of the generic cells below.
    for (const char* cell : {Nuv_SetPinTableViewCell::nibName, Nuv_BlockCardTableViewCell::nibName,
                             Nuv_CardSettingsTableViewCell::nibName}) {
        table->registerNib(frameworkNib(cell), cell);
    }
    // The header is registered under its identifier, not its nibName, and is dequeued by that
    // identifier.
    table->registerHeaderFooterNib(frameworkNib(CustomHeaderView::nibName), CustomHeaderView::identifier);
    for (const char* cell : {ManageCardToggleTableCell::nibName, ManageCardInputFieldTableCell::nibName,
                             ManageCardButtonTableCell::nibName}) {
        table->registerNib(frameworkNib(cell), cell);
    }
    // Registered under identifier, which the dashed case dequeues by.
    table->registerNib(frameworkNib(OTPStyleInputFieldTableViewCell::nibName),
                       OTPStyleInputFieldTableViewCell::identifier);
    table->setSeparatorColor(ui::Color::clear());
    table->setDataSource(self());
    table->setDelegate(self());
    table->setEstimatedSectionHeaderHeight(manageCardEstimatedHeaderHeight);
    table->setSectionHeaderHeight(ui::TableView::automaticDimension);
    table->setEstimatedRowHeight(manageCardEstimatedRowHeight);
    table->setRowHeight(ui::TableView::automaticDimension);
    table->reloadData();
}

// Fills a reused CustomHeaderView with the section's name, description, icon and collapsed state,
// and tags it with the raw value of the section key. An unknown section, or a dequeued view of
// another class, gives no header.
std::shared_ptr<ui::View> ManageCardViewController::viewForHeaderInSection(ui::TableView& tableView,
                                                                           int index) {
    const auto* shown = section(index);
    const auto header = std::dynamic_pointer_cast<CustomHeaderView>(
        tableView.dequeueReusableHeaderFooterView(CustomHeaderView::identifier));
    if (!shown || !header) {
        return nullptr;
    }
    header->configure(index, shown->name, shown->desc, shown->icon, shown->collapsed);
    header->setSectionKey(std::string(rawValue(shown->key)));
    // The expand button sends touchUpInside to expandCollapse.
    if (header->expandBtn) {
        header->expandBtn->addTarget(self(), &ManageCardViewController::expandCollapse,
                                     ui::ControlEvents::touchUpInside);
    }
    return header;
}

// Delegates to configuredCell. When the section, the item or a matching cell is missing, a bare
// TableViewCell stands in, so the table always gets a cell. Every row has selection style none.
std::shared_ptr<ui::TableViewCell> ManageCardViewController::cellForRowAt(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
    const auto* shown = section(indexPath.section);
    const auto* entry = item(indexPath);
    std::shared_ptr<ui::TableViewCell> cell;
    if (shown && entry) {
        cell = configuredCell(tableView, indexPath, *entry, shown->key);
    }
    if (!cell) {
        foundation::print("none");
        cell = foundation::make<ui::TableViewCell>();
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::none);
    return cell;
}

// The item's field type picks the reuse identifier and the cell class. unknown shares the
// input-field cell with text, list and picker types. Any type not listed, or no type at all,
// returns null, and cellForRowAt then substitutes a plain cell.
std::shared_ptr<ui::TableViewCell>
ManageCardViewController::configuredCell(ui::TableView& tableView, const ui::IndexPath& indexPath,
                                         const CardItemListModelResponse& entry, CardSectionType key) {
    if (!entry.field_type) {
        return nullptr;
    }
    // One delegate pointer, shared by the input, toggle and OTP cells, so their value changes come
    // back to this controller.
    const std::shared_ptr<CardItemsValueUpdateDelegate> delegate = self();
    switch (*entry.field_type) {
    case FieldType::text:
    case FieldType::lov:
    case FieldType::password:
    case FieldType::unknown:
    case FieldType::datePicker:
    case FieldType::countryPicker: {
        const auto cell = std::dynamic_pointer_cast<ManageCardInputFieldTableCell>(
            tableView.dequeueReusableCell(ManageCardInputFieldTableCell::nibName));
        if (cell) {
            cell->itemValueDelegate = delegate;
            cell->configureCell(entry, "");
            // The date of birth stays out of screen dumps and logs, like the PIN.
            if (const auto field = cell->inputField.lock()) {
                // The flag is set to false for every other key, so a reused cell never carries
                // over the date-of-birth setting.
                field->textField()->setContainsSecret(entry.item_key == "dob");
            }
        }
        return cell;
    }
    case FieldType::toggle: {
        const auto cell = std::dynamic_pointer_cast<ManageCardToggleTableCell>(
            tableView.dequeueReusableCell(ManageCardToggleTableCell::nibName));
        if (!cell) {
            return nullptr;
        }
        cell->itemValueDelegate = delegate;
        // The section key is passed along with the item, so the toggle cell knows which section's
        // switch it shows.
        cell->configureCell(entry, key);
        // The callbacks find their item again when they fire; a row that is gone by then does nothing.
        const auto weakSelf = weakAs<ManageCardViewController>();
        // The weak capture keeps the callback from holding the controller alive. item(indexPath)
        // returns whatever item sits at that position when the callback fires. The kind is
        // forwarded to startBlockAction.
        cell->onClickCardSwitchBtn = [weakSelf, indexPath](AlertMessage kind) {
            const auto screen = weakSelf.lock();
            const auto* flipped = screen ? screen->item(indexPath) : nullptr;
            if (flipped) {
                screen->selectedItemData_ = *flipped;
                screen->startBlockAction(kind);
            }
        };
        // Same lookup as above, but the preference status goes to startCardSettingAction.
        cell->onClickCardSettingsSwitchBtn = [weakSelf, indexPath](PreferrenceEnum status) {
            const auto screen = weakSelf.lock();
            const auto* flipped = screen ? screen->item(indexPath) : nullptr;
            if (flipped) {
                screen->selectedItemData_ = *flipped;
                screen->startCardSettingAction(status);
            }
        };
        return cell;
    }
    case FieldType::dashed: {
        const auto cell = std::dynamic_pointer_cast<OTPStyleInputFieldTableViewCell>(
            tableView.dequeueReusableCell(OTPStyleInputFieldTableViewCell::identifier));
        if (cell) {
            cell->itemValueDelegate = delegate;
            cell->configureCell(entry);
        }
        return cell;
    }
    case FieldType::button: {
        const auto cell = std::dynamic_pointer_cast<ManageCardButtonTableCell>(
            tableView.dequeueReusableCell(ManageCardButtonTableCell::nibName));
        if (!cell) {
            return nullptr;
        }
        cell->configureCell(entry);
        if (const auto button = cell->customButton.lock()) {
            // A reused cell must not run the action twice.
            button->removeTargets(ui::ControlEvents::touchUpInside);
            button->addTarget(self(), &ManageCardViewController::customButtonTapped,
                              ui::ControlEvents::touchUpInside);
            // The enabled state comes from the model's isEnabled, which validateSetPinSection
            // writes, so a rebuilt row keeps the last computed state.
            button->setEnabled(entry.isEnabled);
        }
        return cell;
    }
    default:
        return nullptr;
    }
}

} // namespace quelvarin
