/*
 * Wakes the manage-card cell from its nib inside the host view, using the localised strings the
 * fixture supplies. The tests check which sections the NuvCD configuration settings produce, how a
 * header tap toggles a section, and that rows put into sections pass what their cells report
 * through the cell's callbacks. showManageCardCell must run before inner or header are used. A
 * test that shows the cell again removes it from its superview first.
 */
#include "CardCellsFixture.h"
#include "Quelvarin/controls/CustomHeaderView.h"
#include "Quelvarin/controls/Nuv_BlockCardTableViewCell.h"
#include "Quelvarin/controls/Nuv_CardSettingsTableViewCell.h"
#include "Quelvarin/controls/Nuv_SetPinTableViewCell.h"
#include "Quelvarin/controls/nuv_ManageCardCollectionViewCell.h"
#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "ui/controls/Button.h"
#include "ui/controls/Switch.h"
#include "ui/text/TextField.h"
#include "ui/view/ImageView.h"

#include <cmath>
#include <numbers>

namespace {

using cardcellstest::CardCellsTest;
using quelvarin::AlertMessage;
using quelvarin::CardSectionType;
using quelvarin::nuv_ManageCardCollectionViewCell;

class nuv_ManageCardCollectionViewCellTest : public CardCellsTest {
protected:
    nuv_ManageCardCollectionViewCellTest()
        : CardCellsTest("\"Set Pin\" = \"Set PIN\";\n\"ATM Transactions\" = \"Cash withdrawals\";") {}

    // The cell as a collection would show it, woken from its nib with the host's current settings.
    void showManageCardCell() {
        cell = quelvarin::firstFrameworkNibObject<nuv_ManageCardCollectionViewCell>(
            nuv_ManageCardCollectionViewCell::nibName);
        ASSERT_TRUE(cell);
        cell->setFrame({0, 64, 375, 603});
        host->view()->addSubview(cell);
        env.layout();
    }

    std::shared_ptr<ui::TableView> inner() const { return cell->tableView.lock(); }
    std::shared_ptr<quelvarin::CustomHeaderView> header(int section) const {
        return std::dynamic_pointer_cast<quelvarin::CustomHeaderView>(inner()->headerView(section));
    }
    // Taps the header's expand button and lays out, so the table reflects the new collapsed state.
    void tapHeader(int section) {
        ASSERT_TRUE(events.tap(header(section)->expandBtn));
        env.layout();
    }

    std::shared_ptr<nuv_ManageCardCollectionViewCell> cell;
};

// Also checks that every section comes from the nib collapsed and empty.
std::vector<std::string> manageCardSectionNames(const nuv_ManageCardCollectionViewCell& cell) {
    std::vector<std::string> names;
    for (const auto& section : cell.cardSection) {
        EXPECT_TRUE(section.collapsed);
        EXPECT_TRUE(section.items.empty());
        names.push_back(section.name);
    }
    return names;
}

TEST_F(nuv_ManageCardCollectionViewCellTest, TheHostsSettingsChooseTheSectionsInAFixedOrder) {
    showManageCardCell();
    EXPECT_EQ(manageCardSectionNames(*cell),
              (std::vector<std::string>{"Set Pin", "Block Card", "Card Settings"}));
    EXPECT_EQ(cell->cardSection[1].key, CardSectionType::blockCard);
    EXPECT_EQ(header(0)->titleLabel.lock()->text(), "Set PIN") << "titles are localised";
    EXPECT_EQ(header(2)->iconImageView.lock()->image(), quelvarin::frameworkImage("settings"));
    EXPECT_EQ(inner()->numberOfRowsInSection(0), 0);
    cell->removeFromSuperview();

    // The two endpoints are listed with preferences first, yet Set Pin still comes before Card
    // Settings, and Block Card is left out.
    quelvarin::NuvCD::shared()->configurationSettings() =
        std::vector<std::string>{"setPreferencesEndPointUrl", "setPinEndPointUrl"};
    showManageCardCell();
    EXPECT_EQ(manageCardSectionNames(*cell), (std::vector<std::string>{"Set Pin", "Card Settings"}));
    cell->removeFromSuperview();

    // With no settings at all the cell has no sections.
    quelvarin::NuvCD::shared()->configurationSettings().reset();
    showManageCardCell();
    EXPECT_TRUE(cell->cardSection.empty());
}

TEST_F(nuv_ManageCardCollectionViewCellTest, TappingAHeaderTurnsItsArrowAndShowsNoRows) {
    showManageCardCell();
    std::vector<ui::TableView::Update> updates;
    inner()->onUpdate = [&](const ui::TableView::Update& update) { updates.push_back(update); };
    EXPECT_NEAR(header(1)->arrowImageView.lock()->transform().angle(), 0, 1e-9);
    tapHeader(1);
    EXPECT_FALSE(cell->cardSection[1].collapsed);
    // Collapsed, the arrow has angle 0. Expanded it turns by π, and abs accepts either direction
    // of turn.
    EXPECT_NEAR(std::abs(header(1)->arrowImageView.lock()->transform().angle()), std::numbers::pi, 1e-9);
    EXPECT_EQ(inner()->numberOfRowsInSection(1), 0) << "the sections hold no items";
    ASSERT_FALSE(updates.empty());
    // The last table update names only the tapped section.
    EXPECT_EQ(updates.back().sections, std::vector<int>{1});
    tapHeader(1);
    EXPECT_TRUE(cell->cardSection[1].collapsed);

    const auto stale = foundation::make<ui::Button>();
    // Tag 7 lies past the three sections.
    stale->setTag(7);
    cell->expandCollapse(*stale);
    EXPECT_EQ(cell->cardSection.size(), 3U) << "a tag past the sections does nothing";
}

TEST_F(nuv_ManageCardCollectionViewCellTest, RowsGivenToTheSectionsPassWhatTheirCellsReport) {
    showManageCardCell();
    std::vector<std::string> heard;
    cell->onClickSetPinAction = [&](AlertMessage kind, const std::string& dob, const std::string& pin) {
        heard.push_back(std::string(kind == AlertMessage::PIN ? "PIN " : "? ") + dob + " " + pin);
    };
    cell->textValidation = [&](const std::string& message) { heard.push_back(message); };
    cell->onDisplayDatePicker = [&](bool flag) { heard.push_back(flag ? "picker" : "no picker"); };
    cell->onClickCardBlock = [&](AlertMessage kind) {
        heard.push_back(kind == AlertMessage::BLOCKTEMPORARY ? "block temporarily" : "other block");
    };
    quelvarin::NuvCardResponseModel card;
    // A LOCKED card status is what sets the block cell's temporary switch below.
    card.result.emplace();
    card.result->status = "LOCKED";
    cell->cardResultDict = card;
    quelvarin::NuvFetchPreferrenceResponseModel preferences;
    preferences.result.emplace();
    preferences.result->atm = true;
    preferences.result->pos = false;
    cell->fetchPreferrenceDict = preferences;
    quelvarin::CardItemListModelResponse atm, pos, unknown;
    atm.item_key = "atm";
    pos.item_key = "POS";
    unknown.item_key = "wallet";
    cell->cardSection[0].items.resize(1);
    cell->cardSection[1].items.resize(1);
    // Three setting rows: "atm" in lower case, "POS", and the unknown key "wallet".
    cell->cardSection[2].items = {atm, pos, unknown};

    tapHeader(0);
    const auto form =
        std::dynamic_pointer_cast<quelvarin::Nuv_SetPinTableViewCell>(inner()->cellForRow({0, 0}));
    ASSERT_TRUE(form);
    // The taps record, in order: "picker" for the date field, the validation message for Set with
    // no date, then the PIN callback carrying the date and the PIN.
    ASSERT_TRUE(events.tap(form->dobTextField.lock()));
    ASSERT_TRUE(events.tap(form->setButton.lock()));
    form->dobTextField.lock()->setText("01/01/1990");
    ASSERT_TRUE(events.typeText(form->enterPinTextField.lock(), "1234"));
    ASSERT_TRUE(events.typeText(form->confirmPinTextField.lock(), "1234"));
    ASSERT_TRUE(events.tap(form->setButton.lock()));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"picker", "Date of birth can't be empty", "PIN 01/01/1990 1234"}));

    // Closes section 0 before opening section 1, so the form cell is not still open.
    tapHeader(0);
    tapHeader(1);
    const auto block =
        std::dynamic_pointer_cast<quelvarin::Nuv_BlockCardTableViewCell>(inner()->cellForRow({1, 0}));
    ASSERT_TRUE(block);
    // The switch is checked only after half a second of simulated time.
    env.advance(0.5);
    EXPECT_TRUE(block->blockTempSwitch.lock()->isOn()) << "the card reply reaches the block-card cell";
    ASSERT_TRUE(events.toggle(block->blockPermanentSwitch.lock()));
    // Toggling the permanent switch reports a block kind other than BLOCKTEMPORARY.
    EXPECT_EQ(heard.back(), "other block");

    tapHeader(1);
    tapHeader(2);
    std::vector<std::pair<std::string, bool>> settings;
    for (int row = 0; row < 3; ++row) {
        const auto setting = std::dynamic_pointer_cast<quelvarin::Nuv_CardSettingsTableViewCell>(
            inner()->cellForRow({2, row}));
        ASSERT_TRUE(setting);
        settings.emplace_back(setting->titleLabel.lock()->text().value_or(""),
                              setting->enableSwitch.lock()->isOn());
        EXPECT_EQ(setting->enableSwitch.lock()->tag(), row);
    }
    // "atm" takes the localised title and is on. POS is off as fetched. The unknown "wallet" gets
    // an upper-cased title with the switch off. Each switch's tag is its row.
    EXPECT_EQ(settings,
              (std::vector<std::pair<std::string, bool>>{
                  {"Cash withdrawals", true}, {"POS Transactions", false}, {"WALLET Transactions", false}}));
}

} // namespace
