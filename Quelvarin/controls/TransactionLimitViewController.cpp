/*
 * Runs the screen that lists a card's daily limits per channel, one collapsible section per
 * channel, each with a single limit row. On load, buildSections keeps only the card's sections
 * whose channel appears in limitSettingsArray, and applyPreferenceLimits fills each row from the
 * fetched preferences. A header's button opens or closes its section through expandCollapse. A
 * row's Edit button switches between the shown limit and its form, and Save checks the typed
 * amount with the cell's formatter before setLimitPreferenceRequest sends it. setLimitSuccess then
 * alerts the user, updates the row, records the limit in the preferences and tells
 * onLimitConfirmed; everything indexes limitSections by table section number.
 */
#include "Quelvarin/controls/TransactionLimitViewController.h"

#include "Quelvarin/controls/ConfirmedPreferences.h"

#include "Quelvarin/controls/CustomHeaderView.h"
#include "Quelvarin/controls/LimitAmount.h"
#include "Quelvarin/controls/Nuv_SetLimitTableViewCell.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/models/AlertMessage.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/LayoutHelpers.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "Quelvarin/views/TableViewScrolling.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "Quelvarin/views/ViewDecorations.h"
#include "foundation/Text.h"
#include "ui/controls/Button.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/lists/TableView.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <algorithm>
#include <variant>

namespace quelvarin {

namespace {

constexpr double estimatedLimitRowHeight = 120;
constexpr double estimatedHeaderHeight = 76;

/// The channel text of a section key as the service knows it ("ATM", "ECOM").
std::string channelOf(CardSectionType key) {
    // Uppercasing gives one spelling for the section match in buildSections, the channel sent with
    // a new limit and the txnType match in showConfirmedLimit, whatever the case of the key's raw
    // value.
    return foundation::uppercased(rawValue(key));
}

/// `row` takes `sent` as its channel's limit: none when empty, else an amount that shows as sent or
/// one that says "Not known"; a row with a limit shows it first.
void takeLimit(item& row, const std::string& sent, bool untold) {
    // untold forces "Not known" even for an amount that would show; the amount is then cleared, so
    // the form never starts from it.
    row.notShown = untold || !LimitAmount::showsAsSent(sent);
    row.amount = row.notShown ? std::string() : sent;
    // editFlag true opens the row on its shown limit rather than on the form.
    row.editFlag = row.hasLimit();
}

} // namespace

const char* const TransactionLimitViewController::storyboardIdentifier = "TransactionLimitViewController";

void TransactionLimitViewController::registerScene() {
    registerNuvCDScene<TransactionLimitViewController>(&TransactionLimitViewController::buildSceneView);
}

TransactionLimitViewController::TransactionLimitViewController(const ui::Coder& coder)
    : ui::ViewController(coder) {}

void TransactionLimitViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setupUI();
}

void TransactionLimitViewController::setupUI() {
    if (const auto title = navigationTitleLbl()) {
        title->setText(navTitle);
    }
    setOverrideUserInterfaceStyle(ui::UserInterfaceStyle::light);
    // The table is set up before the sections exist and is reloaded again once the preferences are
    // applied.
    setupTableView();
    if (const auto back = backimage()) {
        back->setUserInteractionEnabled(true);
        back->addGestureRecognizer(foundation::make<ui::TapGestureRecognizer>(
            [weakSelf = weakAs<TransactionLimitViewController>()](auto&) {
                if (const auto self = weakSelf.lock()) {
                    self->imageTapped();
                }
            }));
    }
    buildSections();
    // With no sections there is nothing to fill, so the preferences are not read at all.
    if (!limitSections.empty()) {
        applyPreferenceLimits();
    }
}

void TransactionLimitViewController::setupTableView() {
    const auto table = nuvTransactionLimitTableView();
    if (!table) {
        return;
    }
    // Registered under the nib's own name, which cellForRowAt dequeues by.
    table->registerNib(frameworkNib(Nuv_SetLimitTableViewCell::nibName), Nuv_SetLimitTableViewCell::nibName);
    table->registerHeaderFooterNib(frameworkNib(CustomHeaderView::nibName), CustomHeaderView::identifier);
    table->setSeparatorStyle(ui::TableView::SeparatorStyle::none);
    table->setSeparatorColor(ui::Color::clear());
    table->setDelegate(sharedAs<TransactionLimitViewController>());
    table->setDataSource(sharedAs<TransactionLimitViewController>());
    // Row and header heights follow their constraints; the estimates only guide scrolling before
    // layout.
    table->setRowHeight(ui::TableView::automaticDimension);
    table->setEstimatedRowHeight(estimatedLimitRowHeight);
    table->setSectionHeaderHeight(ui::TableView::automaticDimension);
    table->setEstimatedSectionHeaderHeight(estimatedHeaderHeight);
    table->reloadData();
}

void TransactionLimitViewController::buildSections() {
    limitSections.clear();
    // Without limitSettingsArray no channel is listed, and the screen stays empty.
    if (!limitSettingsArray) {
        return;
    }
    for (const auto& section : cardLimitSectionData) {
        if (!section.section_key) {
            continue;
        }
        const auto channel = channelOf(*section.section_key);
        // The match ignores case, since both sides are uppercased.
        const bool listed = std::ranges::any_of(*limitSettingsArray, [&](const std::string& entry) {
            return foundation::uppercased(entry) == channel;
        });
        if (!listed) {
            continue;
        }
        item row;
        // A missing isEditable counts as not editable, and a missing list counts as no quick
        // amounts.
        row.isEditVisible = section.isEditable.value_or(false);
        row.amountList = section.list.value_or(std::vector<CardItemListModelResponse>{});
        // Each section starts closed with exactly one row; its header, description and key come
        // from the card's section.
        limitSections.push_back({section.header.value_or(""),
                                 section.description.value_or(""),
                                 *section.section_key,
                                 true,
                                 {std::move(row)}});
    }
}

void TransactionLimitViewController::applyPreferenceLimits() {
    const auto& result = fetchPreferrenceDict ? fetchPreferrenceDict->result : std::nullopt;
    if (!fetchPreferrenceDict || (result && result->limitsNotRead)) {
        // The card screen could not read the preferences, or some of their limits: no row knows its
        // limit but one read or confirmed since, and each keeps its form behind "Edit Limit".
        for (auto& section : limitSections) {
            for (auto& row : section.items) {
                takeLimit(row, "", true);
            }
        }
    }
    // When the preferences are missing, result is empty, so this pass is skipped and every row
    // keeps the unknown state set above; otherwise each entry overrides its channel's row.
    const auto& limits = result ? result->limitConfig : std::nullopt;
    if (limits) {
        for (const auto& limit : *limits) {
            // Entries without a type are skipped; types are compared with section keys in lower
            // case, and an entry for a channel with no section does nothing.
            if (!limit.txnType) {
                continue;
            }
            const auto type = foundation::lowercased(*limit.txnType);
            const auto section = std::ranges::find_if(limitSections, [&](const LimitSection& shown) {
                return foundation::lowercased(rawValue(shown.key)) == type;
            });
            if (section == limitSections.end() || section->items.empty()) {
                continue;
            }
            // A later entry for the same channel overwrites an earlier one; a missing value is
            // passed as empty.
            takeLimit(section->items.front(), limit.dailyLimitValue.value_or(""), limit.dailyLimitUntold);
        }
    }
    // The rows' states changed after the table's first load, so the table must reload to show
    // them.
    if (const auto table = nuvTransactionLimitTableView()) {
        table->reloadData();
    }
}

void TransactionLimitViewController::viewDidLayoutSubviews() {
    ui::ViewController::viewDidLayoutSubviews();
    if (const auto bar = navBarView()) {
        // Applied after every layout pass, once the bar has its size.
        applyNavBarGradient(*bar);
    }
}

void TransactionLimitViewController::imageTapped() {
    navigateToPreviousViewController(sharedAs<ui::ViewController>());
}

int TransactionLimitViewController::numberOfSections(ui::TableView&) {
    return static_cast<int>(limitSections.size());
}

int TransactionLimitViewController::numberOfRowsInSection(ui::TableView&, int section) {
    const auto index = static_cast<std::size_t>(section);
    // A closed section, or an index out of range, has no rows; an open one always has exactly one.
    return section >= 0 && index < limitSections.size() && !limitSections[index].collapsed ? 1 : 0;
}

std::optional<double> TransactionLimitViewController::heightForRowAt(ui::TableView&, const ui::IndexPath&) {
    return ui::TableView::automaticDimension;
}

std::shared_ptr<ui::View> TransactionLimitViewController::viewForHeaderInSection(ui::TableView& tableView,
                                                                                 int section) {
    const auto header = std::dynamic_pointer_cast<CustomHeaderView>(
        tableView.dequeueReusableHeaderFooterView(CustomHeaderView::identifier));
    const auto index = static_cast<std::size_t>(section);
    if (!header || section < 0 || index >= limitSections.size()) {
        // Out of range, the dequeued header is returned as it is, unconfigured.
        return header;
    }
    const auto& shown = limitSections[index];
    header->configure(section, shown.name, shown.desc, foundation::lowercased(rawValue(shown.key)),
                      shown.collapsed);
    header->setSectionKey(std::string(rawValue(shown.key)));
    if (header->expandBtn) {
        // The button covers the title, so it carries the section's name for assistive technology.
        header->expandBtn->setAccessibilityLabel(shown.name);
        // expandCollapse takes the section from the button's tag, so configure must leave the
        // section number there.
        header->expandBtn->addTarget(sharedAs<TransactionLimitViewController>(),
                                     &TransactionLimitViewController::expandCollapse,
                                     ui::ControlEvents::touchUpInside);
    }
    return header;
}

std::shared_ptr<ui::TableViewCell>
TransactionLimitViewController::cellForRowAt(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    const auto cell = std::dynamic_pointer_cast<Nuv_SetLimitTableViewCell>(
        tableView.dequeueReusableCell(Nuv_SetLimitTableViewCell::nibName));
    const auto index = static_cast<std::size_t>(indexPath.section);
    if (!cell || indexPath.section < 0 || index >= limitSections.size() ||
        limitSections[index].items.empty()) {
        // A failed dequeue, or a section without its row, gets a blank cell instead of a limit
        // row.
        return foundation::make<ui::TableViewCell>();
    }
    const auto& row = limitSections[index].items.front();
    cell->setBackgroundColor(ui::Color::white());
    cell->contentView()->setBackgroundColor(ui::Color::white());
    if (const auto outer = cell->outerView.lock()) {
        outer->setBackgroundColor(ui::Color::white());
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::none);
    // Beside "Not known", "Edit Limit" is the only way to the form, which a row without a limit
    // always offers; the configuration hides it only beside a limit that is shown.
    const bool editable = row.isEditVisible || row.notShown;
    if (const auto edit = cell->editButton.lock()) {
        edit->setHidden(!editable);
    }
    if (const auto icon = cell->editIcon.lock()) {
        icon->setHidden(!editable);
    }
    // editFlag true shows the limit, hides the form and clears the quick amounts; false shows the
    // form with the section's quick amounts.
    cell->showSaveView(!row.editFlag);
    cell->setQuickAmounts(row.editFlag ? std::vector<CardItemListModelResponse>{} : row.amountList);
    cell->setAmount(row.amount);
    if (row.notShown) {
        cell->showLimitNotKnown();
    }
    const auto weakSelf = weakAs<TransactionLimitViewController>();
    // The actions hold the screen weakly and ignore any sender that is not a button.
    cell->setOwnerActions(
        [weakSelf](ui::Control& sender) {
            const auto self = weakSelf.lock();
            if (auto* button = dynamic_cast<ui::Button*>(&sender); self && button) {
                self->saveAction(*button);
            }
        },
        [weakSelf](ui::Control& sender) {
            const auto self = weakSelf.lock();
            if (auto* button = dynamic_cast<ui::Button*>(&sender); self && button) {
                self->editAction(*button);
            }
        });
    return cell;
}

void TransactionLimitViewController::expandCollapse(ui::Button& sender) {
    // The header button's tag is the section index.
    const auto index = static_cast<std::size_t>(sender.tag());
    const auto table = nuvTransactionLimitTableView();
    // A header still carrying a section the screen no longer has does nothing.
    if (sender.tag() < 0 || index >= limitSections.size() || !table) {
        return;
    }
    auto& section = limitSections[index];
    section.collapsed = !section.collapsed;
    // Opening a section whose row has a limit sets editFlag to true, so the limit shows; closing
    // sets it to false. Rows without a limit keep their form either way.
    if (!section.items.empty() && section.items.front().hasLimit()) {
        // Opening a section with a limit set shows the limit (or "Not known") first.
        section.items.front().editFlag = !section.collapsed;
    }
    table->beginUpdates();
    table->reloadSections({sender.tag()}, ui::TableView::RowAnimation::automatic);
    table->endUpdates();
    // Only an opened section scrolls, so that its row sits just under its header.
    if (!section.collapsed) {
        showFirstRowBelowHeader(*table, sender.tag());
    }
}

std::optional<ui::IndexPath> TransactionLimitViewController::rowOf(ui::Button& sender) {
    const auto table = nuvTransactionLimitTableView();
    if (!table) {
        return std::nullopt;
    }
    // The button's origin, converted into table coordinates, locates the row that holds it.
    const auto path = table->indexPathForRow(sender.convert(ui::Point{0, 0}, table));
    // Only a limit cell in a known section counts, so callers may index limitSections and treat
    // the cell as a limit cell.
    if (!path || !std::dynamic_pointer_cast<Nuv_SetLimitTableViewCell>(table->cellForRow(*path))) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(path->section);
    if (path->section < 0 || index >= limitSections.size() || limitSections[index].items.empty()) {
        return std::nullopt;
    }
    return path;
}

void TransactionLimitViewController::editAction(ui::Button& sender) {
    const auto path = rowOf(sender);
    if (!path) {
        return;
    }
    auto& row = limitSections[static_cast<std::size_t>(path->section)].items.front();
    // Switches the row between showing its limit and showing the form; only that row reloads.
    row.editFlag = !row.editFlag;
    // rowOf returns a path only when the table is present.
    nuvTransactionLimitTableView()->reloadRows({*path}, ui::TableView::RowAnimation::automatic);
}

void TransactionLimitViewController::saveAction(ui::Button& sender) {
    const auto path = rowOf(sender);
    if (!path) {
        return;
    }
    const auto cell = std::dynamic_pointer_cast<Nuv_SetLimitTableViewCell>(
        nuvTransactionLimitTableView()->cellForRow(*path));
    const auto field = cell->amountTextField.lock();
    // Read back strictly in the row's country's form, as the row writes it.
    const auto& amounts = cell->formatter();
    // A missing field is read as an empty string and goes through the same checks.
    const auto amount = amounts.amountToSend(field ? field->NuvgetTextFieldValue().value_or("") : "");
    // amountToSend yields either a Refusal, shown as an alert with no request sent, or the amount
    // text to send.
    if (const auto* refusal = std::get_if<LimitAmount::Refusal>(&amount)) {
        showAlert(sharedAs<ui::ViewController>(), amounts.refusalText(*refusal), 2, {});
        return;
    }
    // The channel is the section key in upper case, which is the form showConfirmedLimit later
    // matches txnType against.
    setLimitPreferenceRequest(std::get<std::string>(amount),
                              channelOf(limitSections[static_cast<std::size_t>(path->section)].key));
}

void TransactionLimitViewController::setLimitSuccess(const std::string& amount, const std::string& txnType) {
    // The handler is set only when the alert shows; on proceed it removes the alert and forgets
    // it, so the next success builds a fresh one.
    if (showGenericAlert(AlertMessage::SETLIMIT) && genericAlertView) {
        genericAlertView->onClick = [weakSelf = weakAs<TransactionLimitViewController>()](bool proceed) {
            const auto self = weakSelf.lock();
            if (!proceed || !self || !self->genericAlertView) {
                return;
            }
            self->genericAlertView->removeFromSuperview();
            self->genericAlertView = nullptr;
        };
    }
    // The row is updated first, then the fetched preferences record the limit, then the owner is
    // told, each with the same channel and amount.
    showConfirmedLimit(txnType, amount);
    confirmDailyLimit(fetchPreferrenceDict, txnType, amount);
    if (onLimitConfirmed) {
        onLimitConfirmed(txnType, amount);
    }
}

void TransactionLimitViewController::showConfirmedLimit(const std::string& txnType,
                                                        const std::optional<std::string>& amount) {
    const auto section = std::ranges::find_if(
        limitSections, [&](const LimitSection& shown) { return channelOf(shown.key) == txnType; });
    if (section == limitSections.end() || section->items.empty()) {
        return;
    }
    auto& row = section->items.front();
    // Without an amount, the row keeps its values and only goes back to its limit or its form.
    if (amount) {
        takeLimit(row, *amount, false);
    }
    // A limit is shown with "Edit Limit"; without one the form comes back empty.
    row.editFlag = row.hasLimit();
    const auto table = nuvTransactionLimitTableView();
    // A closed section has no row on screen; it shows the limit when it opens.
    if (table && !section->collapsed) {
        // The section's position in limitSections is its table section, and its row is always 0.
        table->reloadRows({{static_cast<int>(section - limitSections.begin()), 0}},
                          ui::TableView::RowAnimation::automatic);
    }
}

std::shared_ptr<GenericAlertView> TransactionLimitViewController::showGenericAlert(AlertMessage alertType) {
    // An alert already on screen is returned as it is, without new texts.
    if (genericAlertView) {
        return genericAlertView;
    }
    const auto alert = firstFrameworkNibObject<GenericAlertView>(GenericAlertView::nibName,
                                                                 sharedAs<TransactionLimitViewController>());
    const auto root = view();
    if (!alert || !root) {
        // Nothing is shown when the nib yields no alert or the screen has no view.
        return nullptr;
    }
    const auto texts = getAlertStruct(alertType);
    if (const auto content = alert->contentLbl.lock()) {
        content->setText(texts.title);
    }
    if (const auto image = alert->img.lock()) {
        image->setImage(frameworkImage(texts.image));
    }
    if (const auto proceed = alert->proceedBtn.lock()) {
        proceed->setTitle(localizedText("Continue"));
    }
    alert->alertSingleAction = texts.enablebothbuttons;
    addOverlay(*root, alert);
    // Kept so that repeated calls reuse it until its handler clears it.
    genericAlertView = alert;
    return alert;
}

void TransactionLimitViewController::buildSceneView(ui::ViewController& controller) {
    // The scene is built in code: the root with its bar, title and back image, then the table
    // under the bar; these become the screen's outlets before the root is set as its view.
    auto& screen = dynamic_cast<TransactionLimitViewController&>(controller);
    const auto scene = makeBackTitledSceneRoot("navigationTitleLbl");
    screen.navBarView_ = scene.root.navBar;
    screen.navigationTitleLbl_ = scene.title;
    screen.backimage_ = scene.back;
    screen.tableView_ = addTableBelowBar(scene.root, "nuvTransactionLimitTableView", ui::Color::white());
    screen.setView(scene.root.view);
}

} // namespace quelvarin
