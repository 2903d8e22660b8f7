#include "dispatch/RunLoop.h"
#include "foundation/Shared.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the teardown at exit frees, and in which order.
std::string& freed() {
    static std::string order;
    return order;
}

struct Animations {
    ~Animations() { freed() += "animations "; }
};

// Made after the animations it reaches when freed, as the application's windows reach the animator.
struct Windows {
    Windows() { foundation::sharedInstance<Animations>(); }
    ~Windows() {
        freed() += "windows ";
        // A view freed with a window cancels its animations and schedules their completions.
        foundation::sharedInstance<Animations>();
        dispatch::main().async([] { freed() += "never-run "; });
    }
};

TEST(SharedRegistry, TeardownFreesNewestFirstUntilNothingIsMadeAgain) {
    ui::testing::TestEnvironment env;
    freed().clear();
    foundation::sharedInstance<Windows>();
    foundation::SharedRegistry::tearDown();
    // The windows go first; the animations they made again on the way go in the next round.
    EXPECT_EQ(freed(), "windows animations ");
    EXPECT_EQ(dispatch::main().pendingCount(), 0u);
    env.runUntilIdle();
    EXPECT_EQ(freed(), "windows animations ");
}

} // namespace
