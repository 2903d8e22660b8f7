/*
 * Remakes the limits screen with its fetched preferences removed. Every channel row then says "Not
 * known" and keeps "Edit Limit", and saving sends exactly one limit and shows the amount the
 * service confirmed. openWithoutPreferences gives remakeLimits a callback that clears the
 * preferences and can also change the configured sections first. The last test edits the
 * configured quick amounts, so that only the amounts that can be read are offered.
 */
#include "TransactionLimitFixture.h"

// The limits screen made by the card screen when it could read no preferences at all: no row knows
// its limit, so each says "Not known" and keeps its form behind "Edit Limit"; a save sends and the
// row then shows what the card service confirmed. The configured quick amounts are offered as
// configured, or not at all.

namespace unreadpreferences {

using foundation::Json;

class UnreadPreferencesTest : public limitstest::TransactionLimitFlowTest {
protected:
    /// The screen without preferences; `change` adjusts the configured sections.
    bool openWithoutPreferences(
        const std::function<void(std::vector<quelvarin::CardSectionListModelResponse>&)>& change = {}) {
        // Success means remakeLimits returned a screen.
        return remakeLimits([&](quelvarin::TransactionLimitViewController& remade) {
                   remade.fetchPreferrenceDict.reset();
                   if (change) {
                       change(remade.cardLimitSectionData);
                   }
               }) != nullptr;
    }
};

TEST_F(UnreadPreferencesTest, EveryRowSaysNotKnownAndItsFormSetsTheLimit) {
    ASSERT_TRUE(openWithoutPreferences());
    // Five sections show even without preferences, since the tenant's channel list alone decides
    // which sections appear.
    ASSERT_EQ(screen->limitSections.size(), 5u) << "the channels the tenant lists";
    for (int section = 0; section < static_cast<int>(screen->limitSections.size()); ++section) {
        ASSERT_TRUE(tapHeader(section)) << section;
        revealRow(section);
        const auto shown = row(section);
        ASSERT_TRUE(shown) << section;
        EXPECT_EQ(shownLimit(section), "Not known") << section;
        // Both the edit view and its button show, so a limit can be set from "Not known".
        EXPECT_FALSE(shown->editView.lock()->isHidden()) << section;
        EXPECT_FALSE(shown->editButton.lock()->isHidden()) << section;
        ASSERT_TRUE(tapHeader(section)) << section;
    }

    const int pos = sectionOf("POS");
    ASSERT_TRUE(openForm(pos));
    EXPECT_FALSE(row(pos)->saveView.lock()->isHidden()) << "the form";
    // The amount field starts empty because no limit was received that could fill it.
    EXPECT_EQ(amountField(pos)->text(), "") << "no amount that was not sent";
    EXPECT_FALSE(quickAmountTitles(pos).empty()) << "the quick amounts";
    ASSERT_TRUE(typeAmount(pos, "7500"));
    ASSERT_TRUE(tapSave(pos));
    settle();
    ASSERT_TRUE(tapContinue()) << "the success alert";
    // Only the POS limit is sent, not the other unknown channels.
    EXPECT_EQ(sentLimits(), std::vector<Json>{(Json{{"txnType", "POS"}, {"dailyLimitValue", "7500"}})});
    EXPECT_EQ(serviceLimit("POS"), "7500");
    env.layout();
    revealRow(pos);
    EXPECT_FALSE(row(pos)->editView.lock()->isHidden());
    EXPECT_EQ(shownLimit(pos), "₹ 7,500");
    const int atm = sectionOf("ATM");
    ASSERT_TRUE(tapHeader(atm));
    revealRow(atm);
    // The save teaches the screen only the POS limit, so ATM stays "Not known".
    EXPECT_EQ(shownLimit(atm), "Not known") << "the other channels are still not known";
}

// With isEditable off for every section, "Edit Limit" still shows beside "Not known". Once a limit
// is shown, the button hides as the configuration asks.
TEST_F(UnreadPreferencesTest, ARowTheConfigurationKeepsFromEditingStillReachesItsForm) {
    ASSERT_TRUE(openWithoutPreferences([](auto& sections) {
        for (auto& section : sections) {
            section.isEditable = false;
        }
    }));
    const int ecom = sectionOf("ECOM");
    ASSERT_TRUE(tapHeader(ecom));
    revealRow(ecom);
    EXPECT_EQ(shownLimit(ecom), "Not known");
    ASSERT_TRUE(tapEdit(ecom)) << "\"Edit Limit\" beside \"Not known\"";
    revealRow(ecom);
    EXPECT_FALSE(row(ecom)->saveView.lock()->isHidden());
    ASSERT_TRUE(typeAmount(ecom, "1500"));
    ASSERT_TRUE(tapSave(ecom));
    settle();
    ASSERT_TRUE(tapContinue());
    EXPECT_EQ(serviceLimit("ECOM"), "1500");
    env.layout();
    revealRow(ecom);
    EXPECT_EQ(shownLimit(ecom), "₹ 1,500");
    EXPECT_TRUE(row(ecom)->editButton.lock()->isHidden()) << "beside a limit shown, as configured";
}

TEST_F(UnreadPreferencesTest, QuickAmountsAreOfferedAsConfiguredOrNotAtAll) {
    ASSERT_TRUE(remakeLimits([](quelvarin::TransactionLimitViewController& remade) {
        for (auto& section : remade.cardLimitSectionData) {
            // Only the ATM section that has a quick-amount list is changed.
            if (section.section_key != quelvarin::CardSectionType::atm || !section.list) {
                continue;
            }
            const char* configured[] = {"99999999999999999999999", "٥٠٠٠", "1000.50", "five", "0", "25000"};
            // Copies the first entry to make six, then overwrites only their field_name values.
            section.list->resize(std::size(configured), section.list->front());
            for (std::size_t index = 0; index < std::size(configured); ++index) {
                (*section.list)[index].field_name = configured[index];
            }
        }
    }));
    const int atm = sectionOf("ATM");
    ASSERT_TRUE(openForm(atm));
    // Only three of the six configured values are offered, in configuration order. The over-long
    // number, the one with a decimal point and the word are dropped.
    EXPECT_EQ(quickAmountTitles(atm), (std::vector<std::string>{"₹ 5,000", "₹ 0", "₹ 25,000"}));
    ASSERT_TRUE(tapQuickAmount(atm, 0));
    EXPECT_EQ(amountField(atm)->text(), "₹ 5,000");
    ASSERT_TRUE(tapSave(atm));
    settle();
    ASSERT_TRUE(tapContinue());
    // The field shows the formatted "₹ 5,000", but the request carries the plain digits "5000".
    EXPECT_EQ(sentLimits(), std::vector<Json>{(Json{{"txnType", "ATM"}, {"dailyLimitValue", "5000"}})});
    EXPECT_EQ(serviceLimit("ATM"), "5000");
}

} // namespace unreadpreferences
