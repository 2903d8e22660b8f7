#include "Quelvarin/transactions/NuvFilterListTableViewCell.h"
#include "StatementsFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

// A cardholder in a zone with daylight saving: every transaction time is shown with the offset in
// force at that instant, on the day the card service files it under.
namespace {

using namespace statementstest;

constexpr const char* losAngeles = "America/Los_Angeles";

/// The device and the card service both in Los Angeles; the process's zone comes back afterwards.
class LosAngelesStatementsTest : public LiveStatementsTest {
protected:
    LosAngelesStatementsTest() {
        if (const char* zone = std::getenv("TZ")) {
            savedZone_ = zone;
        }
        setenv("TZ", losAngeles, 1);
        tzset();
        foundation::TimeZone::setCurrent(*foundation::TimeZone::named(losAngeles));
    }
    ~LosAngelesStatementsTest() override {
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    void SetUp() override {
        LiveStatementsTest::SetUp();
        // Milliseconds since 1970 of each transaction, newest first, as the card service keeps them.
        const struct {
            std::int64_t created;
            const char* description;
        } book[] = {
            {1742011320000, "Friday Dinner"},     // 14 March 2025, 21:02 PDT (summer time)
            {1733041800000, "December Coffee"},   // 1 December 2024, 00:30 PST (winter time)
            {1730446200000, "Halloween Taxi"},    // 1 November 2024, 00:30 PDT
            {1730442600000, "Late October Fuel"}, // 31 October 2024, 23:30 PDT
        };
        service->updateState([&](cardservice::IssuerState& state) {
            state.transactions.entries().clear();
            for (const auto& entry : book) {
                cardservice::TransactionBook::Transaction transaction;
                transaction.createdMs = entry.created;
                transaction.description = entry.description;
                transaction.amount = 12.5;
                state.transactions.entries().push_back(transaction);
            }
        });
    }

private:
    std::optional<std::string> savedZone_;
};

TEST_F(LosAngelesStatementsTest, TransactionTimesFollowDaylightSavingOnBothSidesOfTheChanges) {
    const auto list = launch();
    ASSERT_TRUE(list);
    ASSERT_TRUE(awaitReplies(1));
    settleScreens();
    // 20 March 2025, 04:20 in Los Angeles: this month so far.
    EXPECT_EQ(textOf(list->filterLabel()), "Mar 1, 2025 - Mar 20, 2025");
    EXPECT_EQ(visibleNames(*list), std::vector<std::string>{"Friday Dinner"});
    EXPECT_EQ(visibleDates(*list), std::vector<std::string>{"Mar 14-2025 - 09:02 PM"});

    // November as the cardholder picks it in the custom range's calendars.
    chooseRange(list, "Custom Range");
    const auto cell = ui::testing::findOfType<quelvarin::NuvFilterListTableViewCell>();
    ASSERT_TRUE(cell);
    const auto replies = hud::ProgressOverlay::shared().dismissCount();
    pickDay(cell->fromDateInputField.lock(), 1730462400); // 1 November 2024, noon UTC
    pickDay(cell->toDateInputField.lock(), 1732968000);   // 30 November 2024, noon UTC
    ASSERT_TRUE(awaitReplies(replies + 1));
    settleScreens();
    const auto sent = fetches();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back().at("fromDate"), "2024-11-01");
    EXPECT_EQ(sent.back().at("toDate"), "2024-11-30");
    EXPECT_EQ(visibleNames(*list), std::vector<std::string>{"Halloween Taxi"});
    EXPECT_EQ(visibleDates(*list), std::vector<std::string>{"Nov 01-2024 - 12:30 AM"})
        << "filed under November, shown on 1 November";

    // Both sides of the autumn change in one range.
    const auto more = hud::ProgressOverlay::shared().dismissCount();
    chooseRange(list, "Last 6 Months");
    ASSERT_TRUE(awaitReplies(more + 1));
    settleScreens();
    EXPECT_EQ(visibleNames(*list),
              (std::vector<std::string>{"December Coffee", "Halloween Taxi", "Late October Fuel"}));
    EXPECT_EQ(visibleDates(*list),
              (std::vector<std::string>{"Dec 01-2024 - 12:30 AM", "Nov 01-2024 - 12:30 AM",
                                        "Oct 31-2024 - 11:30 PM"}));
}

} // namespace
