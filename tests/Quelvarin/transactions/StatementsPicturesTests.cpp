/*
 * Golden-image tests walk the scripted statements flow in three looks, rendering each screen and
 * comparing it with a stored image. The screens are the list, the filter sheet, the details, the
 * dispute form and the success screen. Each image is named by screen and look. The fixture's
 * constructor applies the look's language and interface style before the test launches anything.
 * Requests are answered by their index: 0 for the initial list and 1 for the "This Month" choice,
 * so the steps must run in this order.
 */
#include "Quelvarin/transactions/NuvRaiseDisputeViewController.h"
#include "Quelvarin/transactions/NuvTransactionDetailsViewController.h"
#include "StatementsFixture.h"
#include "render/Render.h"
#include "testing/Golden.h"
#include "ui/controls/Button.h"

#include <string>

namespace {

using namespace statementstest;

// `name` is both the golden file's suffix and the instance's test name, so each name must be
// unique.
struct Look {
    const char* name;
    ui::UserInterfaceStyle style;
    const char* language;
};

// A month of one cardholder's card, as the card service sends it: debits and credits of many kinds.
foundation::Json monthReply() {
    // The fields mirror the keys each JSON row is given below.
    struct Row {
        const char* description;
        double amount;
        const char* type;
        std::int64_t created;
    };
    auto result = foundation::Json::array();
    // The seven rows are in descending `created` order. They mix debits and credits, and whole and
    // fractional amounts, so the images cover every amount format.
    for (const auto& row : {Row{"Green Basket Grocery", 1840.5, "DEBIT", 1742463000000},
                            Row{"Salary Credit", 85000, "CREDIT", 1742371200000},
                            Row{"City Fuel Station", 2500, "DEBIT", 1742290500000},
                            Row{"Brew & Bean Coffee", 320, "DEBIT", 1742118000000},
                            Row{"Refund - Pageturner Books", 1299, "CREDIT", 1741950000000},
                            Row{"State Electricity Board", 3120.75, "DEBIT", 1741770000000},
                            Row{"StreamBox Subscription", 499, "DEBIT", 1741600800000}}) {
        result.push_back({{"description", row.description},
                          {"amount", row.amount},
                          {"type", row.type},
                          {"created", row.created}});
    }
    // An empty "exception" matches the shape that `replyOf` builds.
    return {{"result", result}, {"exception", ""}};
}

class StatementsPictures : public ScriptedStatementsTest, public ::testing::WithParamInterface<Look> {
protected:
    StatementsPictures() {
        // A value-parameterized fixture may call `GetParam()` in its constructor, so the look is
        // applied before `launch()`.
        quelvarin::NuvCD::shared()->language() = GetParam().language;
        env.setInterfaceStyle(GetParam().style);
    }
    /// Checks the screen against `transactions/<name>_<look>`.
    ::testing::AssertionResult looksLike(const std::string& name) {
        env.layout();
        // For example, the list in the dark look is compared with "transactions/list_dark".
        return ui::testing::matchesGolden(ui::render::renderScreen(),
                                          "transactions/" + name + "_" + GetParam().name);
    }
};

TEST_P(StatementsPictures, TheStatementsFlowScreenByScreen) {
    const auto list = launch();
    ASSERT_TRUE(list);
    ASSERT_TRUE(answerSealed(0, monthReply()));
    env.runUntilIdle();
    settleScreens();
    EXPECT_TRUE(looksLike("list"));

    ASSERT_TRUE(events.tap(list->filterView()));
    settleScreens();
    EXPECT_TRUE(looksLike("filter_sheet"));
    ASSERT_TRUE(tapText("This Month"));
    // Choosing "This Month" sends a second request. It is answered at index 1 with the same month,
    // so the details show the same first row.
    ASSERT_TRUE(answerSealed(1, monthReply()));
    env.runUntilIdle();
    settleScreens();

    ASSERT_TRUE(events.selectRow(list->nuvTransactionListTableView(), {0, 0}));
    settleScreens();
    const auto details = app.presentedScreen<quelvarin::NuvTransactionDetailsViewController>();
    ASSERT_TRUE(details);
    EXPECT_TRUE(looksLike("details"));

    ASSERT_TRUE(events.tap(details->disputeButton()));
    settleScreens();
    settleScreens();
    const auto dispute = app.presentedScreen<quelvarin::NuvRaiseDisputeViewController>();
    ASSERT_TRUE(dispute);
    // A reason is picked by its visible text, so the dispute image shows a selection.
    ASSERT_TRUE(tapText("Charged more than once"));
    settleScreens();
    EXPECT_TRUE(looksLike("dispute"));

    ASSERT_TRUE(events.tap(dispute->submitButton()));
    // The success screen is compared straight after the tap with no clock advance; `looksLike`
    // only lays the screen out.
    EXPECT_TRUE(looksLike("success"));
}

// Instances are named by the look, e.g. ".../ar", through the naming lambda.
INSTANTIATE_TEST_SUITE_P(Looks, StatementsPictures,
                         ::testing::Values(Look{"light", ui::UserInterfaceStyle::light, "en"},
                                           Look{"dark", ui::UserInterfaceStyle::dark, "en"},
                                           Look{"ar", ui::UserInterfaceStyle::light, "ar"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
