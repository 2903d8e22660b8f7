/*
 * Tests for the transaction-limit cell. The fixture wakes the cell from its nib, gives it its
 * sections, records each `onClickSetLimit` call in `saved`, and lays the cell out on the host
 * screen. A test opens a section by tapping its header's expand button, switches the row to its
 * entry form with the edit button, types into the amount field and taps save. It then checks the
 * headers, the row's state and the (amount, name) pairs handed over. `saveTypedIn` sets the shared
 * country code and currency symbol before it builds a fresh cell, so a loop over issuers removes
 * each cell before the next one is built.
 */
#include "CardCellsFixture.h"
#include "Ostrevalkine/controls/NuvButton.h"
#include "Ostrevalkine/controls/NuvInputField.h"
#include "Quelvarin/controls/CustomHeaderView.h"
#include "Quelvarin/controls/Nuv_SetLimitTableViewCell.h"
#include "Quelvarin/controls/nuv_TransactionLimitCollectionViewCell.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "testing/Presentation.h"
#include "ui/controllers/AlertController.h"
#include "ui/text/TextField.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <cmath>
#include <numbers>

namespace {

using cardcellstest::CardCellsTest;
using quelvarin::LimitSection;
using quelvarin::Nuv_SetLimitTableViewCell;
using quelvarin::nuv_TransactionLimitCollectionViewCell;

/// A section of the cell named `name`, its one row holding `amount`.
LimitSection limitCellSection(const std::string& name, std::string amount = "", bool collapsed = true);

class nuv_TransactionLimitCollectionViewCellTest : public CardCellsTest {
protected:
    // The strings-table line gives "ATM Transaction" a different localised text, so a test can
    // tell a localised header title from one left as it is.
    nuv_TransactionLimitCollectionViewCellTest()
        : CardCellsTest("\"ATM Transaction\" = \"Cash machines\";") {}

    // The cell woken from its nib, given `sections` as an owner would, on the host screen.
    void showLimitCell(std::vector<LimitSection> sections) {
        // A failed `ASSERT_TRUE` returns only from this helper, which is why callers that loop
        // wrap it in `ASSERT_NO_FATAL_FAILURE`.
        cell = quelvarin::firstFrameworkNibObject<nuv_TransactionLimitCollectionViewCell>(
            nuv_TransactionLimitCollectionViewCell::nibName);
        ASSERT_TRUE(cell);
        // The sections are set before `reloadData` below, because the inner table builds its
        // headers and rows from them.
        cell->limitSection = std::move(sections);
        // The callback records the amount first and the section name second, the order in which
        // the tests compare `saved`.
        cell->onClickSetLimit = [this](const std::string& amount, const std::string& name) {
            saved.emplace_back(amount, name);
        };
        cell->setFrame({0, 64, 375, 603});
        host->view()->addSubview(cell);
        // Reloading and laying out here means headers and rows exist before any test asks the
        // inner table for them.
        cell->tableView.lock()->reloadData();
        env.layout();
    }

    std::shared_ptr<ui::TableView> inner() const { return cell->tableView.lock(); }
    // Each section holds a single item, so row 0 of a section is its only row.
    std::shared_ptr<Nuv_SetLimitTableViewCell> row(int section) const {
        return std::dynamic_pointer_cast<Nuv_SetLimitTableViewCell>(inner()->cellForRow({section, 0}));
    }
    // Tapping the expand button toggles the section, so calling this again on an open section
    // closes it.
    void openSection(int section) {
        const auto header =
            std::dynamic_pointer_cast<quelvarin::CustomHeaderView>(inner()->headerView(section));
        ASSERT_TRUE(header);
        ASSERT_TRUE(events.tap(header->expandBtn));
        env.layout();
    }

    /// For an issuer of `country` and `currency`: a fresh cell's ATM row in its form, holding `typed`,
    /// saved.
    void saveTypedIn(const char* country, const char* currency, const char* typed) {
        // The country and currency are set before the cell is built, so the new cell's row reads
        // and formats the amount with them.
        quelvarin::countryCode() = country;
        quelvarin::currencySymbol() = currency;
        // Clearing `saved` lets each issuer's check see only the save it made itself.
        saved.clear();
        showLimitCell({limitCellSection("atm", "5000")});
        openSection(0);
        ASSERT_TRUE(events.tap(row(0)->editButton.lock()));
        env.layout();
        row(0)->amountTextField.lock()->textField()->setText(typed);
        ASSERT_TRUE(events.tap(row(0)->saveButton.lock()));
    }

    std::shared_ptr<nuv_TransactionLimitCollectionViewCell> cell;
    std::vector<std::pair<std::string, std::string>> saved;
};

// The section type is `none`, and `collapsed` defaults to true, so every header starts closed with
// no rows.
LimitSection limitCellSection(const std::string& name, std::string amount, bool collapsed) {
    return {name,
            "",
            quelvarin::CardSectionType::none,
            collapsed,
            {quelvarin::item{std::move(amount), false, true, {}, false}}};
}

TEST_F(nuv_TransactionLimitCollectionViewCellTest, HeadersAreBuiltFromTheSectionNames) {
    showLimitCell({limitCellSection("atm"), limitCellSection("Pos")});
    const auto atm = std::dynamic_pointer_cast<quelvarin::CustomHeaderView>(inner()->headerView(0));
    const auto pos = std::dynamic_pointer_cast<quelvarin::CustomHeaderView>(inner()->headerView(1));
    ASSERT_TRUE(atm && pos);
    // "atm" is upper-cased to "ATM", and "ATM Transaction" is then localised to "Cash machines".
    // "Pos" becomes "POS Transaction", which has no table entry and stays as it is.
    EXPECT_EQ(atm->titleLabel.lock()->text(), "Cash machines") << "the upper-cased name, localised";
    EXPECT_EQ(pos->titleLabel.lock()->text(), "POS Transaction");
    EXPECT_EQ(pos->iconImageView.lock()->image(), quelvarin::frameworkImage("pos"));
    EXPECT_NEAR(atm->arrowImageView.lock()->transform().angle(), 0, 1e-9);
    EXPECT_EQ(inner()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(inner()->rectForFooterInSection(0).height(), 8);
}

TEST_F(nuv_TransactionLimitCollectionViewCellTest, OpeningASectionShowsItsRowInDisplayStateInRupees) {
    showLimitCell({limitCellSection("ATM"), limitCellSection("POS", "25000")});
    openSection(0);
    ASSERT_TRUE(row(0));
    // Opening a section sets the item's `editFlag`. With no amount, the row shows "00.00" after
    // the currency sign.
    EXPECT_TRUE(cell->limitSection[0].items[0].editFlag) << "even without an amount";
    EXPECT_EQ(row(0)->amountLabel.lock()->text(), "\u20B9 00.00");
    EXPECT_FALSE(row(0)->editView.lock()->isHidden());
    EXPECT_TRUE(row(0)->saveView.lock()->isHidden());
    const auto header = std::dynamic_pointer_cast<quelvarin::CustomHeaderView>(inner()->headerView(0));
    EXPECT_NEAR(std::abs(header->arrowImageView.lock()->transform().angle()), std::numbers::pi, 1e-9);

    openSection(1);
    // The label puts a blank between the sign and the amount, and the field's value does not.
    EXPECT_EQ(row(1)->amountLabel.lock()->text(), "\u20B9 25000");
    EXPECT_EQ(row(1)->amountTextField.lock()->NuvgetTextFieldValue(), "\u20B925000");

    openSection(0);
    EXPECT_FALSE(cell->limitSection[0].items[0].editFlag) << "closing puts the row back into entry state";
}

TEST_F(nuv_TransactionLimitCollectionViewCellTest, EditSwitchesTheRowAndSaveHandsOverTheCleanedAmount) {
    showLimitCell({limitCellSection("atm", "5000")});
    openSection(0);
    // The row's height in display state is kept, to compare with its height once the entry form is
    // shown.
    const double displayHeight = inner()->rectForRow({0, 0}).height();
    ASSERT_TRUE(events.tap(row(0)->editButton.lock()));
    env.layout();
    EXPECT_FALSE(cell->limitSection[0].items[0].editFlag);
    EXPECT_FALSE(row(0)->saveView.lock()->isHidden());
    EXPECT_GT(inner()->rectForRow({0, 0}).height(), displayHeight) << "the row grows to hold the entry form";

    const auto field = row(0)->amountTextField.lock()->textField();
    field->setText(" \u20B91,50,000 ");
    ASSERT_TRUE(events.tap(row(0)->saveButton.lock()));
    field->setText("");
    ASSERT_TRUE(events.tap(row(0)->saveButton.lock()));
    EXPECT_EQ(saved, (std::vector<std::pair<std::string, std::string>>{{"150000", "ATM"}, {"", "ATM"}}))
        << "an empty amount is passed on unchanged";
}

// In a country whose amounts group with "." and write their fraction after "," (DE), or group with
// blanks (SE), the amount the row shows is handed over as the plain number it stands for.
TEST_F(nuv_TransactionLimitCollectionViewCellTest, SaveHandsOverTheRowsAmountPlainInTheIssuersCountry) {
    struct Issuer {
        const char* country;
        const char* currency;
        const char* typed;
        const char* handedOver;
    };
    // "€ 5.000" gives 5000, because in DE "." groups. "2.500,75" gives 2500.75, because "," marks
    // the fraction. SE groups with a non-breaking space, and IN groups the last three digits, then
    // pairs.
    for (const auto& issuer :
         {Issuer{"DE", "€", "€ 5.000", "5000"}, Issuer{"DE", "€", "2.500,75", "2500.75"},
          Issuer{"SE", "kr", "kr 12\u00A0000", "12000"}, Issuer{"IN", "₹", "₹ 1,50,000", "150000"}}) {
        SCOPED_TRACE(std::string(issuer.country) + " " + issuer.typed);
        ASSERT_NO_FATAL_FAILURE(saveTypedIn(issuer.country, issuer.currency, issuer.typed));
        EXPECT_EQ(saved, (std::vector<std::pair<std::string, std::string>>{{issuer.handedOver, "ATM"}}));
        // Removing the cell leaves only the next issuer's fresh cell on the host view.
        cell->removeFromSuperview();
    }
}

// A text not in the issuer's country's form is handed over as no amount at all: "2500,5" in IN is
// not 25005, "2500.5" in DE not 25005. The cardholder is told the form to use.
TEST_F(nuv_TransactionLimitCollectionViewCellTest, SaveHandsOverNothingForATextNotInTheIssuersForm) {
    struct Issuer {
        const char* country;
        const char* currency;
        const char* typed;
        const char* told;
    };
    // Each typed text is outside its country's form: "2500,5" and "25,00" for IN, and "2500.5" for
    // DE. The alert title shows the form to use instead.
    for (const auto& issuer : {Issuer{"IN", "₹", "\u20B92500,5", "Enter the amount as 2,500.5"},
                               Issuer{"IN", "₹", "₹ 25,00", "Enter the amount as 2,500.5"},
                               Issuer{"DE", "€", "€ 2500.5", "Enter the amount as 2.500,5"}}) {
        SCOPED_TRACE(std::string(issuer.country) + " " + issuer.typed);
        ASSERT_NO_FATAL_FAILURE(saveTypedIn(issuer.country, issuer.currency, issuer.typed));
        // Running until idle lets the alert be presented before it is looked for.
        env.runUntilIdle();
        EXPECT_TRUE(saved.empty());
        const auto alert = ui::testing::currentAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), issuer.told);
        // Three seconds pass before the cell is removed, giving this alert time to go before the
        // next issuer's check looks for its own alert.
        env.advance(3);
        env.runUntilIdle();
        cell->removeFromSuperview();
    }
}

} // namespace
