// Which connection gives way to a new one once every place is taken: one that showed something and
// now waits first (here a body without a token past its grace); then, by age, new connections whose
// first head has not come and bodies without a token within their grace, a body's age counted from
// its judgement; a head being judged last. Connections that have sent nothing never hold intake
// back. The table alone, as the server's loop drives it.

#include "cardservice/ConnectionTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace cardservice::testing {
namespace {

/// A connection that notes when the table closes it.
class Place final : public ConnectionTable::Member {
public:
    void evict() override { evicted = true; }
    bool evicted = false;
};

/// Long enough that no busy processor lets a body's grace run out between two steps.
constexpr std::chrono::milliseconds kGrace(1000);

TEST(ConnectionTableTest, NewConnectionsAndBodiesWithoutATokenGiveWayByAgeAndABodyPastItsGraceFirst) {
    ConnectionTable table(3, kGrace);
    Place first, second, third;
    ASSERT_TRUE(table.admit(first));
    ASSERT_TRUE(table.admit(second));
    ASSERT_TRUE(table.admit(third));
    EXPECT_EQ(table.room(), 3u) << "connections that have sent nothing make room for newcomers";

    table.yielding(second, ConnectionTable::Turn::Body); // its head showed no token; its body comes
    Place fourth;
    ASSERT_TRUE(table.admit(fourth));
    EXPECT_TRUE(first.evicted) << "the oldest connection that has sent nothing goes";
    EXPECT_FALSE(second.evicted) << "before a body awaited since after it came";
    EXPECT_FALSE(third.evicted) << "and before a connection that came before that body's head was judged";
    Place fifth;
    ASSERT_TRUE(table.admit(fifth));
    EXPECT_TRUE(third.evicted) << "older than the body's judgement";
    EXPECT_FALSE(second.evicted);

    std::this_thread::sleep_for(kGrace + std::chrono::milliseconds(100));
    Place sixth;
    ASSERT_TRUE(table.admit(sixth));
    EXPECT_TRUE(second.evicted) << "a body that has not come within its grace goes first";
    EXPECT_FALSE(fourth.evicted) << "before connections older than its judgement now";

    table.yielding(sixth, ConnectionTable::Turn::Late); // its head is being judged
    EXPECT_EQ(table.room(), 2u);
    Place seventh, eighth;
    ASSERT_TRUE(table.admit(seventh));
    ASSERT_TRUE(table.admit(eighth));
    EXPECT_TRUE(fourth.evicted);
    EXPECT_TRUE(fifth.evicted);
    EXPECT_FALSE(sixth.evicted) << "a head being judged goes last";
    EXPECT_EQ(table.room(), 2u);

    for (Place* place : {&sixth, &seventh, &eighth}) {
        table.leave(*place);
    }
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.room(), 3u);
}

} // namespace
} // namespace cardservice::testing
