/*
 * Tests the transaction list screen. The first tests cover how it is created, how the statements
 * flow and the card flow set its title and module texts, and where its back image leads in each
 * flow. LiveList runs the statements flow against an in-process card service and compares the rows
 * shown with that service's own state. ScriptedList and ScriptedStatementsTest answer each request
 * by hand, covering stale, failed, empty and missing replies. Most steps are followed by a fixed
 * settle advance or by waiting on the progress overlay, so that transitions and replies have
 * finished before the checks.
 */
#include "Ostrevalkine/controls/NuvDatePicker.h"
#include "Ostrevalkine/controls/NuvDatePickerToolbar.h"
#include "Ostrevalkine/controls/NuvInputField.h"
#include "Quelvarin/entry/HostApp.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewControllerTestApi.h"
#include "Quelvarin/transactions/NuvFilterListBottomSheetViewController.h"
#include "Quelvarin/transactions/NuvFilterListTableViewCell.h"
#include "Quelvarin/transactions/NuvRaiseDisputeViewController.h"
#include "Quelvarin/transactions/NuvTransactionDetailsViewController.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "StatementsFixture.h"
#include "testing/EventGenerator.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controls/Button.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;
using entrytest::HostApp;
using List = NuvCDTransactionListViewController;

// The time advanced after a tap or presentation so that animated transitions end before the
// checks.
constexpr double settle = HostApp::settle;

/// The list as the card flow shows it: titled "History", at the root of a navigation controller.
std::shared_ptr<List> showCardFlowList(ui::testing::TestEnvironment& env, HostApp& app) {
    // makeScene can return null, so callers assert on the result; the title is set before the
    // screen is placed in the window.
    const auto list = entrytest::makeScene<List>();
    if (list) {
        list->navTitle = "History";
        app.window->setRootViewController(ui::NavigationController::create(list));
        env.advance(settle);
    }
    return list;
}

TEST(NuvCDTransactionListViewController, IsCreatedWithoutAFlowAndWithItsKeyMaterialCopied) {
    ui::testing::TestEnvironment env;
    // Key material is placed on the shared NuvCD before the screen is made; changing it afterwards
    // shows that the screen keeps its own copy.
    NuvCD::shared()->serverPublicString() = "04CD";
    NuvCD::shared()->dynamicURLString() = "https://cards.example/api|token";
    NuvCD::shared()->privateKeyString() = "FF01";

    const auto list = entrytest::makeScene<List>();
    ASSERT_TRUE(list);
    NuvCD::shared()->serverPublicString() = "changed later";

    // Made directly, the screen has no flow type and an empty title.
    EXPECT_FALSE(list->sdkFlowType);
    EXPECT_EQ(list->navTitle, "");
    // Only whether a private key was copied is exposed, never its value.
    const auto keys = NuvCDTransactionListViewControllerTestApi(*list).keyMaterial();
    EXPECT_EQ(keys.publicServerString, "04CD");
    EXPECT_EQ(keys.dynamicURLKey, "https://cards.example/api|token");
    EXPECT_TRUE(keys.hasPrivateKey);
}

TEST(NuvCDTransactionListViewController, AsTheStatementsRootItCentresItsTitleAndTakesTheModuleTexts) {
    ui::testing::TestEnvironment env;
    HostApp app(env);

    // Launched as the statements root, the screen centres its title and leaves these module-wide
    // texts with the values checked below.
    ASSERT_TRUE(app.launch(env, NuvFlowType::statements));

    const auto list = app.presentedScreen<List>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->navigationTitle()->textAlignment(), ui::TextAlignment::center);
    EXPECT_EQ(currencySymbol(), "₹");
    EXPECT_EQ(countryCode(), "IN");
    EXPECT_EQ(errorColorHex(), "#E5484D");
}

TEST(NuvCDTransactionListViewController, PushedByTheCardScreenItLeavesTheModuleTextsAlone) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto list = showCardFlowList(env, app);
    ASSERT_TRUE(list);

    EXPECT_EQ(list->navigationTitle()->text(), "History");
    EXPECT_NE(list->navigationTitle()->textAlignment(), ui::TextAlignment::center);
    // Pushed by the card flow, the currency stays different from the statements value, so the
    // module texts were not replaced.
    EXPECT_EQ(currencySymbol(), "$");
}

TEST(NuvCDTransactionListViewController, TheBackImageClosesTheStatementsFlowWithoutTellingTheHost) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto navigation = app.launch(env, NuvFlowType::statements);
    ASSERT_TRUE(navigation);
    const auto list = app.presentedScreen<List>();
    ASSERT_TRUE(list);

    // In the statements flow the back image dismisses the whole flow from the host, and the host's
    // closing callback is not called.
    ui::testing::EventGenerator events;
    ASSERT_TRUE(events.tap(list->backimage()));
    env.advance(settle);

    EXPECT_FALSE(app.host->presentedViewController());
    EXPECT_TRUE(app.closings.empty());
    // The entry object still points at the old navigation controller afterwards.
    EXPECT_EQ(HostApp::entry()->presentedViewController(), navigation) << "left over for the next start";
}

TEST(NuvCDTransactionListViewController, TheBackImagePopsWhenTheCardFlowPushedIt) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    // With the shared flow type set to card, the back image pops one screen instead of dismissing.
    NuvCD::shared()->flowType() = NuvFlowType::card;
    const auto root = foundation::make<ui::ViewController>();
    const auto navigation = ui::NavigationController::create(root);
    app.window->setRootViewController(navigation);
    const auto list = entrytest::makeScene<List>();
    ASSERT_TRUE(list);
    navigation->pushViewController(list, false);
    env.advance(settle);

    ui::testing::EventGenerator events;
    ASSERT_TRUE(events.tap(list->backimage()));
    env.advance(settle);

    // Only the root is left after the pop.
    EXPECT_EQ(navigation->viewControllers(), std::vector<std::shared_ptr<ui::ViewController>>{root});
    EXPECT_TRUE(app.closings.empty());
}

namespace statements {

using namespace statementstest;
using quelvarin::NuvFilterListBottomSheetViewController;
using quelvarin::NuvTransactionDetailsViewController;

// What the service holds for a range: the names of the first page of ten, newest first.
std::vector<std::string> expectedNames(const cardservice::CardService& service, const std::string& from,
                                       const std::string& to) {
    // Reads the fake service's state directly: page 0 of ten entries, with an empty last argument,
    // giving the descriptions in the order the list is expected to show them.
    std::vector<std::string> names;
    const auto page = service.state().transactions.page(from, to, 0, 10, {});
    for (const auto& entry : page.at("result")) {
        names.push_back(entry.at("description").get<std::string>());
    }
    return names;
}

// Drives the list against the live fake service. Waits are counted through the progress overlay,
// whose dismiss count rises once for each reply.
class LiveList : public LiveStatementsTest {
protected:
    /// Opens the filter sheet, taps the entry `title` and waits for the new reply.
    void choose(const std::string& title) {
        // Taken before the tap, so that waiting for one more dismissal waits only for this
        // choice's reply.
        const auto replies = hud::ProgressOverlay::shared().dismissCount();
        ASSERT_TRUE(events.tap(list->filterView()));
        settleScreens();
        ASSERT_TRUE(tapText(title)) << title;
        ASSERT_TRUE(awaitReplies(replies + 1));
        settleScreens();
    }
    // The list sends its first fetch when it appears; open waits for that reply before any check.
    void open() {
        list = launch();
        ASSERT_TRUE(list);
        ASSERT_TRUE(awaitReplies(1));
        settleScreens();
    }

    std::shared_ptr<List> list;
};

TEST_F(LiveList, TheStatementsFlowListsThisMonthFromTheCardService) {
    open();
    // The default This Month range runs from the first of the month to today, here March 1 to
    // March 20, 2025, and the request asks for page 0 of ten entries.
    const auto sent = fetches();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at("fromDate"), "2025-03-01");
    EXPECT_EQ(sent[0].at("toDate"), "2025-03-20");
    EXPECT_EQ(sent[0].at("pageNumber"), 0);
    EXPECT_EQ(sent[0].at("pageSize"), 10);
    EXPECT_EQ(sent[0].at("corporate"), "ZEMORAK");
    EXPECT_EQ(sent[0].at("parentEntityId"), quelvarin::NuvCD::shared()->nuvCDParams()->at("entityId"));

    EXPECT_EQ(textOf(list->navigationTitle()), "Transaction History");
    EXPECT_EQ(textOf(list->filterLabel()), "Mar 1, 2025 - Mar 20, 2025");
    const auto expected = expectedNames(*service, "2025-03-01", "2025-03-20");
    ASSERT_FALSE(expected.empty());
    const auto shown = visibleNames(*list);
    ASSERT_FALSE(shown.empty());
    // The table shows only the rows that fit, so the shown names must equal the first rows of the
    // expected page.
    EXPECT_EQ(shown,
              std::vector<std::string>(expected.begin(), expected.begin() + static_cast<long>(shown.size())));
    EXPECT_TRUE(list->transactionsEmptyLabel()->isHidden());
}

TEST_F(LiveList, EachPresetRefetchesAndRelabels) {
    open();
    struct Case {
        const char* entry;
        const char* from;
        const char* to;
        const char* label;
    };
    // Each "Last N Months" entry ends on the last day of the previous month and starts on the
    // first day of the month N months back, so from March "Last 3 Months" gives Dec 1, 2024 to Feb
    // 28, 2025. This Month comes last and brings the list back to its starting range.
    for (const auto& c : {Case{"Last 3 Months", "2024-12-01", "2025-02-28", "Dec 1, 2024 - Feb 28, 2025"},
                          Case{"Last Month", "2025-02-01", "2025-02-28", "Feb 1, 2025 - Feb 28, 2025"},
                          Case{"Last 6 Months", "2024-09-01", "2025-02-28", "Sep 1, 2024 - Feb 28, 2025"},
                          Case{"This Month", "2025-03-01", "2025-03-20", "Mar 1, 2025 - Mar 20, 2025"}}) {
        choose(c.entry);
        const auto sent = fetches();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().at("fromDate"), c.from) << c.entry;
        EXPECT_EQ(sent.back().at("toDate"), c.to) << c.entry;
        EXPECT_EQ(textOf(list->filterLabel()), c.label);
        const auto expected = expectedNames(*service, c.from, c.to);
        const auto shown = visibleNames(*list);
        ASSERT_FALSE(shown.empty()) << c.entry;
        EXPECT_EQ(shown, std::vector<std::string>(expected.begin(),
                                                  expected.begin() + static_cast<long>(shown.size())))
            << c.entry;
        // Choosing an entry also closes the sheet.
        EXPECT_FALSE(app.presentedNavigation()->presentedViewController()) << "the sheet went";
    }
}

TEST_F(LiveList, ACustomRangeIsPickedWithTwoCalendarFields) {
    open();
    ASSERT_TRUE(events.tap(list->filterView()));
    settleScreens();
    ASSERT_TRUE(tapText("Custom Range"));
    settleScreens();
    const auto cell = ui::testing::findOfType<quelvarin::NuvFilterListTableViewCell>();
    ASSERT_TRUE(cell);
    ASSERT_FALSE(cell->customDateView.lock()->isHidden());
    // Counted before the picks, because only the second date triggers a request.
    const auto replies = hud::ProgressOverlay::shared().dismissCount();
    pickDay(cell->fromDateInputField.lock(), 1736942400); // 15 January 2025, noon
    EXPECT_EQ(fetches().size(), 1u) << "one day picked asks nothing";
    pickDay(cell->toDateInputField.lock(), 1738584000); // 3 February 2025, noon
    ASSERT_TRUE(awaitReplies(replies + 1));
    settleScreens();
    const auto sent = fetches();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back().at("fromDate"), "2025-01-15");
    EXPECT_EQ(sent.back().at("toDate"), "2025-02-03");
    EXPECT_EQ(textOf(list->filterLabel()), "Jan 15, 2025 - Feb 3, 2025");
    // The custom range becomes selected filter index 4.
    EXPECT_EQ(list->selectedFilterIndex, 4u);
    EXPECT_EQ(visibleNames(*list).front(), expectedNames(*service, "2025-01-15", "2025-02-03").front());
}

// Walks a row through details and dispute: a reason must be chosen before submit is enabled, Track
// Issue keeps the pop-up open, and its close button returns to the host without calling the
// closing callback.
TEST_F(LiveList, ARowOpensItsDetailsThenADisputeEndsInTheSuccessPopUpAndCloses) {
    open();
    const auto table = list->nuvTransactionListTableView();
    ASSERT_TRUE(events.selectRow(table, {0, 0}));
    settleScreens();
    const auto details = app.presentedScreen<NuvTransactionDetailsViewController>();
    ASSERT_TRUE(details);
    EXPECT_EQ(textOf(details->navTitle()), "Transaction Details");
    EXPECT_TRUE(ui::testing::findByText("Toll Plaza location"));

    ASSERT_TRUE(events.tap(details->disputeButton()));
    settleScreens();
    const auto dispute = app.presentedScreen<quelvarin::NuvRaiseDisputeViewController>();
    ASSERT_TRUE(dispute);
    EXPECT_EQ(textOf(dispute->navTitle()), "Raise Dispute");
    EXPECT_FALSE(dispute->submitButton()->isEnabled());
    ASSERT_TRUE(tapText("Charged more than once"));
    settleScreens();
    EXPECT_TRUE(dispute->submitButton()->isEnabled());
    ASSERT_TRUE(events.tap(dispute->submitButton()));
    // A layout pass alone is enough for the success pop-up to be found.
    env.layout();
    ASSERT_TRUE(ui::testing::findByText("Issue raised successfully!"));
    ASSERT_TRUE(tapText("Track Issue"));
    EXPECT_TRUE(ui::testing::findByText("Issue raised successfully!")) << "Track Issue leaves the pop-up";
    ASSERT_TRUE(events.tap(ui::testing::findByIdentifier("closeButton")));
    settleScreens();
    EXPECT_FALSE(app.host->presentedViewController()) << "closing returns to the host";
    EXPECT_TRUE(app.closings.empty());
}

// Each back button pops exactly one screen: from the dispute to the details, then from the details
// to the list.
TEST_F(LiveList, BackFromTheDetailsAndTheDisputePopsOneScreenEach) {
    open();
    ASSERT_TRUE(events.selectRow(list->nuvTransactionListTableView(), {0, 0}));
    settleScreens();
    const auto details = app.presentedScreen<NuvTransactionDetailsViewController>();
    ASSERT_TRUE(details);
    ASSERT_TRUE(events.tap(details->disputeButton()));
    settleScreens();
    const auto dispute = app.presentedScreen<quelvarin::NuvRaiseDisputeViewController>();
    ASSERT_TRUE(dispute);
    ASSERT_TRUE(events.tap(dispute->backButton()));
    settleScreens();
    EXPECT_EQ(app.presentedScreen<NuvTransactionDetailsViewController>(), details);
    ASSERT_TRUE(events.tap(details->backButton()));
    settleScreens();
    EXPECT_EQ(app.presentedScreen<List>(), list);
}

// The scenario is applied before open, so the very first reply holds no transactions.
TEST_F(LiveList, AnEmptyHistoryShowsNoTransactions) {
    service->applyScenario("no-transactions");
    open();
    EXPECT_FALSE(list->transactionsEmptyLabel()->isHidden());
    EXPECT_TRUE(ui::testing::findByText("No transactions"));
    EXPECT_TRUE(visibleNames(*list).empty());
}

// Each test starts from a known list: SetUp launches it, seals the reply to the first request with
// two March rows and checks that they are shown.
class ScriptedList : public ScriptedStatementsTest {
protected:
    void SetUp() override {
        list = launch();
        ASSERT_TRUE(list);
        ASSERT_EQ(env.scriptedTransport().requests().size(), 1u);
        ASSERT_TRUE(answerSealed(0, replyOf({"March Grocer", "March Fuel"})));
        env.runUntilIdle();
        env.layout();
        ASSERT_EQ(visibleNames(*list), (std::vector<std::string>{"March Grocer", "March Fuel"}));
    }
    /// Opens the sheet and taps `title`; the request it sends stays unanswered.
    void choose(const std::string& title) {
        ASSERT_TRUE(events.tap(list->filterView()));
        settleScreens();
        ASSERT_TRUE(tapText(title)) << title;
        settleScreens();
    }

    std::shared_ptr<List> list;
};

// Two default entries send two requests at once (the progress overlay keeps the cardholder from
// asking again meanwhile); the reply to the older one arrives last.
TEST_F(ScriptedStatementsTest, OnlyTheReplyToTheLatestRequestIsShown) {
    // Both entries use month 0, so both ask for the same range, and the second entry, index 1,
    // ends up selected.
    const auto list = entrytest::makeScene<List>();
    ASSERT_TRUE(list);
    quelvarin::CardSectionListModelResponse thisMonth;
    thisMonth.header = "This Month";
    thisMonth.month = 0;
    quelvarin::CardSectionListModelResponse again = thisMonth;
    again.header = "Month to date";
    list->filterArrayList = {thisMonth, again};
    app.window->setRootViewController(ui::NavigationController::create(list));
    settleScreens();
    ASSERT_EQ(env.scriptedTransport().requests().size(), 2u);
    EXPECT_EQ(sentRequest(0).at("fromDate"), "2025-03-01");
    EXPECT_EQ(sentRequest(1).at("toDate"), "2025-03-20");
    // The newer request is answered first; the older reply, arriving afterwards, must not replace
    // its rows.
    ASSERT_TRUE(answerSealed(1, replyOf({"Newer Reply"})));
    env.runUntilIdle();
    ASSERT_TRUE(answerSealed(0, replyOf({"Older Reply", "Second Row"})));
    env.runUntilIdle();
    env.layout();
    EXPECT_EQ(visibleNames(*list), std::vector<std::string>{"Newer Reply"});
    EXPECT_EQ(list->selectedFilterIndex, 1u);
}

TEST_F(ScriptedList, AFailedRefusedOrUnreadableReplyKeepsTheRowsUnderTheirOwnLabel) {
    struct Case {
        const char* name;
        net::RawResponse response;
        const char* printed;
    };
    // Seals a JSON reply as a status-200 body; if sealing fails, the body is empty.
    const auto sealed = [&](const foundation::Json& reply) {
        return net::RawResponse{200, codec.sealReply(reply).value_or(""), {}, std::nullopt};
    };
    // Replies refused at the HTTP level print the shorter line, while bodies that cannot be
    // decoded print "could not be read".
    const char* const withoutResultLine = "Error in fetchTransaction - Error in fetchTenantConfig\n";
    for (const auto& c :
         {Case{"server error",
               {500, R"({"message":"down"})", {}, std::nullopt},
               "Error in fetchTransaction - "},
          Case{"refused", {401, "", {}, std::nullopt}, "Error in fetchTransaction - "},
          // A record without its result prints the list's own line for a reply it did not take.
          Case{"status false without a result", sealed({{"status", false}}), withoutResultLine},
          Case{"an exception without a result",
               sealed({{"status", false}, {"exception", {{"detailMessage", "Not now"}}}}), withoutResultLine},
          Case{"no result", sealed(foundation::Json::object()), withoutResultLine},
          Case{"a null result", sealed({{"result", nullptr}}), withoutResultLine},
          Case{"not base64", {200, "%%%not base64%%%", {}, std::nullopt}, "could not be read"},
          Case{"wrong key", {200, "QUJDREVGR0hJSktMTU5PUA==", {}, std::nullopt}, "could not be read"}}) {
        // The search starts from this offset, so only this round's console output counts.
        const auto consoleBefore = env.consoleText().size();
        choose("Last Month");
        // The label changes as soon as the entry is chosen, before any reply arrives.
        EXPECT_EQ(textOf(list->filterLabel()), "Feb 1, 2025 - Feb 28, 2025") << "shown at once: " << c.name;
        // Each round adds one request, so the one to answer is always the last.
        const auto last = env.scriptedTransport().requests().size() - 1;
        ASSERT_TRUE(env.scriptedTransport().answer(last, c.response)) << c.name;
        env.runUntilIdle();
        env.layout();
        EXPECT_EQ(visibleNames(*list), (std::vector<std::string>{"March Grocer", "March Fuel"})) << c.name;
        // After a failed reply, the label, the selected index and the rows fall back to the
        // previous range, and the empty label stays hidden.
        EXPECT_EQ(textOf(list->filterLabel()), "Mar 1, 2025 - Mar 20, 2025") << c.name;
        EXPECT_EQ(list->selectedFilterIndex, 0u) << c.name;
        EXPECT_TRUE(list->transactionsEmptyLabel()->isHidden()) << c.name << ": not \"no transactions\"";
        EXPECT_NE(env.consoleText().find(c.printed, consoleBefore), std::string::npos) << c.name;
    }
}

TEST_F(ScriptedList, AnEmptyReplyShowsNoTransactionsAndTheRowsInReplyOrder) {
    choose("Last Month");
    // Request 1 is the one choose sent; request 0 was answered in SetUp.
    ASSERT_TRUE(answerSealed(1, replyOf({})));
    env.runUntilIdle();
    env.layout();
    EXPECT_FALSE(list->transactionsEmptyLabel()->isHidden());
    EXPECT_TRUE(visibleNames(*list).empty());
    choose("Last 3 Months");
    ASSERT_TRUE(answerSealed(2, replyOf({"C", "A", "B"})));
    env.runUntilIdle();
    env.layout();
    EXPECT_TRUE(list->transactionsEmptyLabel()->isHidden());
    // Rows keep the order of the reply; they are not re-sorted.
    EXPECT_EQ(visibleNames(*list), (std::vector<std::string>{"C", "A", "B"}));
    // The chosen dates are printed to the console.
    EXPECT_NE(env.consoleText().find("FromDate--->> 2024-12-01\nToDate--->> 2025-02-28"), std::string::npos);
}

TEST_F(ScriptedStatementsTest, WithoutTheHostsRequestParametersNothingIsSent) {
    // Without the host's parameters, no request is sent and no overlay is shown, yet the default
    // label is still worked out.
    quelvarin::NuvCD::shared()->nuvCDParams() = std::nullopt;
    const auto list = launch();
    ASSERT_TRUE(list);
    EXPECT_TRUE(env.scriptedTransport().requests().empty());
    EXPECT_EQ(hud::ProgressOverlay::shared().showCount(), 0);
    EXPECT_EQ(textOf(list->filterLabel()), "Mar 1, 2025 - Mar 20, 2025");
    EXPECT_TRUE(list->transactionsEmptyLabel()->isHidden())
        << "nothing was answered: not \"no transactions\"";
}

// With no filter entries the filter box still opens the sheet, on index 0: 250 points high and with
// no row, so nothing can be chosen; a tap on the dimmed screen above it closes it, the list as it was.
TEST(NuvCDTransactionListViewControllerFilters, AnEmptyFilterListOpensAnEmptySheetOnIndexZero) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    const auto list = showCardFlowList(env, app);
    ASSERT_TRUE(list);
    env.layout();
    const auto label = list->filterLabel()->text();
    ui::testing::EventGenerator events;
    // Opened twice, to show that reopening after a close behaves the same.
    for (int opening = 1; opening <= 2; ++opening) {
        ASSERT_TRUE(events.tap(list->filterView())) << opening;
        env.advance(settle);
        env.layout();
        const auto sheet = std::dynamic_pointer_cast<NuvFilterListBottomSheetViewController>(
            list->navigationController()->presentedViewController());
        ASSERT_TRUE(sheet) << opening << ": the sheet opens";
        ASSERT_TRUE(sheet->view()->window()) << opening;
        EXPECT_EQ(sheet->selectedIndex, 0u) << opening;
        EXPECT_EQ(sheet->NuvPopupHeight(), 250) << opening;
        EXPECT_EQ(sheet->isExpand, false) << opening;
        EXPECT_EQ(sheet->nuvFilterListTableView()->numberOfRowsInSection(0), 0) << opening;
        EXPECT_TRUE(ui::testing::findAllOfType<NuvFilterListTableViewCell>().empty()) << opening;
        // This point lies above the 250-point sheet, on the dimmed area.
        ASSERT_TRUE(events.tapAt({187, 120})) << opening << ": the dimmed screen above the sheet";
        env.advance(settle);
        env.layout();
        EXPECT_FALSE(list->navigationController()->presentedViewController()) << opening << ": closed";
    }
    EXPECT_EQ(list->filterLabel()->text(), label);
    EXPECT_EQ(list->selectedFilterIndex, 0u);
    // Neither opening sends a request.
    EXPECT_TRUE(env.scriptedTransport().requests().empty()) << "no entry, no request";
}

} // namespace statements

} // namespace
