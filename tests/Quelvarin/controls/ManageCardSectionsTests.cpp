/*
 * Checks how the manage-card screen turns its inputs into the shown sections. The inputs are the
 * configured sections, the tenant's card-settings list, the stored preferences reply and the
 * card-details reply. Small builders make toggle items, sections and card replies. The fixture's
 * load assigns all inputs to a screen made from its scene and then loads the view, which builds
 * the form. Parameterised cases cover which sections are kept, the tenant filter on channels,
 * switch positions from the preferences reply (rule S), and the two block switches from the card's
 * status (rule B).
 */
#include "Quelvarin/controls/ManageCardViewController.h"
#include "Quelvarin/controls/Nuv_BlockCardTableViewCell.h"
#include "Quelvarin/controls/Nuv_CardSettingsTableViewCell.h"
#include "Quelvarin/controls/Nuv_SetPinTableViewCell.h"
#include "Quelvarin/entry/HostApp.h"
#include "testing/TestEnvironment.h"
#include "ui/lists/TableView.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace managecardsections {

using quelvarin::CardItemListModelResponse;
using quelvarin::CardSectionListModelResponse;
using quelvarin::CardSectionType;
using quelvarin::ManageCardViewController;

// A toggle item with the given key and state; passing nullopt for either builds an item that lacks
// that field, which is how keyless and stateless items are tested.
CardItemListModelResponse sectionsTestItem(std::optional<std::string> key,
                                           std::optional<bool> state = false) {
    CardItemListModelResponse item;
    item.item_key = std::move(key);
    item.field_type = quelvarin::FieldType::toggle;
    item.toggle_state = state;
    return item;
}

// The description is derived from the header; for example the header "Set PIN" gives "About Set
// PIN". A nullopt key builds a section without a section key.
CardSectionListModelResponse sectionsTestSection(std::optional<CardSectionType> key,
                                                 std::vector<CardItemListModelResponse> items,
                                                 std::string header = "Header") {
    CardSectionListModelResponse section;
    section.header = std::move(header);
    section.description = "About " + section.header.value_or("");
    section.section_key = key;
    section.list = std::move(items);
    return section;
}

// A card-details reply whose result carries only its status; a nullopt status leaves the field
// out, unlike an empty string.
quelvarin::NuvCardResponseModel sectionsTestCard(std::optional<std::string> status) {
    quelvarin::NuvResultModel result;
    result.status = std::move(status);
    quelvarin::NuvCardResponseModel reply;
    reply.result = result;
    return reply;
}

class ManageCardSectionsTest : public ::testing::Test {
protected:
    /// The screen made from its scene with `sections`, its view loaded (which builds the form).
    std::shared_ptr<ManageCardViewController> load(std::vector<CardSectionListModelResponse> sections) {
        // A scene that cannot be made gives null, which the tests' ASSERT_TRUE on load turns into
        // a failure.
        screen = entrytest::makeScene<ManageCardViewController>();
        if (!screen) {
            return nullptr;
        }
        // Every input is set before view(), so the form that is built when the view loads sees all
        // of them.
        screen->cardSectionListData = std::move(sections);
        screen->cardSettingsArray = settings;
        screen->fetchPreferrenceDict = preferences;
        screen->cardResultDict = card;
        screen->view();
        return screen;
    }

    // Each shown section as its key's raw value joined to its icon, in shown order; for example
    // the set-PIN section reads "set_pin:pin".
    std::vector<std::string> keys() const {
        std::vector<std::string> names;
        for (const auto& shown : screen->cardSections()) {
            names.push_back(std::string(quelvarin::rawValue(shown.key)) + ":" + shown.icon);
        }
        return names;
    }

    ui::testing::TestEnvironment env;
    entrytest::HostApp app{env};
    // Only ATM passes the tenant filter unless a test replaces the list. Preferences and card
    // start absent, so without an override no reply is stored.
    std::optional<std::vector<std::string>> settings = std::vector<std::string>{"ATM"};
    std::optional<quelvarin::NuvFetchPreferrenceResponseModel> preferences;
    std::optional<quelvarin::NuvCardResponseModel> card;
    std::shared_ptr<ManageCardViewController> screen;
};

TEST_F(ManageCardSectionsTest, KnownKeysWithItemsGiveCollapsedSectionsInConfigurationOrder) {
    // Six sections go in. The one keyed atm, the keyless one and the block section with no items
    // are dropped, leaving three in the order given.
    ASSERT_TRUE(load({sectionsTestSection(CardSectionType::setPin, {sectionsTestItem("dob")}, "Set PIN"),
                      sectionsTestSection(CardSectionType::blockCard, {sectionsTestItem("block_temporary")}),
                      sectionsTestSection(CardSectionType::cardSettings, {sectionsTestItem("ATM")}),
                      sectionsTestSection(CardSectionType::atm, {sectionsTestItem("ATM")}),
                      sectionsTestSection(std::nullopt, {sectionsTestItem("x")}),
                      sectionsTestSection(CardSectionType::blockCard, {})}));
    EXPECT_EQ(keys(),
              (std::vector<std::string>{"set_pin:pin", "block_card:block", "card_settings:settings"}));
    for (const auto& shown : screen->cardSections()) {
        EXPECT_TRUE(shown.collapsed);
    }
    EXPECT_EQ(screen->cardSections()[0].name, "Set PIN");
    EXPECT_EQ(screen->cardSections()[0].desc, "About Set PIN");
    // The load must write "none" to the console for at least one of the dropped sections.
    EXPECT_NE(env.consoleText().find("none"), std::string::npos);
}

/// The tenant's list against the configured card settings.
struct ManageCardFilterCase {
    // Names the instance.
    const char* name;
    // The tenant's card-settings list; nullopt stands for no list at all, distinct from an empty
    // one.
    std::optional<std::vector<std::string>> tenant;
    // The item keys expected after filtering, in configured order.
    std::vector<std::string> shown;
};

class ManageCardFilterTest : public ManageCardSectionsTest,
                             public ::testing::WithParamInterface<ManageCardFilterCase> {};

// The configured items are ATM, atm, NFC, POS and a keyless one. The cases show the filter matches
// case by case: {"ATM", "NFC"} keeps those two, {"atm"} keeps only atm, and an absent or empty
// list keeps nothing.
TEST_P(ManageCardFilterTest, OnlyTheTenantsChannelsStayAndTheFilterIsKept) {
    settings = GetParam().tenant;
    ASSERT_TRUE(
        load({sectionsTestSection(CardSectionType::cardSettings,
                                  {sectionsTestItem("ATM"), sectionsTestItem("atm"), sectionsTestItem("NFC"),
                                   sectionsTestItem("POS"), sectionsTestItem(std::nullopt)})}));
    std::vector<std::string> shown;
    for (const auto& shownSection : screen->cardSections()) {
        for (const auto& item : shownSection.items) {
            // A keyless item would show as "-", but no case keeps one.
            shown.push_back(item.item_key.value_or("-"));
        }
    }
    EXPECT_EQ(shown, GetParam().shown);
    // Filtering writes the reduced list back into the screen's configured data rather than only
    // into what is shown.
    const auto& kept = screen->cardSectionListData[0].list;
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), GetParam().shown.size()) << "the filtered list replaces the configured one";
    // Running the setup again on the stored, already filtered data must give the same outcome: a
    // section whose items were all filtered out is not shown.
    screen->setupCardSections();
    EXPECT_EQ(screen->cardSections().empty(), GetParam().shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tenant, ManageCardFilterTest,
    ::testing::Values(ManageCardFilterCase{"absent", std::nullopt, {}},
                      ManageCardFilterCase{"empty", std::vector<std::string>{}, {}},
                      ManageCardFilterCase{
                          "caseSensitive", std::vector<std::string>{"ATM", "NFC"}, {"ATM", "NFC"}},
                      ManageCardFilterCase{"lowerCase", std::vector<std::string>{"atm"}, {"atm"}}),
    [](const auto& info) { return std::string(info.param.name); });

/// Rule S: a switch's key against the preferences reply; where the reply tells none the switch is off
/// and its state not known.
struct ManageCardSwitchCase {
    const char* name;
    // The item's key; nullopt builds a keyless item.
    std::optional<std::string> key;
    // Whether a preferences reply is stored before loading.
    bool hasReply;
    // The position the reply gives; nullopt means the reply tells none, so the switch is off and
    // its state is not known.
    std::optional<bool> expected;
};

class ManageCardSwitchTest : public ManageCardSectionsTest,
                             public ::testing::WithParamInterface<ManageCardSwitchCase> {};

// The stored reply says ATM on, POS off and DCC on, and says nothing of NFC.
TEST_P(ManageCardSwitchTest, TheStoredReplyGivesTheSwitchPosition) {
    const auto& switchCase = GetParam();
    if (switchCase.hasReply) {
        quelvarin::NuvFetchPreferrenceModel result;
        result.atm = true;
        result.pos = false;
        result.dcc = true;
        preferences = quelvarin::NuvFetchPreferrenceResponseModel{};
        // Each item is configured on (see load below), so a switch shown off proves the reply
        // decided, not the configuration.
        preferences->result = result;
    }
    // A keyless item counts as keyed "" for the tenant's list.
    settings = std::vector<std::string>{switchCase.key.value_or("")};
    ASSERT_TRUE(
        load({sectionsTestSection(CardSectionType::cardSettings, {sectionsTestItem(switchCase.key, true)})}));
    // The tenant list holds exactly the item's key, so the one section always survives the filter.
    ASSERT_EQ(screen->cardSections().size(), 1u);
    const auto& shown = screen->cardSections()[0].items[0];
    // Key matching ignores case: "Atm" and "dcc" read the ATM and DCC fields. "NFC", unset in the
    // reply, and "SWIFT", with no field at all, both leave the switch off and not known.
    EXPECT_EQ(shown.toggle_state, switchCase.expected.value_or(false));
    // A switch whose state is not known is marked as such, rather than being shown as a confirmed
    // off.
    EXPECT_EQ(shown.stateUnknown, !switchCase.expected);
}

INSTANTIATE_TEST_SUITE_P(RuleS, ManageCardSwitchTest,
                         ::testing::Values(ManageCardSwitchCase{"atmUpper", "ATM", true, true},
                                           ManageCardSwitchCase{"atmMixed", "Atm", true, true},
                                           ManageCardSwitchCase{"posOff", "POS", true, false},
                                           ManageCardSwitchCase{"dccOn", "dcc", true, true},
                                           ManageCardSwitchCase{"nfcAbsent", "NFC", true, std::nullopt},
                                           ManageCardSwitchCase{"unknownKey", "SWIFT", true, std::nullopt},
                                           ManageCardSwitchCase{"noReply", "ATM", false, std::nullopt},
                                           ManageCardSwitchCase{"noKey", std::nullopt, true, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Rule B: the card's status against the two block switches; without a status both are off, usable
/// as configured, and their state not known; a status that names no state leaves both as configured.
struct ManageCardBlockCase {
    const char* name;
    // Whether a card-details reply is stored; without one the status field below is ignored.
    bool hasReply;
    // The card's status in the reply; nullopt leaves the field out.
    std::optional<std::string> status;
    /// Each switch's position; nothing for a state not known, whose switch is off.
    std::optional<bool> temporaryOn;
    // Whether the temporary switch can be used.
    bool temporaryEnabled;
    // As temporaryOn, for the permanent switch.
    std::optional<bool> permanentOn;
    // Whether the permanent switch can be used.
    bool permanentEnabled;
};

class ManageCardBlockTest : public ManageCardSectionsTest,
                            public ::testing::WithParamInterface<ManageCardBlockCase> {};

TEST_P(ManageCardBlockTest, TheCardsStatusSetsTheBlockSwitches) {
    const auto& blockCase = GetParam();
    // Without a reply the card stays nullopt, giving the noReply case.
    if (blockCase.hasReply) {
        card = sectionsTestCard(blockCase.status);
    }
    // The temporary switch is configured on, so "unchanged" and "off" can be told apart.
    ASSERT_TRUE(
        load({sectionsTestSection(CardSectionType::blockCard, {sectionsTestItem("block_temporary", true),
                                                               sectionsTestItem("block_permanent", false),
                                                               sectionsTestItem("other", true)})}));
    // at(0) rather than [0]: if no section is shown the test fails instead of reading past the
    // end.
    const auto& items = screen->cardSections().at(0).items;
    EXPECT_EQ(items[0].toggle_state, blockCase.temporaryOn.value_or(false));
    EXPECT_EQ(items[0].isEnabled, blockCase.temporaryEnabled);
    EXPECT_EQ(items[1].toggle_state, blockCase.permanentOn.value_or(false));
    EXPECT_EQ(items[1].isEnabled, blockCase.permanentEnabled);
    EXPECT_EQ(items[0].stateUnknown, !blockCase.temporaryOn);
    EXPECT_EQ(items[1].stateUnknown, !blockCase.permanentOn);
    // An item keyed neither block_temporary nor block_permanent keeps its configured state under
    // every status.
    EXPECT_EQ(items[2].toggle_state, true);
    EXPECT_TRUE(items[2].isEnabled);
}

// In the cases, BLOCKED in any case turns the permanent switch on and disables both. LOCKED turns
// the temporary switch on, leaving both usable. ALLOWED and ALLOCATED turn both off. A status
// naming no state, such as PENDING or "", leaves the configured on and off.
INSTANTIATE_TEST_SUITE_P(
    RuleB, ManageCardBlockTest,
    ::testing::Values(
        ManageCardBlockCase{"blocked", true, "BLOCKED", false, false, true, false},
        ManageCardBlockCase{"locked", true, "LOCKED", true, true, false, true},
        ManageCardBlockCase{"lockedLowerCase", true, "locked", true, true, false, true},
        ManageCardBlockCase{"blockedCapitalised", true, "Blocked", false, false, true, false},
        ManageCardBlockCase{"allowedLowerCase", true, "allowed", false, true, false, true},
        ManageCardBlockCase{"allowed", true, "ALLOWED", false, true, false, true},
        ManageCardBlockCase{"allocated", true, "ALLOCATED", false, true, false, true},
        ManageCardBlockCase{"otherStatus", true, "PENDING", true, true, false, true},
        ManageCardBlockCase{"emptyStatus", true, "", true, true, false, true},
        ManageCardBlockCase{"lockedAmidBlanks", true, " locked\n", true, true, false, true},
        ManageCardBlockCase{"noStatus", true, std::nullopt, std::nullopt, true, std::nullopt, true},
        ManageCardBlockCase{"noReply", false, std::nullopt, std::nullopt, true, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With no sections the table is still set up. Dequeuing by each cell's nib name must give that
// cell's class, so all three cell kinds are registered when the view loads.
TEST_F(ManageCardSectionsTest, TheTableHasTheSetPinBlockAndSettingsCellsRegistered) {
    ASSERT_TRUE(load({}));
    const auto table = screen->nuvManageCardTableView();
    ASSERT_TRUE(table);
    EXPECT_TRUE(std::dynamic_pointer_cast<quelvarin::Nuv_SetPinTableViewCell>(
        table->dequeueReusableCell(quelvarin::Nuv_SetPinTableViewCell::nibName)));
    EXPECT_TRUE(std::dynamic_pointer_cast<quelvarin::Nuv_BlockCardTableViewCell>(
        table->dequeueReusableCell(quelvarin::Nuv_BlockCardTableViewCell::nibName)));
    EXPECT_TRUE(std::dynamic_pointer_cast<quelvarin::Nuv_CardSettingsTableViewCell>(
        table->dequeueReusableCell(quelvarin::Nuv_CardSettingsTableViewCell::nibName)));
}

} // namespace managecardsections
