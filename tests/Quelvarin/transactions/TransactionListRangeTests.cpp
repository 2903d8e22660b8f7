#include "Quelvarin/entry/NuvCD.h"
#include "StatementsFixture.h"
#include "net/Reachability.h"
#include "testing/Finders.h"
#include "ui/controllers/NavigationController.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The filter box names the range whose rows the list shows: a request that ends without rows puts
// the label and index of the shown rows back, whichever way it ends.
namespace {

using namespace statementstest;

const char* const march = "Mar 1, 2025 - Mar 20, 2025";
const char* const february = "Feb 1, 2025 - Feb 28, 2025";

class LiveRanges : public LiveStatementsTest {
protected:
    void SetUp() override {
        LiveStatementsTest::SetUp();
        list = launch();
        ASSERT_TRUE(list);
        ASSERT_TRUE(awaitReplies(1));
        settleScreens();
        openedIndex = list->selectedFilterIndex;
        marchRows = visibleNames(*list);
        ASSERT_FALSE(marchRows.empty());
    }

    std::shared_ptr<List> list;
    std::size_t openedIndex = 0;
    std::vector<std::string> marchRows;
};

TEST_F(LiveRanges, AFetchThatEndsWithoutRowsPutsTheShownRangeBack) {
    struct Case {
        const char* name;
        const char* scenario; // the card service's fault, or none
        bool offline;
    };
    for (const auto& c :
         {Case{"the card service's challenge, dropped", "fetchTransactions=unauthenticated", false},
          Case{"a closed connection", "fetchTransactions=drop", false}, Case{"no network", nullptr, true}}) {
        if (c.scenario) {
            ASSERT_TRUE(service->applyScenario(c.scenario)) << c.name;
        }
        net::Reachability::shared().force(!c.offline);
        const auto replies = hud::ProgressOverlay::shared().dismissCount();
        const auto sent = fetches().size();
        chooseRange(list, "Last Month");
        if (!c.offline) {
            ASSERT_TRUE(awaitReplies(replies + 1)) << c.name;
            settleScreens();
            EXPECT_GT(fetches().size(), sent) << c.name << ": the request reached the card service";
        } else {
            EXPECT_EQ(fetches().size(), sent) << c.name;
            EXPECT_NE(env.consoleText().find("No Internet"), std::string::npos);
        }
        EXPECT_EQ(textOf(list->filterLabel()), march) << c.name;
        EXPECT_EQ(list->selectedFilterIndex, openedIndex) << c.name;
        EXPECT_EQ(visibleNames(*list), marchRows) << c.name;
        EXPECT_TRUE(list->transactionsEmptyLabel()->isHidden()) << c.name;
        service->clearFaults();
    }
    net::Reachability::shared().force(true);

    // The card service answers again: the range and its rows come together.
    const auto replies = hud::ProgressOverlay::shared().dismissCount();
    chooseRange(list, "Last Month");
    ASSERT_TRUE(awaitReplies(replies + 1));
    settleScreens();
    EXPECT_EQ(textOf(list->filterLabel()), february);
    EXPECT_NE(visibleNames(*list), marchRows);
}

class ScriptedRanges : public ScriptedStatementsTest {
protected:
    void SetUp() override {
        list = launch();
        ASSERT_TRUE(list);
        ASSERT_TRUE(answerSealed(0, replyOf({"March Grocer", "March Fuel"})));
        env.runUntilIdle();
        env.layout();
        openedIndex = list->selectedFilterIndex;
    }
    std::size_t requestCount() { return env.scriptedTransport().requests().size(); }
    void expectMarchShown(const std::string& name) {
        EXPECT_EQ(textOf(list->filterLabel()), march) << name;
        EXPECT_EQ(list->selectedFilterIndex, openedIndex) << name;
        EXPECT_EQ(visibleNames(*list), (std::vector<std::string>{"March Grocer", "March Fuel"})) << name;
    }

    std::shared_ptr<List> list;
    std::size_t openedIndex = 0;
};

// A 401 challenge with an empty body is dropped by the request layer without a reply.
TEST_F(ScriptedRanges, ADroppedChallengePutsTheShownRangeBack) {
    chooseRange(list, "Last Month");
    ASSERT_EQ(textOf(list->filterLabel()), february) << "shown at once";
    ASSERT_EQ(requestCount(), 2u);
    ASSERT_TRUE(env.scriptedTransport().answer(1, {401, "", {{"WWW-Authenticate", "Bearer"}}, std::nullopt}));
    env.runUntilIdle();
    env.layout();
    expectMarchShown("dropped");
    EXPECT_EQ(env.consoleText().find("Error in fetchTransaction"), std::string::npos)
        << "the drop is silent, as before";
}

// Requests that never leave: no network, and the stops before sending (no request parameters, an
// "entityId" with no JSON form, a service URL without its token).
TEST_F(ScriptedRanges, ARequestThatIsNotSentPutsTheShownRangeBack) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::function<void()> mend;
    };
    auto& entry = *quelvarin::NuvCD::shared();
    const auto parameters = entry.nuvCDParams();
    const Case cases[] = {
        {"no network", [] { net::Reachability::shared().force(false); },
         [] { net::Reachability::shared().force(true); }},
        {"no request parameters", [&] { entry.nuvCDParams() = std::nullopt; },
         [&] { entry.nuvCDParams() = parameters; }},
        {"an entityId with no JSON form",
         [&] {
             entry.nuvCDParams() = foundation::Json{{"entityId", "\xff\xfe"}};
         },
         [&] { entry.nuvCDParams() = parameters; }},
    };
    for (const auto& c : cases) {
        c.spoil();
        chooseRange(list, "Last Month");
        c.mend();
        EXPECT_EQ(requestCount(), 1u) << c.name << ": nothing went out";
        expectMarchShown(c.name);
    }
}

/// Two entries of this month, then last month: loading sends two requests at once.
std::vector<quelvarin::CardSectionListModelResponse> overlappingEntries() {
    std::vector<quelvarin::CardSectionListModelResponse> entries;
    for (const auto& [header, month] :
         {std::pair{"This Month", 0}, {"Month to Date", 0}, {"Last Month", 1}}) {
        auto& entry = entries.emplace_back();
        entry.header = header;
        entry.month = month;
    }
    return entries;
}

/// How a later request of the list ends without rows.
struct LaterFailure {
    const char* name;
    net::RawResponse response;
};

void PrintTo(const LaterFailure& failure, std::ostream* out) {
    *out << failure.name;
}

// Two entries of this month send two requests as the list loads; the first reply lifts the progress
// overlay while the second is still on its way. The rows that came stay shown whichever later
// request fails, under the label of their own range.
class ScriptedOverlappingRanges : public ScriptedStatementsTest {
protected:
    void SetUp() override {
        list = entrytest::makeScene<List>();
        ASSERT_TRUE(list);
        list->filterArrayList = overlappingEntries();
        app.window->setRootViewController(ui::NavigationController::create(list));
        settleScreens();
        ASSERT_EQ(env.scriptedTransport().requests().size(), 2u) << "one request per entry of this month";
        answerRows(0, {"March Grocer", "March Fuel"});
        ASSERT_FALSE(hud::ProgressOverlay::shared().isVisible()) << "the first reply lifts the overlay";
    }
    /// Request `index` answers with one row per name.
    void answerRows(std::size_t index, const std::vector<std::string>& names) {
        ASSERT_TRUE(answerSealed(index, replyOf(names)));
        env.runUntilIdle();
        env.layout();
    }
    void expectShown(const std::vector<std::string>& rows, const char* label, std::size_t index,
                     const std::string& when) {
        EXPECT_EQ(visibleNames(*list), rows) << when;
        EXPECT_TRUE(list->transactionsEmptyLabel()->isHidden()) << when;
        EXPECT_EQ(textOf(list->filterLabel()), label) << when;
        EXPECT_EQ(list->selectedFilterIndex, index) << when;
    }
    void expectFirstRowsShown(const std::string& when) {
        expectShown({"March Grocer", "March Fuel"}, march, 0, when + ": the entry whose rows are shown");
    }

    std::shared_ptr<List> list;
};

class ScriptedOverlappingFailures : public ScriptedOverlappingRanges,
                                    public ::testing::WithParamInterface<LaterFailure> {
protected:
    /// Request `index` ends as the parameter says.
    void fail(std::size_t index) {
        ASSERT_TRUE(env.scriptedTransport().answer(index, GetParam().response));
        env.runUntilIdle();
        env.layout();
    }
};

TEST_P(ScriptedOverlappingFailures, TheSecondRequestFailingLeavesTheRowsOfTheFirst) {
    fail(1);
    expectFirstRowsShown("the second request of this month failed");
}

TEST_P(ScriptedOverlappingFailures, ARangeChosenMeanwhileFailingLeavesTheRowsShown) {
    chooseRange(list, "Last Month");
    ASSERT_EQ(textOf(list->filterLabel()), february) << "shown at once";
    ASSERT_EQ(env.scriptedTransport().requests().size(), 3u);
    fail(2);
    expectFirstRowsShown("the chosen range failed");

    // The request still on its way answers with rows: they replace the rows, under their label.
    answerRows(1, {"March Rent"});
    expectShown({"March Rent"}, march, 1, "the second request of this month answered");
}

// Rows that came while a chosen range is awaited replace the rows, under that range's label until
// its own reply comes and replaces them.
TEST_F(ScriptedOverlappingRanges, TheAwaitedRangeStillReplacesTheRowsThatCameMeanwhile) {
    chooseRange(list, "Last Month");
    answerRows(1, {"March Rent"});
    expectShown({"March Rent"}, february, 2, "the range awaited keeps its label");
    answerRows(2, {"February Rent"});
    expectShown({"February Rent"}, february, 2, "the range chosen answered");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ScriptedOverlappingFailures,
    ::testing::Values(LaterFailure{"ServerError", {500, R"({"message":"down"})", {}, std::nullopt}},
                      LaterFailure{"DroppedChallenge",
                                   {401, "", {{"WWW-Authenticate", "Bearer"}}, std::nullopt}},
                      LaterFailure{"NotBase64", {200, "%%%not base64%%%", {}, std::nullopt}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same against the local card service: every "fetchTransactions" after the first fails.
TEST_F(LiveStatementsTest, TheRowsThatCameStayWhenLaterRequestsFail) {
    ASSERT_TRUE(service->applyScenario("fetchTransactions=500@2"));
    const auto list = entrytest::makeScene<List>();
    ASSERT_TRUE(list);
    list->filterArrayList = overlappingEntries();
    const auto printed = [&] {
        const auto console = env.consoleText();
        std::size_t lines = 0;
        for (auto at = console.find("Error in fetchTransaction"); at != std::string::npos;
             at = console.find("Error in fetchTransaction", at + 1)) {
            ++lines;
        }
        return lines;
    };
    // Whether the rows went to the later of the first two requests (ids grow in the order they are
    // sent): the earlier one's failure, handled after those rows, is stale and dropped unprinted.
    const auto rowsWentToTheLater = [&] {
        const auto entries = service->requestLog().entries("fetchTransactions");
        if (entries.size() < 2 || entries[0].status == 0 || entries[1].status == 0) {
            return false;
        }
        const auto id = [](const auto& entry) {
            return std::stod(entry.request.value("requestId", std::string("0")));
        };
        const bool firstAnswered = entries[0].status == 200;
        return id(entries[firstAnswered ? 0 : 1]) > id(entries[firstAnswered ? 1 : 0]);
    };
    // The replies handled: rows shown, and each failure's console line that is not stale.
    const auto handled = [&](const std::function<bool()>& failuresHandled) {
        return env.runUntil([&] { return !list->resultModel.empty() && failuresHandled(); }, 10);
    };
    app.window->setRootViewController(ui::NavigationController::create(list));
    env.layout();
    ASSERT_TRUE(handled([&] { return printed() == 1 || rowsWentToTheLater(); }))
        << "the rows of the request answered, and the other's failure";
    settleScreens();
    ASSERT_EQ(fetches().size(), 2u);
    const auto shown = visibleNames(*list);
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(textOf(list->filterLabel()), march);
    // The entry of the request answered: the two may reach the service in either order.
    const auto index = list->selectedFilterIndex;
    EXPECT_LT(index, 2u);

    const auto printedBefore = printed();
    chooseRange(list, "Last Month");
    ASSERT_TRUE(handled([&] { return printed() == printedBefore + 1; }));
    settleScreens();
    ASSERT_EQ(fetches().size(), 3u);
    EXPECT_EQ(visibleNames(*list), shown);
    EXPECT_EQ(textOf(list->filterLabel()), march);
    EXPECT_EQ(list->selectedFilterIndex, index);
    EXPECT_TRUE(list->transactionsEmptyLabel()->isHidden());
}

class ScriptedLongList : public ScriptedStatementsTest {
protected:
    /// A reply of `count` rows named "<prefix> 1" ... "<prefix> <count>".
    static foundation::Json rowsNamed(const std::string& prefix, int count) {
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i) {
            names.push_back(prefix + " " + std::to_string(i));
        }
        return replyOf(names);
    }
};

// Another range starts at its first row, not at the place the last one was left.
TEST_F(ScriptedLongList, ANewRangeStartsAtTheTopOfTheList) {
    const auto list = launch();
    ASSERT_TRUE(list);
    ASSERT_TRUE(answerSealed(0, rowsNamed("March", 40)));
    env.runUntilIdle();
    env.layout();
    const auto table = list->nuvTransactionListTableView();
    ASSERT_TRUE(events.scroll(table, {0, 1200}));
    env.layout();
    ASSERT_NE(visibleNames(*list).front(), "March 1");

    chooseRange(list, "Last Month");
    ASSERT_TRUE(answerSealed(1, rowsNamed("February", 40)));
    env.runUntilIdle();
    env.layout();
    EXPECT_EQ(table->contentOffset().y, -table->adjustedContentInset().top);
    ASSERT_FALSE(visibleNames(*list).empty());
    EXPECT_EQ(visibleNames(*list).front(), "February 1");
}

// Rows not yet on screen count with the height rows are drawn at: the content height is the same
// wherever the list is scrolled to, and the last row ends where the content ends.
TEST_F(ScriptedLongList, TheContentHeightHoldsStillWhileALongListScrolls) {
    const auto list = launch();
    ASSERT_TRUE(list);
    ASSERT_TRUE(answerSealed(0, rowsNamed("Row", 300)));
    env.runUntilIdle();
    env.layout();
    const auto table = list->nuvTransactionListTableView();
    const double height = table->contentSize().height;
    const auto first = table->cellForRow({0, 0});
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(height, 300 * first->frame().height()) << "every row as tall as the first drawn";
    for (double offset = 0; offset < height; offset += 2000) {
        ASSERT_TRUE(events.scroll(table, {0, offset}));
        env.layout();
        EXPECT_DOUBLE_EQ(table->contentSize().height, height) << "at " << offset;
    }
    ASSERT_TRUE(events.scroll(table, {0, height}));
    env.layout();
    EXPECT_DOUBLE_EQ(table->contentSize().height, height);
    EXPECT_EQ(visibleNames(*list).back(), "Row 300");
}

} // namespace
