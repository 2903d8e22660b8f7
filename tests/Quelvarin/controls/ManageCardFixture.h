#pragma once

#include "Ostrevalkine/controls/NuvButton.h"
#include "Ostrevalkine/controls/NuvDatePicker.h"
#include "Ostrevalkine/controls/NuvDatePickerToolbar.h"
#include "Ostrevalkine/controls/NuvInputField.h"
#include "Quelvarin/card/CardFlowFixture.h"
#include "Quelvarin/controls/CustomHeaderView.h"
#include "Quelvarin/controls/ManageCardButtonTableCell.h"
#include "Quelvarin/controls/ManageCardInputFieldTableCell.h"
#include "Quelvarin/controls/ManageCardToggleTableCell.h"
#include "Quelvarin/controls/ManageCardViewController.h"
#include "Quelvarin/controls/OTPStyleInputFieldTableViewCell.h"
#include "Quelvarin/models/CardTiles.h"
#include "Quelvarin/models/InitialMasterConfig.h"
#include "Quelvarin/views/GenericAlertView.h"
#include "ui/controls/Button.h"
#include "ui/controls/Switch.h"
#include "ui/lists/TableView.h"
#include "ui/view/Label.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The manage-card screen as the cardholder reaches it: the card flow against the local card
// service, then the card screen's manage-card tile.

namespace managecardtest {

/// The cardholder's date of birth at the local card service, and days as the picker gives them.
inline constexpr const char* hostDateOfBirth = "15081990";
inline const foundation::Date birthday(650721600); // 15 August 1990, noon UTC
inline const foundation::Date dayAfterBirthday(650808000);

/// The rows of the set-PIN section.
inline constexpr int dateOfBirthRow = 0;
inline constexpr int pinRow = 1;
inline constexpr int confirmationRow = 2;
inline constexpr int setPinButtonRow = 3;

/// The form's sections in the shipped configuration's order.
inline constexpr int setPinSection = 0;
inline constexpr int blockSection = 1;
inline constexpr int settingsSection = 2;

/// The card-settings rows in the shipped configuration's order, by their service key.
inline const std::vector<std::string> settingsChannels{"atm",           "pos", "ecom", "contactless",
                                                       "international", "dcc", "nfc"};

/// What a switch row shows: the words beside its switch ("" when none show), the switch's position
/// and whether the cardholder can flip it.
struct ShownRow {
    std::string words;
    bool on = false;
    bool usable = false;
    bool operator==(const ShownRow&) const = default;
};

inline void PrintTo(const ShownRow& row, std::ostream* out) {
    *out << "{\"" << row.words << "\", " << (row.on ? "on" : "off") << ", "
         << (row.usable ? "usable" : "not usable") << "}";
}

/// A row whose state is not known: the words, and a switch that is off and can be flipped.
inline const ShownRow notKnownRow{"Not known", false, true};

// Virtual, so that a test may reach both control screens with one card flow.
class ManageCardTest : public virtual cardtest::CardFlowTest {
protected:
    /// Starts the service in `scenario`, shows the card and taps its manage-card tile; the screen
    /// pushed, or null.
    std::shared_ptr<quelvarin::ManageCardViewController> openManageCard(std::string_view scenario = "") {
        startService(scenario);
        const auto card = presentCard();
        if (!card || !events.tap(card->nuv_control_card_view())) {
            return nullptr;
        }
        settle();
        screen = app.presentedScreen<quelvarin::ManageCardViewController>();
        return screen;
    }

    /// Starts the service in `scenario`, shows the card, then pushes Manage Card over it as the card
    /// screen hands it over while it holds neither card details nor preferences: the tile's
    /// configuration and the tenant's channels alone. The screen pushed, or null.
    std::shared_ptr<quelvarin::ManageCardViewController>
    openManageCardHandedNothing(std::string_view scenario = "") {
        startService(scenario);
        const auto card = presentCard();
        const auto navigation = app.presentedNavigation();
        const auto configuration = quelvarin::InitialMasterConfig::shared().loadInitialMasterConfig();
        if (!card || !navigation || !configuration || !configuration->cardManagementConfig ||
            !configuration->cardManagementConfig->cardPreferences) {
            return nullptr;
        }
        auto tiles = quelvarin::cardTiles(*configuration->cardManagementConfig->cardPreferences);
        if (tiles.size() < 2) {
            return nullptr;
        }
        auto& manageTile = tiles[1];
        quelvarin::sortSectionsAndItems(manageTile);
        screen = card->storyboard()->instantiateViewController<quelvarin::ManageCardViewController>(
            quelvarin::ManageCardViewController::storyboardIdentifier);
        if (!screen) {
            return nullptr;
        }
        screen->navTitle = manageTile.header.value_or("");
        screen->cardSectionListData =
            manageTile.sectionList.value_or(std::vector<quelvarin::CardSectionListModelResponse>{});
        screen->cardSettingsArray = service->state().preferenceConfig;
        navigation->pushViewController(screen, true);
        settle();
        return app.presentedScreen<quelvarin::ManageCardViewController>();
    }

    std::shared_ptr<ui::TableView> table() const { return screen->nuvManageCardTableView(); }

    /// Taps the header of `section`, as the cardholder opens or closes it.
    bool tapHeader(int section) {
        const auto header =
            std::dynamic_pointer_cast<quelvarin::CustomHeaderView>(table()->headerView(section));
        if (!header || !events.tap(header->expandBtn)) {
            return false;
        }
        settle();
        return true;
    }

    template <class Cell>
    std::shared_ptr<Cell> cellAt(int section, int row) const {
        return std::dynamic_pointer_cast<Cell>(table()->cellForRow({section, row}));
    }

    std::shared_ptr<ui::Switch> switchAt(int section, int row) const {
        const auto cell = cellAt<quelvarin::ManageCardToggleTableCell>(section, row);
        return cell ? cell->enableSwitch.lock() : nullptr;
    }

    /// Scrolls a row into view and waits for its switch to take the item's state.
    void scrollTo(int section, int row) {
        table()->scrollToRow({section, row}, ui::TableView::ScrollPosition::middle, false);
        env.layout();
        env.advance(0.35);
    }

    /// What the switch row shows, scrolled into view first.
    ShownRow shownRow(int section, int row) {
        scrollTo(section, row);
        const auto cell = cellAt<quelvarin::ManageCardToggleTableCell>(section, row);
        const auto control = cell ? cell->enableSwitch.lock() : nullptr;
        const auto state = cell ? cell->stateLabel.lock() : nullptr;
        if (!control || !state) {
            return {"no row", false, false};
        }
        return {state->isHidden() ? "" : cardtest::textOf(state), control->isOn(),
                !control->isHidden() && control->isEnabled() && control->isUserInteractionEnabled()};
    }

    /// Flips the switch of a row (scrolled into view first), then lets the action run.
    bool flip(int section, int row) {
        scrollTo(section, row);
        const auto control = switchAt(section, row);
        if (!control || !events.toggle(control)) {
            return false;
        }
        settle();
        return true;
    }

    /// Taps the generic alert's proceed (true) or cancel (false) button, then lets what follows run
    /// unless told not to.
    bool answerAlert(bool proceed, bool thenSettle = true) {
        const auto alert = screen->genericAlertView();
        const auto button = alert ? (proceed ? alert->proceedBtn.lock() : alert->cancelBtn.lock()) : nullptr;
        if (!button || !events.tap(button)) {
            return false;
        }
        if (thenSettle) {
            settle();
        }
        return true;
    }

    /// Runs until the service has answered `count` requests of `operation` and the replies are handled,
    /// without letting virtual time pass.
    bool awaitReplies(const std::string& operation, std::size_t count) {
        const bool answered = env.runUntil(
            [&] {
                const auto entries = service->requestLog().entries(operation);
                return entries.size() >= count && entries.back().status != 0 && transport->pending() == 0;
            },
            5);
        env.runUntilIdle();
        return answered;
    }

    /// Flips the temporary block, proceeds in its alert, passes the device owner and waits for the
    /// service's answer to "block" to be handled, without letting virtual time pass.
    bool requestTemporaryBlock() {
        if (!tapHeader(blockSection) || !flip(blockSection, 0)) {
            return false;
        }
        env.authenticator().queue(cardtest::Outcome::succeeded());
        return answerAlert(true, false) && awaitReplies("block", 1);
    }

    /// The text of the generic alert on screen, "" without one.
    std::string alertText() const {
        const auto alert = screen->genericAlertView();
        return alert ? cardtest::textOf(alert->contentLbl.lock()) : "";
    }

    /// Types the newest code the service sent into the pop-up and taps its proceed button.
    bool enterSentCode() {
        const auto outstanding = service->state().outstandingOtps;
        const auto popup = screen->otpView();
        const auto field = popup ? popup->otpView.lock() : nullptr;
        if (outstanding.empty() || !field || !typeCode(*field, outstanding.back()) ||
            !events.tap(popup->verifyBtn.lock())) {
            return false;
        }
        settle();
        return true;
    }

    /// Picks `day` for the date of birth through the row's calendar.
    bool pickDateOfBirth(foundation::Date day) {
        const auto cell = cellAt<quelvarin::ManageCardInputFieldTableCell>(setPinSection, dateOfBirthRow);
        const auto field = cell ? cell->inputField.lock() : nullptr;
        const auto& picker = ostrevalkine::NuvDatePicker::shared();
        // The date row at the top, wherever an earlier step left the list.
        if (!field || !events.scroll(table(), {0, 0})) {
            return false;
        }
        env.layout();
        if (!events.tap(field->fieldTypeImageView())) {
            return false;
        }
        env.layout();
        if (!events.pickDate(picker->date_Picker(), day) ||
            !events.tap(picker->tool_Bar()->itemViews().at(2))) {
            return false;
        }
        env.runUntilIdle();
        return true;
    }

    /// Types `digits` into the four boxes of a PIN row, from its first box.
    bool typePin(int row, std::string_view digits) {
        const auto cell = cellAt<quelvarin::OTPStyleInputFieldTableViewCell>(setPinSection, row);
        const auto field = cell ? cell->otpStyleInputView.lock() : nullptr;
        if (!field || !events.tap(field->box(0)) || !typeCode(*field, digits)) {
            return false;
        }
        env.runUntilIdle();
        return true;
    }

    /// Fills the open set-PIN form with the cardholder's date of birth and `pin` twice, then taps its
    /// button and lets what follows run.
    bool submitSetPin(std::string_view pin) {
        if (!pickDateOfBirth(birthday) || !typePin(pinRow, pin) || !typePin(confirmationRow, pin) ||
            !events.tap(setPinButton())) {
            return false;
        }
        settle();
        return true;
    }

    /// The set-PIN button.
    std::shared_ptr<ostrevalkine::NuvButton> setPinButton() const {
        const auto cell = cellAt<quelvarin::ManageCardButtonTableCell>(setPinSection, setPinButtonRow);
        return cell ? cell->customButton.lock() : nullptr;
    }

    /// The set-PIN items as the form holds them.
    const quelvarin::CardItemListModelResponse& setPinItem(int row) const {
        return screen->cardSections().at(setPinSection).items.at(static_cast<std::size_t>(row));
    }

    /// Flips a channel, passes the device owner and reads the success alert.
    bool confirmFlip(int row) {
        env.authenticator().queue(cardtest::Outcome::succeeded());
        return flip(settingsSection, row) && answerAlert(true);
    }

    /// Every switch against the issuer's state, the section opened first when it is closed.
    void expectSwitchesFollowTheIssuer() {
        if (screen->cardSections()[settingsSection].collapsed) {
            ASSERT_TRUE(tapHeader(settingsSection));
        }
        for (int row = 0; row < static_cast<int>(settingsChannels.size()); ++row) {
            scrollTo(settingsSection, row);
            const auto control = switchAt(settingsSection, row);
            ASSERT_TRUE(control) << settingsChannels[row];
            EXPECT_EQ(control->isOn(), channelOn(settingsChannels[row])) << settingsChannels[row];
        }
    }

    /// The card service's switch of a channel (lower-case key).
    bool channelOn(const std::string& key) const {
        const auto channels = service->state().channels;
        const auto found = std::ranges::find(channels, key, &std::pair<std::string, bool>::first);
        return found != channels.end() && found->second;
    }

    std::shared_ptr<quelvarin::ManageCardViewController> screen;
};

} // namespace managecardtest
