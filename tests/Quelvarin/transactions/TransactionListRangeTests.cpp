#include "Quelvarin/entry/NuvCD.h"
#include "StatementsFixture.h"
#include "net/Reachability.h"
#include "testing/Finders.h"
#include "ui/controllers/NavigationController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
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
