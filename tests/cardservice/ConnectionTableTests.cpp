// Which connection gives way to a new one once every place is taken: one whose head showed no
// token first, then a new one whose first head has not come, oldest first, but only once its grace
// is over; a head being judged last. The table alone, as the server's loop drives it.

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

/// Long enough that no busy processor makes a young connection look old.
constexpr std::chrono::milliseconds kGrace(1000);

TEST(ConnectionTableTest, ANewConnectionGivesWayAfterHeadsWithoutATokenAndOnlyOnceItsGraceIsOver) {
    ConnectionTable table(3, kGrace);
    Place first, second, third;
    ASSERT_TRUE(table.admit(first));
    ASSERT_TRUE(table.admit(second));
    ASSERT_TRUE(table.admit(third));
    EXPECT_EQ(table.room(), 0u) << "three heads on their way: a newcomer waits";

    table.yielding(second); // its head showed no token
    EXPECT_EQ(table.room(), 1u);
    Place fourth;
    ASSERT_TRUE(table.admit(fourth));
    EXPECT_TRUE(second.evicted) << "the head without a token goes";
    EXPECT_FALSE(first.evicted) << "before an older connection whose head has not come";
    EXPECT_EQ(table.room(), 0u);

    std::this_thread::sleep_for(kGrace + std::chrono::milliseconds(100));
    table.yielding(third, ConnectionTable::Turn::Late); // its head is being judged
    EXPECT_EQ(table.room(), 2u) << "the first and the fourth are past their grace";
    Place fifth;
    ASSERT_TRUE(table.admit(fifth));
    EXPECT_TRUE(first.evicted) << "the oldest goes first";
    EXPECT_FALSE(fourth.evicted);
    EXPECT_EQ(table.room(), 1u);
    Place sixth;
    ASSERT_TRUE(table.admit(sixth));
    EXPECT_TRUE(fourth.evicted);
    EXPECT_FALSE(third.evicted) << "a head being judged goes last";
    EXPECT_EQ(table.room(), 0u);

    for (Place* place : {&third, &fifth, &sixth}) {
        table.leave(*place);
    }
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.room(), 3u);
}

} // namespace
} // namespace cardservice::testing
