#include "Quelvarin/service/RequestIdSequence.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <set>

namespace quelvarin {
namespace {

TEST(RequestIdSequenceTest, DistinctRequestsGetDistinctIdsWhileTheClockStandsStill) {
    ui::testing::TestEnvironment environment;
    auto& sequence = RequestIdSequence::shared();
    const foundation::Date now(1700000000.0);
    EXPECT_EQ(sequence.next(now), "1700000000000.0");
    std::set<std::string> ids{"1700000000000.0"};
    for (int i = 0; i < 50; ++i) {
        const std::string id = sequence.next(now);
        EXPECT_TRUE(id.starts_with("1700000000000.")) << id;
        EXPECT_TRUE(ids.insert(id).second) << id;
    }
    // A clock that moves on is followed again; one that goes back is not.
    EXPECT_EQ(sequence.next(foundation::Date(1700000000.5)), "1700000000500.0");
    EXPECT_NE(sequence.next(now), "1700000000000.0");
}

} // namespace
} // namespace quelvarin
