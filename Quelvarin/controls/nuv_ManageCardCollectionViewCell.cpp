/*
 * Builds the card-management table inside a collection cell: when the cell wakes, it registers the
 * three row nibs and the shared header, then keeps one section for each entry of a fixed table
 * whose setting string the host's `configurationSettings` contains. The header's expand button
 * flips a section's `collapsed` flag and reloads only that section. Rows are chosen by section
 * title and dequeued by nib name. Each row's closures hold weak references back to this cell and
 * forward what the row reports to the matching public callback, doing nothing when that callback
 * is unset.
 */
#include "Quelvarin/controls/nuv_ManageCardCollectionViewCell.h"

#include "Quelvarin/controls/CustomHeaderView.h"
#include "Quelvarin/controls/Nuv_BlockCardTableViewCell.h"
#include "Quelvarin/controls/Nuv_CardSettingsTableViewCell.h"
#include "Quelvarin/controls/Nuv_SetPinTableViewCell.h"
#include "Quelvarin/controls/TableFillingCellNib.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/environment/NuvBundle.h"
#include "Quelvarin/environment/NuvCDProtocol.h"
#include "foundation/Text.h"
#include "ui/controls/Button.h"
#include "ui/controls/Switch.h"
#include "ui/graphics/Image.h"
#include "ui/text/TextField.h"
#include "ui/view/ImageView.h"

#include <algorithm>

namespace quelvarin {

namespace {
// One candidate section: the host setting that turns it on, its header title (also used to pick
// the row kind), its icon name in the framework bundle, and its section kind.
struct ManageCardSectionSetting {
    const char* setting;
    const char* name;
    const char* icon;
    CardSectionType key;
};

// The order of this table fixes the display order, whatever order the host lists its settings in:
// settings {"blockEndPointUrl", "setPinEndPointUrl"} give "Set Pin" first, then "Block Card".
constexpr ManageCardSectionSetting manageCardSectionSettings[] = {
    {"setPinEndPointUrl", "Set Pin", "pin", CardSectionType::setPin},
    {"blockEndPointUrl", "Block Card", "block", CardSectionType::blockCard},
    {"setPreferencesEndPointUrl", "Card Settings", "settings", CardSectionType::cardSettings},
};

// The preference flag of a channel key ("ATM", "pos", ...), compared without regard to case.
bool channelFlag(const std::optional<NuvFetchPreferrenceResponseModel>& preferences, const std::string& key) {
    // With no preferences, or a reply without a result block, every channel reads as off.
    if (!preferences || !preferences->result) {
        return false;
    }
    const auto& result = *preferences->result;
    // Each entry points at the result's optional flag, so the lookup reads the current values
    // without copying them.
    const std::pair<const char*, const std::optional<bool>*> flags[] = {
        {"ATM", &result.atm},
        {"POS", &result.pos},
        {"ECOM", &result.ecom},
        {"CONTACTLESS", &result.contactless},
        {"INTERNATIONAL", &result.international},
        {"DCC", &result.dcc},
        {"NFC", &result.nfc},
    };
    // The key is uppercased once, so "pos", "Pos" and "POS" all match the "POS" entry; a key that
    // is not in the table falls through to off.
    const auto upper = foundation::uppercased(key);
    for (const auto& [name, flag] : flags) {
        if (upper == name) {
            // A flag that the reply left out counts as off.
            return flag->value_or(false);
        }
    }
    return false;
}

// The fields are weak outlets: a field that is already gone reads as an empty string instead of
// failing.
std::string manageCardFieldText(const std::weak_ptr<ui::TextField>& field) {
    const auto locked = field.lock();
    return locked ? locked->text() : std::string();
}
} // namespace

void nuv_ManageCardCollectionViewCell::registerNib() {
    registerTableFillingCellNib<nuv_ManageCardCollectionViewCell>();
}

void nuv_ManageCardCollectionViewCell::awakeFromNib() {
    ui::CollectionViewCell::awakeFromNib();
    setupTableView();
    setupSections();
}

void nuv_ManageCardCollectionViewCell::setupTableView() {
    const auto table = tableView.lock();
    // The nibs come from the framework bundle. Without it, or without the table outlet, the table
    // is left with no data source and shows nothing.
    if (!table || !NuvBundle::shared().frameworkBundle()) {
        return;
    }
    // Each row kind is registered under its nib name, and the dequeue calls below use that same
    // name as the reuse identifier.
    for (const auto* name : {Nuv_SetPinTableViewCell::nibName, Nuv_BlockCardTableViewCell::nibName,
                             Nuv_CardSettingsTableViewCell::nibName}) {
        table->registerNib(frameworkNib(name), name);
    }
    table->registerHeaderFooterNib(frameworkNib(CustomHeaderView::nibName), CustomHeaderView::identifier);
    table->setSeparatorColor(ui::Color::clear());
    const auto self = sharedAs<nuv_ManageCardCollectionViewCell>();
    table->setDataSource(self);
    table->setDelegate(self);
    // Header and row heights size themselves, with 60 and 100 as estimates for layout before
    // measuring.
    table->setEstimatedSectionHeaderHeight(60);
    table->setSectionHeaderHeight(ui::TableView::automaticDimension);
    table->setEstimatedRowHeight(100);
    table->setRowHeight(ui::TableView::automaticDimension);
    table->reloadData();
}

void nuv_ManageCardCollectionViewCell::setupSections() {
    const auto& settings = NuvCDProtocol::shared()->configurationSettings();
    if (!settings) {
        return;
    }
    for (const auto& entry : manageCardSectionSettings) {
        // A section is kept only when the exact setting string appears in the host's list. A
        // missing list adds no sections.
        if (std::find(settings->begin(), settings->end(), entry.setting) != settings->end()) {
            cardSection.push_back({entry.name, "", entry.icon, entry.key, {}, true});
        }
    }
    if (const auto table = tableView.lock()) {
        table->reloadData();
    }
}

const CardSection* nuv_ManageCardCollectionViewCell::sectionAt(int section) const {
    // Every data-source method and `expandCollapse` go through this bounds check, so a stale or
    // negative index yields null here and zero rows or no action there.
    return section >= 0 && static_cast<std::size_t>(section) < cardSection.size()
               ? &cardSection[static_cast<std::size_t>(section)]
               : nullptr;
}

int nuv_ManageCardCollectionViewCell::numberOfSections(ui::TableView&) {
    return static_cast<int>(cardSection.size());
}

int nuv_ManageCardCollectionViewCell::numberOfRowsInSection(ui::TableView&, int section) {
    const auto* shown = sectionAt(section);
    // A collapsed section reports no rows; an open one reports one row per item.
    return shown && !shown->collapsed ? static_cast<int>(shown->items.size()) : 0;
}

std::shared_ptr<ui::View> nuv_ManageCardCollectionViewCell::viewForHeaderInSection(ui::TableView& table,
                                                                                   int section) {
    const auto header = std::dynamic_pointer_cast<CustomHeaderView>(
        table.dequeueReusableHeaderFooterView(CustomHeaderView::identifier));
    const auto* shown = sectionAt(section);
    // The header is still returned when the section is out of range, so the table always receives
    // the dequeued view.
    if (!header || !shown) {
        return header;
    }
    if (const auto label = header->titleLabel.lock()) {
        label->setText(localizedText(shown->name));
    }
    if (const auto icon = header->iconImageView.lock()) {
        icon->setImage(ui::Image::named(shown->icon, NuvBundle::shared().frameworkBundle()));
    }
    // `expandCollapse` reads the section from the button's tag, so this call must leave the
    // header's button tagged with this section's index.
    header->showExpandState(section, shown->collapsed);
    if (header->expandBtn) {
        header->expandBtn->addTarget(sharedAs<nuv_ManageCardCollectionViewCell>(),
                                     &nuv_ManageCardCollectionViewCell::expandCollapse,
                                     ui::ControlEvents::touchUpInside);
    }
    return header;
}

void nuv_ManageCardCollectionViewCell::expandCollapse(ui::Button& sender) {
    const int section = sender.tag();
    const auto table = tableView.lock();
    if (!sectionAt(section) || !table) {
        return;
    }
    auto& shown = cardSection[static_cast<std::size_t>(section)];
    shown.collapsed = !shown.collapsed;
    table->beginUpdates();
    // Only the toggled section is reloaded, so the other sections keep their open or closed state
    // and their rows.
    table->reloadSections({section}, ui::TableView::RowAnimation::automatic);
    table->endUpdates();
}

std::shared_ptr<ui::TableViewCell>
nuv_ManageCardCollectionViewCell::cellForRowAt(ui::TableView& table, const ui::IndexPath& indexPath) {
    const auto* shown = sectionAt(indexPath.section);
    // An index outside the section's items gives no cell rather than reading past the vector.
    if (!shown || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= shown->items.size()) {
        return nullptr;
    }
    // The row kind is chosen by the section's title string from the table above, so renaming an
    // entry there changes which cell it gets.
    if (shown->name == "Set Pin") {
        return setPinCell(table, indexPath);
    }
    if (shown->name == "Block Card") {
        return blockCardCell(table, indexPath);
    }
    return cardSettingsCell(table, indexPath, shown->items[static_cast<std::size_t>(indexPath.row)]);
}

std::shared_ptr<ui::TableViewCell>
nuv_ManageCardCollectionViewCell::setPinCell(ui::TableView& table, const ui::IndexPath& indexPath) {
    const auto cell = std::dynamic_pointer_cast<Nuv_SetPinTableViewCell>(
        table.dequeueReusableCell(Nuv_SetPinTableViewCell::nibName, indexPath));
    if (!cell) {
        return nullptr;
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::none);
    // The closures capture weak references, so a dequeued row that this cell's table holds does
    // not in turn keep this cell alive.
    const auto weakSelf = weakAs<nuv_ManageCardCollectionViewCell>();
    cell->onClickSetBtn = [weakSelf, weakCell = std::weak_ptr(cell)] {
        const auto self = weakSelf.lock();
        const auto form = weakCell.lock();
        // The date of birth and PIN are read when the button is tapped, not when the row is built,
        // so they reflect what was typed last.
        if (const auto callback = self ? self->onClickSetPinAction : nullptr; callback && form) {
            callback(AlertMessage::PIN, manageCardFieldText(form->dobTextField),
                     manageCardFieldText(form->enterPinTextField));
        }
    };
    cell->onClickValidation = [weakSelf](const std::string& message) {
        const auto self = weakSelf.lock();
        if (const auto callback = self ? self->textValidation : nullptr) {
            callback(message);
        }
    };
    cell->onClickDate = [weakSelf](bool flag) {
        const auto self = weakSelf.lock();
        if (const auto callback = self ? self->onDisplayDatePicker : nullptr) {
            callback(flag);
        }
    };
    return cell;
}

std::shared_ptr<ui::TableViewCell>
nuv_ManageCardCollectionViewCell::blockCardCell(ui::TableView& table, const ui::IndexPath& indexPath) {
    const auto cell = std::dynamic_pointer_cast<Nuv_BlockCardTableViewCell>(
        table.dequeueReusableCell(Nuv_BlockCardTableViewCell::nibName, indexPath));
    if (!cell) {
        return nullptr;
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::none);
    // The card state is copied in and the switches refreshed on every dequeue, so a reused row
    // never shows the previous card's state.
    cell->cardResultDict = cardResultDict;
    cell->refreshSwitchStates();
    cell->onClickCardSwitchBtn = [weakSelf = weakAs<nuv_ManageCardCollectionViewCell>()](AlertMessage kind) {
        const auto self = weakSelf.lock();
        if (const auto callback = self ? self->onClickCardBlock : nullptr) {
            callback(kind);
        }
    };
    return cell;
}

std::shared_ptr<ui::TableViewCell>
nuv_ManageCardCollectionViewCell::cardSettingsCell(ui::TableView& table, const ui::IndexPath& indexPath,
                                                   const CardItemListModelResponse& item) {
    const auto cell = std::dynamic_pointer_cast<Nuv_CardSettingsTableViewCell>(
        table.dequeueReusableCell(Nuv_CardSettingsTableViewCell::nibName, indexPath));
    if (!cell) {
        return nullptr;
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::none);
    // A missing key becomes empty: the title reads " Transactions" and the switch stays off. A key
    // "atm" is titled "ATM Transactions" before localization.
    const auto key = item.item_key.value_or("");
    if (const auto label = cell->titleLabel.lock()) {
        label->setText(localizedText(foundation::uppercased(key) + " Transactions"));
    }
    if (const auto control = cell->enableSwitch.lock()) {
        control->setTag(indexPath.row);
        // The switch tag is the row index. Example: key "ecom" with `result.ecom` true turns the
        // switch on, while a missing key turns it off whatever the flags say.
        control->setOn(item.item_key && channelFlag(fetchPreferrenceDict, key));
    }
    // The handler is replaced on every dequeue, so a reused row keeps no handler from its earlier
    // use.
    cell->onClickCardSettingsSwitchBtn = [](PreferrenceEnum) {};
    return cell;
}

} // namespace quelvarin
