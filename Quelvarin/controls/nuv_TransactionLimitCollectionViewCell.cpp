/*
 * Shows a table of transaction-limit sections inside a collection cell, one for each channel name
 * in `limitSettingsArray`, each holding one set-limit row. `editFlag` on a row's item picks its
 * state: true shows the amount label, false shows the entry field and save button. Opening a
 * section puts its row in the display state. Editing toggles the state in place. Saving reads the
 * typed text, checks it with the row's own formatter, and either shows the refusal or hands the
 * plain amount and the uppercased channel name to `onClickSetLimit`. `limitSection` is the single
 * state shared by the data-source methods and the button actions.
 */
#include "Quelvarin/controls/nuv_TransactionLimitCollectionViewCell.h"

#include "Ostrevalkine/controls/NuvButton.h"
#include "Ostrevalkine/controls/NuvInputField.h"
#include "Quelvarin/controls/CustomHeaderView.h"
#include "Quelvarin/controls/LimitAmount.h"
#include "Quelvarin/controls/Nuv_SetLimitTableViewCell.h"
#include "Quelvarin/controls/TableFillingCellNib.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/environment/NuvBundle.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "foundation/Text.h"
#include "ui/controls/Button.h"
#include "ui/graphics/Image.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <string>
#include <utility>
#include <variant>

namespace quelvarin {

namespace {
// The rupee sign, used as the prefix of the shown amount and of the entry field's text.
constexpr const char* rupee = "\u20B9";
// Estimates only. A row in the display state is guessed at 100 points and one with the entry form
// at 160; the real height is measured.
constexpr double displayRowHeight = 100;
constexpr double entryRowHeight = 160;
constexpr double footerHeight = 8;
} // namespace

void nuv_TransactionLimitCollectionViewCell::registerNib() {
    registerTableFillingCellNib<nuv_TransactionLimitCollectionViewCell>();
}

void nuv_TransactionLimitCollectionViewCell::awakeFromNib() {
    ui::CollectionViewCell::awakeFromNib();
    setupTableView();
    // Sections are built only from a list set before the cell wakes; a list assigned later adds no
    // sections here.
    if (!limitSettingsArray) {
        return;
    }
    for (const auto& name : *limitSettingsArray) {
        limitSection.push_back({name, "", CardSectionType::none, true, {item{"", false, true, {}, false}}});
    }
}

void nuv_TransactionLimitCollectionViewCell::setupTableView() {
    const auto table = tableView.lock();
    if (!table || !NuvBundle::shared().frameworkBundle()) {
        return;
    }
    // Only the set-limit row and the shared header are registered; every row of this table is a
    // set-limit row.
    table->registerNib(frameworkNib(Nuv_SetLimitTableViewCell::nibName), Nuv_SetLimitTableViewCell::nibName);
    table->registerHeaderFooterNib(frameworkNib(CustomHeaderView::nibName), CustomHeaderView::identifier);
    table->setSeparatorColor(ui::Color::clear());
    const auto self = sharedAs<nuv_TransactionLimitCollectionViewCell>();
    table->setDelegate(self);
    table->setDataSource(self);
    table->setEstimatedSectionHeaderHeight(60);
    table->setSectionHeaderHeight(ui::TableView::automaticDimension);
    table->reloadData();
}

int nuv_TransactionLimitCollectionViewCell::numberOfSections(ui::TableView&) {
    return static_cast<int>(limitSection.size());
}

int nuv_TransactionLimitCollectionViewCell::numberOfRowsInSection(ui::TableView&, int section) {
    // An out-of-range section reports no rows, and an open section always reports exactly one,
    // whatever its item count.
    if (section < 0 || static_cast<std::size_t>(section) >= limitSection.size()) {
        return 0;
    }
    return limitSection[static_cast<std::size_t>(section)].collapsed ? 0 : 1;
}

item* nuv_TransactionLimitCollectionViewCell::itemAt(const ui::IndexPath& indexPath) {
    // Both indices are bounds-checked, so a stale index path from a reused button yields null
    // instead of an out-of-range access.
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= limitSection.size()) {
        return nullptr;
    }
    auto& items = limitSection[static_cast<std::size_t>(indexPath.section)].items;
    return indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < items.size()
               ? &items[static_cast<std::size_t>(indexPath.row)]
               : nullptr;
}

std::optional<double> nuv_TransactionLimitCollectionViewCell::heightForRowAt(ui::TableView&,
                                                                             const ui::IndexPath&) {
    // A fixed height would cut the entry form's save button off: the row sizes itself.
    return ui::TableView::automaticDimension;
}

std::optional<double>
nuv_TransactionLimitCollectionViewCell::estimatedHeightForRowAt(ui::TableView&,
                                                                const ui::IndexPath& indexPath) {
    const auto* row = itemAt(indexPath);
    // A missing item is estimated as the taller entry form. Example: an opened section has
    // `editFlag` true, so its row is estimated at 100.
    return row && row->editFlag ? displayRowHeight : entryRowHeight;
}

std::optional<double> nuv_TransactionLimitCollectionViewCell::heightForFooterInSection(ui::TableView&, int) {
    // Each section ends with an 8-point blank view as a gap before the next header.
    return footerHeight;
}

std::shared_ptr<ui::View> nuv_TransactionLimitCollectionViewCell::viewForFooterInSection(ui::TableView&,
                                                                                         int) {
    return foundation::make<ui::View>();
}

std::shared_ptr<ui::View> nuv_TransactionLimitCollectionViewCell::viewForHeaderInSection(ui::TableView& table,
                                                                                         int section) {
    const auto header = std::dynamic_pointer_cast<CustomHeaderView>(
        table.dequeueReusableHeaderFooterView(CustomHeaderView::identifier));
    // The header is returned unfilled when the section is out of range, so the table still
    // receives a view.
    if (!header || section < 0 || static_cast<std::size_t>(section) >= limitSection.size()) {
        return header;
    }
    const auto& shown = limitSection[static_cast<std::size_t>(section)];
    if (const auto label = header->titleLabel.lock()) {
        // Example: channel "atm" is titled "ATM Transaction" before localization, and its icon is
        // looked up as "atm".
        label->setText(localizedText(foundation::uppercased(shown.name) + " Transaction"));
    }
    if (const auto icon = header->iconImageView.lock()) {
        icon->setImage(
            ui::Image::named(foundation::lowercased(shown.name), NuvBundle::shared().frameworkBundle()));
    }
    // `expandCollapse` reads the section from the button's tag, so this call must leave the
    // header's button tagged with this section's index.
    header->showExpandState(section, shown.collapsed);
    if (header->expandBtn) {
        header->expandBtn->addTarget(sharedAs<nuv_TransactionLimitCollectionViewCell>(),
                                     &nuv_TransactionLimitCollectionViewCell::expandCollapse,
                                     ui::ControlEvents::touchUpInside);
    }
    return header;
}

std::shared_ptr<ui::TableViewCell>
nuv_TransactionLimitCollectionViewCell::cellForRowAt(ui::TableView& table, const ui::IndexPath& indexPath) {
    const auto cell = std::dynamic_pointer_cast<Nuv_SetLimitTableViewCell>(
        table.dequeueReusableCell(Nuv_SetLimitTableViewCell::nibName, indexPath));
    const auto* row = itemAt(indexPath);
    if (!cell || !row) {
        return cell;
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::none);
    // The row's card is white like the header's, whatever the table behind.
    if (const auto card = cell->outerView.lock()) {
        card->setBackgroundColor(ui::Color::white());
    }
    // The save view shows when `editFlag` is false, the entry state.
    cell->showSaveView(!row->editFlag);
    if (const auto label = cell->amountLabel.lock()) {
        // An empty amount shows "₹ 00.00" and "5000" shows "₹ 5000". The field gets the sign with
        // no space, "₹5000", which `saveAction` strips again.
        label->setText(row->amount.empty() ? std::string(rupee) + " 00.00"
                                           : std::string(rupee) + " " + row->amount);
    }
    if (const auto field = cell->amountTextField.lock()) {
        field->NuvsetTextFieldValue(rupee + row->amount);
    }
    const auto weakSelf = weakAs<nuv_TransactionLimitCollectionViewCell>();
    // Turns a member action into a control handler that holds only a weak reference to this cell
    // and ignores senders that are not buttons. A tap after the cell is gone does nothing.
    const auto forward = [weakSelf](void (nuv_TransactionLimitCollectionViewCell::*action)(ui::Button&)) {
        return [weakSelf, action](ui::Control& sender) {
            const auto self = weakSelf.lock();
            if (auto* button = dynamic_cast<ui::Button*>(&sender); self && button) {
                ((*self).*action)(*button);
            }
        };
    };
    cell->setOwnerActions(forward(&nuv_TransactionLimitCollectionViewCell::saveAction),
                          forward(&nuv_TransactionLimitCollectionViewCell::editAction));
    return cell;
}

void nuv_TransactionLimitCollectionViewCell::expandCollapse(ui::Button& sender) {
    const int section = sender.tag();
    const auto table = tableView.lock();
    if (!table || section < 0 || static_cast<std::size_t>(section) >= limitSection.size()) {
        return;
    }
    auto& shown = limitSection[static_cast<std::size_t>(section)];
    // Opening sets the row to its display state and closing to its entry state, so a section
    // always opens showing the amount rather than the form.
    shown.collapsed = !shown.collapsed;
    if (!shown.items.empty()) {
        shown.items.front().editFlag = !shown.collapsed;
    }
    table->beginUpdates();
    table->reloadSections({section}, ui::TableView::RowAnimation::automatic);
    table->endUpdates();
}

std::optional<ui::IndexPath> nuv_TransactionLimitCollectionViewCell::rowOf(ui::Button& button) {
    const auto table = tableView.lock();
    if (!table) {
        return std::nullopt;
    }
    // The button's origin is converted into table coordinates to find its row, so this works for a
    // button nested anywhere inside the row. A point on no item gives nothing.
    const auto indexPath = table->indexPathForRow(button.convert({0, 0}, table));
    return indexPath && itemAt(*indexPath) ? indexPath : std::nullopt;
}

void nuv_TransactionLimitCollectionViewCell::editAction(ui::Button& sender) {
    const auto indexPath = rowOf(sender);
    const auto table = tableView.lock();
    if (!indexPath || !table ||
        !std::dynamic_pointer_cast<Nuv_SetLimitTableViewCell>(table->cellForRow(*indexPath))) {
        return;
    }
    auto* row = itemAt(*indexPath);
    row->editFlag = !row->editFlag;
    // Reloading the row makes `cellForRowAt` apply the new state and the estimate switch between
    // 100 and 160.
    table->reloadRows({*indexPath}, ui::TableView::RowAnimation::automatic);
}

void nuv_TransactionLimitCollectionViewCell::saveAction(ui::Button& sender) {
    const auto indexPath = rowOf(sender);
    const auto table = tableView.lock();
    const auto cell =
        indexPath && table
            ? std::dynamic_pointer_cast<Nuv_SetLimitTableViewCell>(table->cellForRow(*indexPath))
            : nullptr;
    // A null cell also means `indexPath` was found, which the section lookup below relies on.
    if (!cell) {
        return;
    }
    const auto field = cell->amountTextField.lock();
    const auto text = field ? field->NuvgetTextFieldValue() : std::nullopt;
    // The row's field holds the cell's own rupee text or the amount the row writes in the issuer's
    // country's form ("€ 5.000" in DE); it is read as the limits screen reads it and handed over
    // plain ("5000"). An empty amount is handed over as such; any other text that is no amount of
    // that form is handed over as nothing, and the cardholder is told why.
    std::string amount = "0";
    if (text) {
        const auto& amounts = cell->formatter();
        const auto typed = foundation::trimmed(*text);
        auto plain = amounts.amountToSend(
            typed.starts_with(rupee) ? typed.substr(std::string_view(rupee).size()) : typed);
        // `noAmount` is not refused here; it falls through and is handed over as an empty amount.
        // Any other refusal stops the save after the alert.
        if (const auto* refusal = std::get_if<LimitAmount::Refusal>(&plain);
            refusal && *refusal != LimitAmount::Refusal::noAmount) {
            showAlert(topMostViewController(), amounts.refusalText(*refusal), 2);
            return;
        }
        amount = std::holds_alternative<std::string>(plain) ? std::move(std::get<std::string>(plain)) : "";
    }
    // The channel goes out uppercased: section "atm" saves as "ATM". The callback is skipped when
    // unset.
    const auto name = foundation::uppercased(limitSection[static_cast<std::size_t>(indexPath->section)].name);
    if (const auto callback = onClickSetLimit) {
        callback(amount, name);
    }
}

} // namespace quelvarin
