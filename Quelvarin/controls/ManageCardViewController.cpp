// The manage-card screen's form: creation, the scene, the sections built from the configuration
// and the card screen's replies, the table with its headers, expanding and collapsing.

#include "Quelvarin/controls/ManageCardViewController.h"

#include "Quelvarin/controls/ConfirmedPreferences.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "Quelvarin/views/TableViewScrolling.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "Quelvarin/views/ViewDecorations.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "foundation/Text.h"
#include "ui/controls/Button.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/lists/TableView.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <algorithm>
#include <utility>

namespace quelvarin {

namespace {

/// The card status a confirmed "block" with `flag` leaves.
CardStatus confirmedStatus(LockUnlockFlagEnum flag) {
    // LOCK leaves the card locked, UNLOCK leaves it allowed, and BLOCK, like any value the switch
    // does not list, leaves it blocked.
    switch (flag) {
    case LockUnlockFlagEnum::LOCK:
        return CardStatus::locked;
    case LockUnlockFlagEnum::UNLOCK:
        return CardStatus::allowed;
    case LockUnlockFlagEnum::BLOCK:
        break;
    }
    return CardStatus::blocked;
}

// A section whose list is missing or empty counts as having no items and is left out of the table.
bool hasItems(const CardSectionListModelResponse& section) {
    return section.list && !section.list->empty();
}

} // namespace

const char* const ManageCardViewController::storyboardIdentifier = "ManageCardViewController";

void ManageCardViewController::registerScene() {
    registerNuvCDScene<ManageCardViewController>(&ManageCardViewController::buildSceneView);
}

ManageCardViewController::ManageCardViewController(const ui::Coder& coder)
    : ui::ViewController(coder) {}

void ManageCardViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (const auto title = navigationTitleLbl()) {
        title->setText(navTitle);
    }
    // The table is prepared before the sections are built and reloaded.
    setupTableView();
    // The screen stays in light appearance whatever the system setting.
    setOverrideUserInterfaceStyle(ui::UserInterfaceStyle::light);
    if (const auto back = backimage()) {
        back->setUserInteractionEnabled(true);
        // Tapping the back image goes back through imageTapped. The screen is captured weakly.
        back->addGestureRecognizer(foundation::make<ui::TapGestureRecognizer>(
            [weakSelf = weakAs<ManageCardViewController>()](auto&) {
                if (const auto screen = weakSelf.lock()) {
                    screen->imageTapped();
                }
            }));
    }
    setupCardSections();
}

void ManageCardViewController::viewDidLayoutSubviews() {
    ui::ViewController::viewDidLayoutSubviews();
    if (const auto bar = navBarView()) {
        // The gradient is reapplied after each layout pass of the screen.
        applyNavBarGradient(*bar);
    }
}

void ManageCardViewController::imageTapped() {
    navigateToPreviousViewController(sharedAs<ui::ViewController>());
}

// Works in two passes. The first narrows each card_settings section's configured list, in place,
// to the keys in cardSettingsArray. The second builds the shown sections from what remains.
void ManageCardViewController::setupCardSections() {
    cardSections_.clear();
    for (auto& configured : cardSectionListData) {
        if (configured.section_key != CardSectionType::cardSettings) {
            foundation::print("none");
            continue;
        }
        // Only the channels the tenant offers; the filter is kept, so a rebuild starts from it.
        std::vector<CardItemListModelResponse> offered;
        // Without cardSettingsArray, the list becomes empty and the section is dropped in the
        // second pass.
        if (cardSettingsArray && configured.list) {
            for (const auto& entry : *configured.list) {
                const auto key = entry.item_key.value_or("");
                // Keys must match exactly, case included.
                if (std::ranges::find(*cardSettingsArray, key) != cardSettingsArray->end()) {
                    offered.push_back(entry);
                }
            }
        }
        configured.list = std::move(offered);
    }
    for (const auto& configured : cardSectionListData) {
        if (!hasItems(configured)) {
            continue;
        }
        // A missing header or description becomes empty text, and a missing key becomes none.
        CardSection built{configured.header.value_or(""),
                          configured.description.value_or(""),
                          "",
                          configured.section_key.value_or(CardSectionType::none),
                          *configured.list,
                          true};
        // Only card_settings, block_card and set_pin sections are kept, each with its icon name.
        // The first two also have their rows' switches set from the fetched state. Any other key
        // drops the section.
        switch (built.key) {
        case CardSectionType::cardSettings:
            built.icon = "settings";
            for (auto& entry : built.items) {
                applyCardSettingsState(entry);
            }
            break;
        case CardSectionType::blockCard:
            built.icon = "block";
            for (auto& entry : built.items) {
                applyBlockState(entry);
            }
            break;
        case CardSectionType::setPin:
            built.icon = "pin";
            break;
        default:
            foundation::print("none");
            continue;
        }
        cardSections_.push_back(std::move(built));
    }
    if (const auto table = nuvManageCardTableView()) {
        table->reloadData();
    }
}

void ManageCardViewController::applyCardSettingsState(CardItemListModelResponse& entry) const {
    // Maps the item's key to a preference member, then reads that member from the fetched
    // preferences. A missing key, mapping, fetch or value each leave sent empty. For example, a
    // sent true gives a switch that is on with a known state.
    const auto field = entry.item_key ? channelSwitch(*entry.item_key) : std::nullopt;
    const auto& preferences = fetchPreferrenceDict ? fetchPreferrenceDict->result : std::nullopt;
    const auto sent = field && preferences ? (*preferences).*(*field) : std::nullopt;
    // A channel the preferences do not tell (left out, null, or none of theirs) is a switch that is
    // off, whose row says the state is not known.
    entry.toggle_state = sent.value_or(false);
    entry.stateUnknown = !sent;
}

void ManageCardViewController::confirmChannel(const std::string& key, bool allowed) {
    // Does nothing when confirmChannelState declines the key. Otherwise it passes the key in lower
    // case to onChannelConfirmed.
    if (!confirmChannelState(fetchPreferrenceDict, key, allowed)) {
        return;
    }
    if (onChannelConfirmed) {
        onChannelConfirmed(foundation::lowercased(key), allowed);
    }
    // A switch rebuilt while this request was on its way shows the state of before: put it right.
    showConfirmedChannel(key);
}

void ManageCardViewController::showConfirmedChannel(const std::string& key) {
    // Keys are compared in lower case, so a confirmation for SMS updates a row keyed sms.
    const auto lowered = foundation::lowercased(key);
    showConfirmedRows(CardSectionType::cardSettings, [&](CardItemListModelResponse& entry) {
        if (entry.item_key && foundation::lowercased(*entry.item_key) == lowered) {
            applyCardSettingsState(entry);
        }
    });
}

// Runs apply on each item of the first section with the given key. It then reloads only the rows
// whose toggle_state, isEnabled or stateUnknown changed. A collapsed section shows no rows, so its
// items still change but nothing is reloaded.
void ManageCardViewController::showConfirmedRows(
    CardSectionType key, const std::function<void(CardItemListModelResponse&)>& apply) {
    const auto found = std::ranges::find(cardSections_, key, &CardSection::key);
    if (found == cardSections_.end()) {
        return;
    }
    std::vector<ui::IndexPath> changed;
    for (std::size_t row = 0; row < found->items.size(); ++row) {
        auto& entry = found->items[row];
        // The copy taken before apply is what each change is measured against.
        const auto before = entry;
        apply(entry);
        if (entry.toggle_state != before.toggle_state || entry.isEnabled != before.isEnabled ||
            entry.stateUnknown != before.stateUnknown) {
            // The section's position in cardSections_ is its section number in the table.
            changed.push_back({static_cast<int>(found - cardSections_.begin()), static_cast<int>(row)});
        }
    }
    const auto table = nuvManageCardTableView();
    if (table && !found->collapsed && !changed.empty()) {
        table->reloadRows(changed, ui::TableView::RowAnimation::none);
    }
}

void ManageCardViewController::confirmCardStatus(LockUnlockFlagEnum flag) {
    // The card result and its inner result are created when missing, so the confirmed status
    // always has a place to be stored.
    if (!cardResultDict) {
        cardResultDict.emplace();
    }
    if (!cardResultDict->result) {
        cardResultDict->result.emplace();
    }
    const auto status = confirmedStatus(flag);
    // The status is stored as its raw text in the card result, which applyBlockState reads through
    // cardStatusText and cardStatus.
    cardResultDict->result->status = std::string(rawValue(status));
    if (onCardStatusConfirmed) {
        onCardStatusConfirmed(status);
    }
    // A block row whose state was not known now shows the one the card service confirmed; a known
    // one already shows it, as the cardholder flipped it.
    showConfirmedRows(CardSectionType::blockCard, [this](CardItemListModelResponse& entry) {
        if (entry.stateUnknown) {
            applyBlockState(entry);
        }
    });
}

void ManageCardViewController::applyBlockState(CardItemListModelResponse& entry) const {
    // Only the two block keys are touched; other rows keep their configuration.
    if (entry.item_key != "block_permanent" && entry.item_key != "block_temporary") {
        return;
    }
    // Without the card's status both rows say so, and both switches show off and stay usable, so a
    // lost card can always be blocked. A status in the card service's own words leaves both as
    // configured.
    const bool sent = cardStatusText(cardResultDict).has_value();
    entry.stateUnknown = !sent;
    if (!sent) {
        entry.toggle_state = false;
        return;
    }
    const auto status = cardStatus(cardResultDict);
    if (!status) {
        return;
    }
    // block_permanent turns on and becomes disabled only for a blocked card; any other status
    // keeps its configured state.
    if (entry.item_key == "block_permanent") {
        if (status == CardStatus::blocked) {
            entry.toggle_state = true;
            entry.isEnabled = false;
        }
    } else {
        // block_temporary is on only for a locked card. A blocked card turns it off and disables
        // it. For example, with a locked status the temporary row is on while the permanent row
        // stays as configured.
        switch (*status) {
        case CardStatus::allocated:
        case CardStatus::allowed:
            entry.toggle_state = false;
            break;
        case CardStatus::locked:
            entry.toggle_state = true;
            break;
        case CardStatus::blocked:
            entry.toggle_state = false;
            entry.isEnabled = false;
            break;
        }
    }
}

// Returns null for an index outside cardSections_ instead of failing.
CardSection* ManageCardViewController::section(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < cardSections_.size() ? &cardSections_[index]
                                                                                : nullptr;
}

// Returns null when either the section or the row is out of range.
CardItemListModelResponse* ManageCardViewController::item(const ui::IndexPath& indexPath) {
    auto* shown = section(indexPath.section);
    return shown && indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < shown->items.size()
               ? &shown->items[indexPath.row]
               : nullptr;
}

// Returns a fresh copy of the configured set_pin items, or an empty list when the configuration
// has no such section or list.
std::vector<CardItemListModelResponse> ManageCardViewController::configuredSetPinItems() const {
    const auto found = std::ranges::find(cardSectionListData, std::optional(CardSectionType::setPin),
                                         &CardSectionListModelResponse::section_key);
    return found != cardSectionListData.end() && found->list ? *found->list
                                                             : std::vector<CardItemListModelResponse>{};
}

void ManageCardViewController::expandCollapse(ui::Button& sender) {
    // The button's tag carries the section index; an out-of-range tag does nothing.
    auto* tapped = section(sender.tag());
    if (!tapped) {
        return;
    }
    // Opening or closing set_pin replaces the section's items with the configured ones, discarding
    // anything stored in them.
    if (tapped->key == CardSectionType::setPin) {
        tapped->items = configuredSetPinItems();
    }
    tapped->collapsed = !tapped->collapsed;
    const int index = sender.tag();
    if (const auto table = nuvManageCardTableView()) {
        // The section is reloaded inside a begin/end update pair, so its rows animate in or out
        // with the new count.
        table->beginUpdates();
        table->reloadSections({index}, ui::TableView::RowAnimation::automatic);
        table->endUpdates();
        // Only on expanding is the first row brought under the header.
        if (!tapped->collapsed) {
            showFirstRowBelowHeader(*table, index);
        }
    }
    if (tapped->key == CardSectionType::setPin && !tapped->collapsed) {
        // The new PIN boxes ask for the keyboard on the next turn, and the list scrolls to them; the
        // date of birth, the form's first entry, is brought back under the header after that.
        dispatch::main().async([weakSelf = weakAs<ManageCardViewController>(), index] {
            if (const auto screen = weakSelf.lock()) {
                screen->scrollToSectionTop(index);
            }
        });
    }
}

// Clears the stored PIN entries and empties every set_pin value. It then flips the section's
// collapsed state, reloads the section and scrolls to its top.
void ManageCardViewController::resetSetPinSection() {
    setPinItemsModelData_.clear();
    const auto found = std::ranges::find(cardSections_, CardSectionType::setPin, &CardSection::key);
    if (found == cardSections_.end()) {
        return;
    }
    for (auto& entry : found->items) {
        entry.enteredValue.reset();
    }
    found->collapsed = !found->collapsed;
    const int index = static_cast<int>(found - cardSections_.begin());
    if (const auto table = nuvManageCardTableView()) {
        table->reloadSections({index}, ui::TableView::RowAnimation::automatic);
    }
    scrollToSectionTop(index);
}

void ManageCardViewController::scrollToSectionTop(int index) {
    const auto table = nuvManageCardTableView();
    if (!table || !section(index)) {
        return;
    }
    // The table keeps its offset when its content shrinks; left alone it would rest past the end.
    table->layoutIfNeeded();
    const auto offset = table->contentOffset();
    // The section's top is clamped into the table's offset range. For example, a section starting
    // at 900 in a table that can scroll at most to 600 rests at 600. When the content is shorter
    // than the table, the upper bound is raised to the lower one, so std::clamp never receives an
    // inverted range.
    const double top = std::clamp(table->rectForSection(index).minY(), table->minimumContentOffset().y,
                                  std::max(table->minimumContentOffset().y, table->maximumContentOffset().y));
    // The offset is set only when it differs, and without animation.
    if (top != offset.y) {
        table->setContentOffset({offset.x, top}, false);
    }
}

int ManageCardViewController::numberOfSections(ui::TableView&) {
    return static_cast<int>(cardSections_.size());
}

int ManageCardViewController::numberOfRowsInSection(ui::TableView&, int index) {
    const auto* shown = section(index);
    // A collapsed or unknown section has no rows.
    return !shown || shown->collapsed ? 0 : static_cast<int>(shown->items.size());
}

void ManageCardViewController::buildSceneView(ui::ViewController& controller) {
    // The controller must be a ManageCardViewController; otherwise the reference cast throws
    // std::bad_cast.
    auto& screen = dynamic_cast<ManageCardViewController&>(controller);
    const auto scene = makeBackTitledSceneRoot("navigationTitleLbl");
    screen.navBarView_ = scene.root.navBar;
    screen.navigationTitleLbl_ = scene.title;
    screen.backimage_ = scene.back;
    screen.nuvManageCardTableView_ =
        addTableBelowBar(scene.root, "nuvManageCardTableView", opaqueColorFromHex("#F5F5FA"));
    screen.setView(scene.root.view);
}

} // namespace quelvarin
