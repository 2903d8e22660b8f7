#include "CardFlowFixture.h"

// A connection that closes before its reply leaves the request not answered. The client never sends
// it again by itself, so the card service hears of each step of the chain once.

namespace {

using namespace cardtest;

struct ClosedConnection {
    const char* operation;
    /// What the screen's failure path prints for a request that was not answered.
    const char* consoleLine;
};

void PrintTo(const ClosedConnection& entry, std::ostream* out) {
    *out << entry.operation;
}

class ClosedConnectionTest : public CardFlowTest, public ::testing::WithParamInterface<ClosedConnection> {};

TEST_P(ClosedConnectionTest, ReachesTheServiceOnceAndIsNotAnswered) {
    const auto& entry = GetParam();
    startService(std::string(entry.operation) + "=drop");
    presentCard();
    env.advance(3);
    settle();

    const auto received = service->requestLog().entries(entry.operation);
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].status, 0) << "its connection closed without a reply";
    for (const auto& request : service->requestLog().entries()) {
        EXPECT_NE(request.status, 409) << request.endPoint << " was refused as sent twice";
    }
    EXPECT_NE(env.consoleText().find(entry.consoleLine), std::string::npos) << env.consoleText();
}

INSTANTIATE_TEST_SUITE_P(
    CardChain, ClosedConnectionTest,
    ::testing::Values(ClosedConnection{"validateDevice",
                                       "Error in validateBindingDevice The network connection was lost."},
                      ClosedConnection{"cardDetails", "Error in getCards The network connection was lost."},
                      ClosedConnection{"fetchPreferences",
                                       "Error in fetchPreferenceRequest The network connection was lost."}));

} // namespace
