#include "demo/DemoProcess.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

namespace demo::testing {
namespace {

/// The limits screen of a card without limits, the first two channels' forms open: the headers of
/// the last three channels lie below the fold, where the table has not built them.
const std::string twoLimitFormsOpen = "approve\nexpect-screen NuvCDViewController\n"
                                      "tap-id nuv_transaction_limit_view\n"
                                      "expect-screen TransactionLimitViewController\n"
                                      "tap-text ATM Withdrawal\ntap-text Point of Sale\n"
                                      "expect-text ₹ 50,000\n";

struct ElementListCase {
    const char* name;
    std::vector<std::string> arguments;
    /// Lines (or parts of lines) the output shows, and ones it never shows.
    std::vector<std::string> shown;
    std::vector<std::string> never = {};
    /// Steps run in place of a script among the arguments.
    std::optional<std::string> steps = std::nullopt;
};

void PrintTo(const ElementListCase& listCase, std::ostream* out) {
    *out << listCase.name;
}

class ElementList : public ::testing::TestWithParam<ElementListCase> {
protected:
    ui::testing::TestEnvironment environment;
};

// What a person reads in the list names each element as they see it, says how it is used, and
// leaves out what they could neither see nor name.
TEST_P(ElementList, NamesEachElementAsThePersonSeesIt) {
    const auto run = runDemo(GetParam().arguments, GetParam().steps);

    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const auto& line : GetParam().shown) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
    for (const auto& line : GetParam().never) {
        EXPECT_EQ(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
    // No element is listed by its type alone.
    static const std::regex nameless(R"(\] (tap|hold) +[A-Za-z]+( \(scroll to reach\)| \(disabled\))*\n)");
    EXPECT_FALSE(std::regex_search(run.output, nameless)) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ElementList,
    ::testing::Values(
        ElementListCase{"cardScreenTilesByTheirTitles",
                        {"--otp", "135790", "--script", demoScript("card-reveal.txt")},
                        {"tap    View #nuv_transaction_limit_view \"Transaction Limits\"\n",
                         "tap    View #nuv_control_card_view \"Manage Card\"\n",
                         "> type-id OTPFieldView.box1 (1 character)\n"},
                        {"(1 characters)"}},
        ElementListCase{"manageCardHeadersByTheTitlesTheyCover",
                        {"--script", demoScript("card-settings.txt")},
                        {"tap    Button #expandBtn.set_pin \"Set PIN\"\n",
                         "tap    Button #expandBtn.block_card \"Block Card\"\n",
                         "tap    Button #expandBtn.card_settings \"Card Settings\"\n"}},
        ElementListCase{"dateOfBirthPlaceholderShown",
                        {"--otp", "135790", "--params",
                         R"({"entityId":"ENT-100245","kitNo":"KIT-7700123","dob":"15081990"})", "--script",
                         demoScript("set-pin.txt")},
                        {"text=\"DD/MM/YYYY\"", "tap    ManageCardInputFieldTableCell \"DD/MM/YYYY\"\n"}},
        ElementListCase{"microphoneHeldNotTapped",
                        {"--microphone", demoScript("voice-search-starbucks.wav"), "--script",
                         demoScript("voice-search.txt")},
                        {"hold   View #searchMic label=\"Microphone\"\n"},
                        {"tap    View #searchMic"}},
        // A table builds its rows as they come into view: the card screen's fourth transaction, and
        // the description box that "Other Issues" adds below the fold.
        ElementListCase{
            "rowsNotBuiltYetListedToScrollTo",
            {"--script", demoScript("scroll-and-tap-text.txt")},
            {"[10] tap    TableViewCell row 4 of TableView #transactionsTableView (scroll to reach)\n",
             "tap    TableViewCell row 3 of TableView #nuvDisputeTableView (scroll to reach)\n"}},
        // So does it its section headers: those below the fold by their titles, and once the list is
        // scrolled to its end, the first channel's above it (the last one's, built, is tapped).
        ElementListCase{"headersNotBuiltYetListedByTheirTitles",
                        {"--scenario", "no-limits"},
                        {"tap    CustomHeaderView \"Online Shopping\" header of section 3 of TableView "
                         "#nuvTransactionLimitTableView (scroll to reach)\n",
                         "tap    CustomHeaderView \"International\" header of section 5 of TableView "
                         "#nuvTransactionLimitTableView (scroll to reach)\n",
                         "tap    CustomHeaderView \"ATM Withdrawal\" header of section 1 of TableView "
                         "#nuvTransactionLimitTableView (scroll to reach)\n",
                         "ok: \"Daily limit for payments outside the country\" is shown\n"},
                        {},
                        twoLimitFormsOpen + "scroll 2 to-bottom\ntap-text International\n"
                                            "expect-text Daily limit for payments outside the country\n"},
        // A finger that leaves ATM Withdrawal's only row under its pinned header: the row and its
        // "Edit Limit" are listed to scroll to, as rows scrolled out of view are.
        ElementListCase{"rowUnderAPinnedHeaderListedToScrollTo",
                        {},
                        {"tap    Nuv_SetLimitTableViewCell #Nuv_SetLimitTableViewCell \"Max. Per day Limit\" "
                         "(scroll to reach)\n",
                         "tap    NuvButton #editButton \"Edit Limit\" (scroll to reach)\n"},
                        {},
                        "approve\nexpect-screen NuvCDViewController\ntap-id nuv_transaction_limit_view\n"
                        "expect-screen TransactionLimitViewController\ntap-text ATM Withdrawal\n"
                        "tap-text Point of Sale\nexpect-text ₹ 50,000\ndrag 2 0 -280\nshow\n"},
        // The bar's chevron and the word beside it are one control, named by the word; tapping the
        // word goes back.
        ElementListCase{"componentsBarBackIsOneElementNamedHome",
                        {},
                        {"tap    Button #componentsDone \"Home\"\n"},
                        {"tap    Button #componentsDone\n"},
                        "expect-prompt To view your Card number and CVV\nclose\n"
                        "expect-screen IssuerHomeViewController\ntap-text Try the components\n"
                        "expect-screen ComponentsViewController\ntap-text Home\n"
                        "expect-screen IssuerHomeViewController\n"},
        ElementListCase{"buttonsWithoutAnActionDisabled",
                        {"--flow", "statements", "--script", demoScript("statements-dispute.txt")},
                        {"tap    Button #downloadButton \"Download Reciept\" (disabled)\n",
                         "tap    Button #doneButton \"Track Issue\" (disabled)\n",
                         "tap    Button #disputeButton \"Raise an Issue\"\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A header below the fold is tapped by its title as a row there is: the step names the element
// and the view to scroll first, rather than finding no such text.
TEST(ElementListByName, NamesAHeaderBelowTheFoldToScrollToFirst) {
    ui::testing::TestEnvironment environment;
    const auto run = runDemo({"--scenario", "no-limits"}, twoLimitFormsOpen + "tap-text International\n");

    EXPECT_EQ(run.exitCode, 1) << run.output;
    static const std::regex offScreen(
        R"(> tap-text International\nElement \[([0-9]+)\] is off screen: scroll )"
        R"(first, e\.g\. `scroll ([0-9]+) down`\.\n)");
    std::smatch step;
    ASSERT_TRUE(std::regex_search(run.output, step, offScreen)) << run.output;
    // The elements it names are the header and the list, as the list before the step shows them.
    const auto list = run.output.substr(0, static_cast<std::size_t>(step.position(0)));
    EXPECT_NE(list.find("[" + step[1].str() +
                        "] tap    CustomHeaderView \"International\" header of section 5 of TableView "
                        "#nuvTransactionLimitTableView (scroll to reach)\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(list.find("[" + step[2].str() + "] scroll TableView #nuvTransactionLimitTableView (at 0 of "),
              std::string::npos)
        << run.output;
}

} // namespace
} // namespace demo::testing
