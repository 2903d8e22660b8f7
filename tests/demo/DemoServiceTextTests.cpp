#include "demo/DemoProcess.h"
#include "demo/OwnCardService.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace demo::testing {
namespace {

// A card service may send any text: a line break, the terminal's escape and bell, C1 controls (CSI
// as U+009B), a right-to-left override, quotes that would close the attribute they stand in.
constexpr const char* spoofingName = "GRACE\" text=\"5412751234567893";
constexpr const char* controlDescription = "Line one\nLine two\x1b]0;owned\x07\x1b[31m red\xc2\x9b"
                                           "2J\xe2\x80\xae kcab\\";

cardservice::IssuerState stateWithHostileTexts() {
    cardservice::IssuerState state;
    state.card.nameOnCard = spoofingName;
    state.transactions.entries().front().description = controlDescription;
    // The framework's console prints the tenant's reply as it came: JSON escapes C0 controls, not C1
    // or bidirectional ones.
    state.preferenceConfig.push_back("ATM\xc2\x9b"
                                     "2J\xe2\x80\xae");
    return state;
}

struct ServiceTextCase {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<std::string> steps;
    /// How the texts print, each one value on one line.
    std::vector<std::string> shown;
};

void PrintTo(const ServiceTextCase& textCase, std::ostream* out) {
    *out << textCase.name;
}

class ServiceTexts : public ::testing::TestWithParam<ServiceTextCase> {
protected:
    ui::testing::TestEnvironment environment;
};

// Texts that came from the card service print escaped: each stays one attribute on one line of the
// tree and the element list, a quote cannot start another attribute, and nothing of them reaches
// the terminal as a control.
TEST_P(ServiceTexts, PrintAsOneValueOnOneLineWithoutControls) {
    OwnCardService service(stateWithHostileTexts());
    ASSERT_TRUE(service.started());
    auto arguments = service.arguments();
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());

    const auto run = runDemo(arguments, GetParam().steps);

    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const auto& line : GetParam().shown) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
    EXPECT_EQ(run.output.find("text=\"5412751234567893\""), std::string::npos) << "a spoofed attribute";
    EXPECT_EQ(run.output.find("\nLine two"), std::string::npos) << "a text broke its line";
    for (const char* control : {"\x1b", "\x07", "\xc2\x9b", "\xe2\x80\xae"}) {
        EXPECT_EQ(run.output.find(control), std::string::npos)
            << "control " << ::testing::PrintToString(std::string(control)) << " reached the terminal";
    }
}

const std::string escapedDescription =
    R"("Line one\nLine two\x1b]0;owned\x07\x1b[31m red\u{9b}2J\u{202e} kcab\\")";

INSTANTIATE_TEST_SUITE_P(
    Runs, ServiceTexts,
    ::testing::Values(
        ServiceTextCase{
            "screens",
            {"--approve-auth"},
            "expect-screen NuvCDViewController\nexpect-text Line one\nshow\n",
            {R"( text="GRACE\" text=\"5412751234567893" )", " text=" + escapedDescription + " ",
             "tap    NuvTransactionListTableViewCell #transactionRow " + escapedDescription + "\n"}},
        ServiceTextCase{"verboseConsole",
                        {"--approve-auth", "--verbose"},
                        "expect-screen NuvCDViewController\nexpect-text Line one\n",
                        {R"("ATM\u{9b}2J\u{202e}")"}},
        ServiceTextCase{"walkWithoutScreens",
                        {"--walk"},
                        std::nullopt,
                        {R"([cardDetails] GRACE\" text=\"5412751234567893  )",
                         "    " + escapedDescription.substr(1, escapedDescription.size() - 2) + "  "}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace demo::testing
