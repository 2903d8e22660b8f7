#include "StatementsFixture.h"

#include "foundation/Locale.h"

#include <algorithm>
#include <cctype>

namespace statementstest {

/// The statements flow on a device whose locale writes its own digits.
class StatementsDeviceLocaleTest : public LiveStatementsTest,
                                   public ::testing::WithParamInterface<const char*> {
protected:
    /// Opens the filter sheet, taps `title` and waits for its reply.
    void choose(const std::shared_ptr<List>& list, const std::string& title) {
        const auto replies = hud::ProgressOverlay::shared().dismissCount();
        chooseRange(list, title);
        ASSERT_TRUE(awaitReplies(replies + 1));
        settleScreens();
    }
};

// The card service reads its days one way: the range goes in Latin digits and its rows come back.
TEST_P(StatementsDeviceLocaleTest, TheRangesAreSentInLatinDigitsAndTheirTransactionsListed) {
    foundation::Locale::setCurrent(foundation::Locale(GetParam()));
    const auto list = launch();
    ASSERT_TRUE(list);
    ASSERT_TRUE(awaitReplies(1));
    settleScreens();
    ASSERT_NO_FATAL_FAILURE(choose(list, "Last Month"));

    const auto sent = fetches();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].at("fromDate"), "2025-03-01");
    EXPECT_EQ(sent[0].at("toDate"), "2025-03-20");
    EXPECT_EQ(sent[1].at("fromDate"), "2025-02-01");
    EXPECT_EQ(sent[1].at("toDate"), "2025-02-28");
    for (const auto& entry : service->requestLog().entries("fetchTransactions")) {
        EXPECT_EQ(entry.status, 200);
    }
    EXPECT_FALSE(visibleNames(*list).empty()) << "the month's transactions are listed";
    EXPECT_TRUE(list->transactionsEmptyLabel()->isHidden());
}

INSTANTIATE_TEST_SUITE_P(DeviceLocales, StatementsDeviceLocaleTest,
                         ::testing::Values("ar_SA", "ar_EG", "fa_IR", "hi_IN@numbers=deva", "en_US"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::ranges::replace_if(
                                 name, [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
                             return name;
                         });

} // namespace statementstest
