#pragma once

#include "Quelvarin/card/CardFlowFixture.h"
#include "Quelvarin/controls/CustomHeaderView.h"
#include "Quelvarin/controls/Nuv_SetLimitTableViewCell.h"
#include "Quelvarin/controls/TransactionLimitViewController.h"
#include "Quelvarin/views/GenericAlertView.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "Quelvarin/views/OptionalButtonCell.h"
#include "foundation/Text.h"
#include "ui/controllers/AlertController.h"
#include "ui/lists/CollectionView.h"
#include "ui/lists/TableView.h"
#include "ui/resources/Storyboard.h"
#include "ui/view/Label.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The limits screen reached as a cardholder reaches it: the card flow against the local card
// service, then the card screen's limits tile.

namespace limitstest {

// Virtual, so that a test may reach both control screens with one card flow.
class TransactionLimitFlowTest : public virtual cardtest::CardFlowTest {
protected:
    /// The card flow, then the limits tile; the limits screen on top, or null.
    std::shared_ptr<quelvarin::TransactionLimitViewController> openLimits(std::string_view scenario = "") {
        startService(scenario);
        return presentCard() ? openFromCard() : nullptr;
    }
    /// The limits tile of the card screen on top; the limits screen then on top, or null.
    std::shared_ptr<quelvarin::TransactionLimitViewController> openFromCard() {
        const auto card = app.presentedScreen<quelvarin::NuvCDViewController>();
        if (!card || !events.tap(card->nuv_transaction_limit_view())) {
            return nullptr;
        }
        settle();
        screen = app.presentedScreen<quelvarin::TransactionLimitViewController>();
        return screen;
    }

    /// The limits screen made as the card screen makes it: the title, configured sections and tenant
    /// channels the card screen handed the screen its tile opened, and its preferences, each as
    /// `change` leaves them (no preferences: the card screen could not read them); pushed over the
    /// card screen, or null.
    std::shared_ptr<quelvarin::TransactionLimitViewController>
    remakeLimits(const std::function<void(quelvarin::TransactionLimitViewController&)>& change) {
        const auto handed = openLimits();
        if (!handed || !events.tap(handed->backimage())) {
            return nullptr;
        }
        settle();
        const auto card = app.presentedScreen<quelvarin::NuvCDViewController>();
        const auto navigation = card ? card->navigationController() : nullptr;
        const auto board = quelvarin::nuvCDStoryboard();
        auto remade = board ? board->instantiateViewController<quelvarin::TransactionLimitViewController>(
                                  quelvarin::TransactionLimitViewController::storyboardIdentifier)
                            : nullptr;
        if (!navigation || !remade) {
            return nullptr;
        }
        remade->navTitle = handed->navTitle;
        remade->cardLimitSectionData = handed->cardLimitSectionData;
        remade->limitSettingsArray = handed->limitSettingsArray;
        remade->fetchPreferrenceDict = handed->fetchPreferrenceDict;
        change(*remade);
        navigation->pushViewController(remade, true);
        settle();
        screen = app.presentedScreen<quelvarin::TransactionLimitViewController>();
        return screen == remade ? screen : nullptr;
    }

    std::shared_ptr<ui::TableView> table() const { return screen->nuvTransactionLimitTableView(); }
    std::shared_ptr<quelvarin::CustomHeaderView> header(int section) const {
        return std::dynamic_pointer_cast<quelvarin::CustomHeaderView>(table()->headerView(section));
    }
    std::shared_ptr<quelvarin::Nuv_SetLimitTableViewCell> row(int section) const {
        return std::dynamic_pointer_cast<quelvarin::Nuv_SetLimitTableViewCell>(
            table()->cellForRow({section, 0}));
    }
    /// The section of `channel` ("ATM"), as the screen shows it.
    int sectionOf(const std::string& channel) const {
        const auto& sections = screen->limitSections;
        const auto found = std::ranges::find_if(
            sections, [&](const auto& section) { return quelvarin::rawValue(section.key) == channel; });
        return found == sections.end() ? -1 : static_cast<int>(found - sections.begin());
    }

    /// Taps the header of `section` (scrolling it into view first).
    bool tapHeader(int section) {
        table()->scrollRectToVisible(table()->rectForHeaderInSection(section), false);
        env.layout();
        const auto shown = header(section);
        if (!shown || !events.tap(shown->expandBtn)) {
            return false;
        }
        env.layout();
        return true;
    }
    /// Brings the row of `section` into view.
    void revealRow(int section) {
        table()->scrollRectToVisible(table()->rectForRow({section, 0}), false);
        env.layout();
    }
    std::shared_ptr<ui::TextField> amountField(int section) const {
        const auto cell = row(section);
        const auto field = cell ? cell->amountTextField.lock() : nullptr;
        return field ? field->textField() : nullptr;
    }
    /// Erases what the field holds, as a cardholder would.
    bool eraseAmount(int section) {
        const auto field = amountField(section);
        const auto erase = field ? static_cast<int>(foundation::graphemeCount(field->text())) : 0;
        return field && (erase == 0 || events.backspace(field, erase));
    }
    /// Erases the field, types `digits` and ends editing.
    bool typeAmount(int section, std::string_view digits) {
        return eraseAmount(section) && events.typeText(amountField(section), digits) &&
               events.endEditing(amountField(section));
    }
    /// Opens the section of `section` and its entry form, each brought into view.
    bool openForm(int section) {
        if (!tapHeader(section)) {
            return false;
        }
        revealRow(section);
        if (!tapEdit(section)) {
            return false;
        }
        revealRow(section);
        return true;
    }
    bool tapQuickAmount(int section, int index) {
        const auto cell = row(section);
        const auto options = cell ? cell->optionView.lock() : nullptr;
        const auto chips = options ? options->optionCollectionView.lock() : nullptr;
        env.runUntilIdle();
        env.layout();
        return chips && events.selectItem(chips, {0, index});
    }
    /// The titles of the quick amounts the row of `section` offers.
    std::vector<std::string> quickAmountTitles(int section) {
        const auto cell = row(section);
        const auto options = cell ? cell->optionView.lock() : nullptr;
        const auto chips = options ? options->optionCollectionView.lock() : nullptr;
        std::vector<std::string> titles;
        env.runUntilIdle();
        env.layout();
        for (int item = 0; chips && item < chips->numberOfItemsInSection(0); ++item) {
            const auto chip =
                std::dynamic_pointer_cast<quelvarin::OptionalButtonCell>(chips->cellForItem({0, item}));
            const auto button = chip ? chip->optionBtn.lock() : nullptr;
            titles.push_back(button ? button->currentTitle().value_or("") : "<not shown>");
        }
        return titles;
    }
    bool tapSave(int section) {
        const auto cell = row(section);
        return cell && events.tap(cell->saveButton.lock());
    }
    /// Saves the open row of `section`, accepts the success alert and leaves the row on screen.
    void saveAndContinue(int section) {
        ASSERT_TRUE(tapSave(section));
        settle();
        ASSERT_TRUE(screen->genericAlertView) << "no success alert";
        EXPECT_EQ(screen->genericAlertView->contentLbl.lock()->text(), "Daily Limit set Successfully");
        EXPECT_TRUE(screen->genericAlertView->cancelBtn.lock()->isHidden());
        ASSERT_TRUE(tapContinue());
        EXPECT_FALSE(screen->genericAlertView);
        env.layout();
        revealRow(section);
    }
    bool tapEdit(int section) {
        const auto cell = row(section);
        return cell && events.tap(cell->editButton.lock());
    }
    /// The generic alert's proceed button.
    bool tapContinue() {
        const auto alert = screen->genericAlertView;
        return alert && events.tap(alert->proceedBtn.lock());
    }
    std::string shownLimit(int section) const {
        const auto cell = row(section);
        const auto label = cell ? cell->amountLabel.lock() : nullptr;
        return label ? label->text().value_or("") : "";
    }

    /// The daily limit the card service holds for `channel`.
    std::string serviceLimit(const std::string& channel) const {
        for (const auto& limit : service->state().limits) {
            if (limit.txnType == channel) {
                return limit.dailyLimitValue;
            }
        }
        return "";
    }
    /// The "limitConfig" of every limit request the service received, in order.
    std::vector<foundation::Json> sentLimits() const {
        std::vector<foundation::Json> limits;
        for (const auto& entry : service->requestLog().entries("setPreferences")) {
            limits.push_back(entry.request.value("limitConfig", foundation::Json()));
        }
        return limits;
    }

    std::shared_ptr<quelvarin::TransactionLimitViewController> screen;
};

} // namespace limitstest
