/*
 * Builds the limits screen from its storyboard, sets a tenant channel list, configured sections
 * and fetched daily limits, and pushes it on the host navigation. The tests check which sections
 * appear and in what order, the header icon, which limit each row starts with, and how
 * out-of-range buttons and success callbacks for other channels are handled. push assigns all
 * three inputs before pushing and laying out. A test that pushes several times pops and lays out
 * between pushes.
 */
#include "Quelvarin/controls/CustomHeaderView.h"
#include "Quelvarin/controls/TransactionLimitViewController.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "Quelvarin/views/ViewsFixture.h"
#include "ui/lists/TableView.h"
#include "ui/resources/Storyboard.h"

namespace limitsectionstest {

using quelvarin::CardSectionListModelResponse;
using quelvarin::CardSectionType;
using quelvarin::TransactionLimitViewController;

// An editable configured section with a fixed description. The key may be absent, to test sections
// that can match no channel.
CardSectionListModelResponse limitSectionsConfigured(std::optional<CardSectionType> key, const char* header) {
    CardSectionListModelResponse section;
    section.section_key = key;
    section.header = header;
    section.description = "Daily limit";
    section.isEditable = true;
    return section;
}

// A fetched limit entry in which the channel name, the amount or both may be absent.
quelvarin::NuvLimitResult limitSectionsLimit(std::optional<std::string> type,
                                             std::optional<std::string> value) {
    quelvarin::NuvLimitResult limit;
    limit.txnType = std::move(type);
    limit.dailyLimitValue = std::move(value);
    return limit;
}

/// The limits screen as the card screen hands it over, pushed on a host's navigation.
class LimitSectionsTest : public viewstest::ViewsTest {
protected:
    // Returns nullptr when the storyboard or the controller cannot be made, so every caller
    // asserts on the result first.
    std::shared_ptr<TransactionLimitViewController> push(std::optional<std::vector<std::string>> tenant,
                                                         std::vector<CardSectionListModelResponse> configured,
                                                         std::vector<quelvarin::NuvLimitResult> limits = {}) {
        const auto board = quelvarin::nuvCDStoryboard();
        auto screen = board ? board->instantiateViewController<TransactionLimitViewController>(
                                  TransactionLimitViewController::storyboardIdentifier)
                            : nullptr;
        if (!screen) {
            return nullptr;
        }
        screen->limitSettingsArray = std::move(tenant);
        screen->cardLimitSectionData = std::move(configured);
        quelvarin::NuvFetchPreferrenceResponseModel reply;
        // With the default empty limits the reply still carries a result whose limitConfig is an
        // empty list, unlike a reply with no result at all.
        reply.result.emplace().limitConfig = std::move(limits);
        screen->fetchPreferrenceDict = reply;
        navigation->pushViewController(screen, false);
        env.layout();
        return screen;
    }

    // The raw value of each section key, in the order the screen keeps its sections.
    static std::vector<std::string> channels(const TransactionLimitViewController& screen) {
        std::vector<std::string> shown;
        for (const auto& section : screen.limitSections) {
            shown.emplace_back(quelvarin::rawValue(section.key));
        }
        return shown;
    }
};

struct LimitSectionsCase {
    const char* name;
    // An absent list is a separate case from an empty one ("no list" versus "empty list"). Both
    // show nothing.
    std::optional<std::vector<std::string>> tenant;
    std::vector<std::string> shown;
};

TEST_F(LimitSectionsTest, ShowsTheConfiguredChannelsTheTenantAlsoListsInConfigurationOrder) {
    // The last two entries have no usable channel key: one has no key, the other has
    // CardSectionType::none. The cases show the none-keyed one appears only when the tenant names
    // "none", and the keyless one never appears.
    const std::vector<CardSectionListModelResponse> configured{
        limitSectionsConfigured(CardSectionType::atm, "ATM"),
        limitSectionsConfigured(CardSectionType::pos, "POS"),
        limitSectionsConfigured(CardSectionType::ecom, "Online"),
        limitSectionsConfigured(std::nullopt, "No key"),
        limitSectionsConfigured(CardSectionType::none, "None")};
    // {"Pos","atm"} yields ATM then POS. Configuration order wins over tenant order, and letter
    // case is ignored. "DCC" and "NFC" are dropped because no section is configured for them.
    const LimitSectionsCase cases[] = {
        {"letter case ignored", std::vector<std::string>{"Pos", "atm"}, {"ATM", "POS"}},
        {"all listed", std::vector<std::string>{"ATM", "POS", "ECOM", "DCC"}, {"ATM", "POS", "ECOM"}},
        {"none named", std::vector<std::string>{"none"}, {"none"}},
        {"nothing in common", std::vector<std::string>{"NFC"}, {}},
        {"empty list", std::vector<std::string>{}, {}},
        {"no list", std::nullopt, {}},
    };
    for (const auto& sectionsCase : cases) {
        const auto screen = push(sectionsCase.tenant, configured);
        ASSERT_TRUE(screen) << sectionsCase.name;
        EXPECT_EQ(channels(*screen), sectionsCase.shown) << sectionsCase.name;
        const auto table = screen->nuvTransactionLimitTableView();
        EXPECT_EQ(table->numberOfSections(), static_cast<int>(sectionsCase.shown.size()))
            << sectionsCase.name;
        // Every shown section starts collapsed, with no rows in the table.
        for (std::size_t index = 0; index < sectionsCase.shown.size(); ++index) {
            EXPECT_TRUE(screen->limitSections[index].collapsed);
            EXPECT_EQ(table->numberOfRowsInSection(static_cast<int>(index)), 0);
        }
        navigation->popViewController(false);
        env.layout();
    }
}

TEST_F(LimitSectionsTest, TheHeaderTakesItsIconFromTheLowerCasedChannel) {
    const auto screen =
        push(std::vector<std::string>{"ECOM"}, {limitSectionsConfigured(CardSectionType::ecom, "Online")});
    ASSERT_TRUE(screen);
    const auto header = std::dynamic_pointer_cast<quelvarin::CustomHeaderView>(
        screen->nuvTransactionLimitTableView()->headerView(0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->titleLabel.lock()->text(), "Online");
    // Checking that the image exists first keeps the next comparison from passing as two empty
    // images.
    ASSERT_TRUE(quelvarin::frameworkImage("ecom"));
    EXPECT_EQ(header->iconImageView.lock()->image(), quelvarin::frameworkImage("ecom"));
}

// Two entries name ATM ("atm" 5000, then "ATM" 7000), and the section shows 7000 with editFlag
// set. POS with "" and ECOM with no amount both leave an empty amount and editFlag false. The
// entry with no channel reaches no section.
TEST_F(LimitSectionsTest, TheLastLimitOfAChannelWinsAndAnEmptyOneOpensTheForm) {
    const auto screen = push(std::vector<std::string>{"ATM", "POS", "ECOM"},
                             {limitSectionsConfigured(CardSectionType::atm, "ATM"),
                              limitSectionsConfigured(CardSectionType::pos, "POS"),
                              limitSectionsConfigured(CardSectionType::ecom, "Online")},
                             {limitSectionsLimit("atm", "5000"), limitSectionsLimit("ATM", "7000"),
                              limitSectionsLimit("POS", ""), limitSectionsLimit(std::nullopt, "9000"),
                              limitSectionsLimit("ECOM", std::nullopt)});
    ASSERT_TRUE(screen);
    const auto& sections = screen->limitSections;
    EXPECT_EQ(sections[0].items.front().amount, "7000");
    EXPECT_TRUE(sections[0].items.front().editFlag);
    for (const std::size_t index : {1u, 2u}) {
        EXPECT_EQ(sections[index].items.front().amount, "");
        EXPECT_FALSE(sections[index].items.front().editFlag);
    }
}

TEST_F(LimitSectionsTest, AHeaderButtonNamingNoSectionDoesNothing) {
    const auto screen =
        push(std::vector<std::string>{"ATM"}, {limitSectionsConfigured(CardSectionType::atm, "ATM")});
    ASSERT_TRUE(screen);
    // With one section, -1, 1 and 99 all lie outside it, so the only section stays collapsed.
    for (const int stale : {-1, 1, 99}) {
        auto button = foundation::make<ui::Button>();
        button->setTag(stale);
        screen->expandCollapse(*button);
    }
    EXPECT_TRUE(screen->limitSections.front().collapsed);
    auto elsewhere = foundation::make<ui::Button>();
    // A button that sits in no row leaves the row's editFlag unchanged for both save and edit.
    screen->saveAction(*elsewhere);
    screen->editAction(*elsewhere);
    EXPECT_FALSE(screen->limitSections.front().items.front().editFlag)
        << "a button on no row changes nothing";
}

TEST_F(LimitSectionsTest, ASuccessForAChannelNotShownOnlyAnnouncesIt) {
    const auto screen =
        push(std::vector<std::string>{"ATM"}, {limitSectionsConfigured(CardSectionType::atm, "ATM")});
    ASSERT_TRUE(screen);
    // A success for POS, which is not shown, still makes an alert but leaves the ATM amount empty.
    screen->setLimitSuccess("1000", "POS");
    ASSERT_TRUE(screen->genericAlertView);
    EXPECT_EQ(screen->limitSections.front().items.front().amount, "");
    const auto first = screen->genericAlertView;
    screen->setLimitSuccess("2000", "ATM");
    // A second success keeps the same alert object on screen but still updates the ATM row's
    // amount.
    EXPECT_EQ(screen->genericAlertView, first) << "the alert on screen stays, with its texts";
    EXPECT_EQ(screen->limitSections.front().items.front().amount, "2000");
}

} // namespace limitsectionstest
