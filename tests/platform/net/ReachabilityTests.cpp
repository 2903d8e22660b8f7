/*
 * Checks the shared Reachability object inside a TestEnvironment. It starts as reachable with only
 * the reachable flag. Forced flags take precedence over a forced yes/no answer, and a required
 * connection makes the host unreachable even when the reachable flag is set. A failed reference
 * creation gives no flags and reports unreachable, and clearing the forced answer returns to the
 * system's own flags.
 */
#include "net/Reachability.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using net::Reachability;

TEST(Reachability, TheTestEnvironmentStartsOnline) {
    ui::testing::TestEnvironment env;
    EXPECT_TRUE(Reachability::shared().isReachable());
    EXPECT_EQ(Reachability::shared().flagsForIPv4Zero(), Reachability::reachableFlag);
}

TEST(Reachability, ForcedAnswersAndFlags) {
    struct Case {
        const char* name;
        std::optional<bool> forced;
        std::optional<Reachability::Flags> flags;
        bool creationFails;
        std::optional<Reachability::Flags> expectedFlags;
        bool reachable;
    };
    // `both` checks that `connectionRequiredFlag` makes the result unreachable even though
    // `reachableFlag` is also set.
    const auto both = Reachability::reachableFlag | Reachability::connectionRequiredFlag;
    const std::vector<Case> cases = {
        {"forced online", true, std::nullopt, false, Reachability::reachableFlag, true},
        {"forced offline", false, std::nullopt, false, Reachability::Flags{0}, false},
        {"reachable but a connection is required first", true, both, false, both, false},
        {"connection required alone", true, Reachability::connectionRequiredFlag, false,
         Reachability::connectionRequiredFlag, false},
        {"flags win over the forced answer", false, Reachability::reachableFlag, false,
         Reachability::reachableFlag, true},
        {"the reference cannot be created", true, Reachability::reachableFlag, true, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::TestEnvironment env;
        auto& reachability = Reachability::shared();
        reachability.force(c.forced);
        reachability.forceFlags(c.flags);
        reachability.setReferenceCreationFails(c.creationFails);
        // The forced answer and flags persist on the shared object, so every case sets all three
        // overrides before checking.
        EXPECT_EQ(reachability.flagsForIPv4Zero(), c.expectedFlags);
        EXPECT_EQ(reachability.isReachable(), c.reachable);
    }
}

TEST(Reachability, ReleasingTheOverridesReturnsToTheSystemsAnswer) {
    ui::testing::TestEnvironment env;
    auto& reachability = Reachability::shared();
    reachability.force(std::nullopt);
    const auto system = reachability.flagsForIPv4Zero();
    ASSERT_TRUE(system) << "the system's flags can always be read";
    // This forces the opposite of whether the system flags include `reachableFlag`, so the forced
    // flags must differ from the system's.
    reachability.force(!(*system & Reachability::reachableFlag));
    EXPECT_NE(reachability.flagsForIPv4Zero(), system);
    reachability.force(std::nullopt);
    EXPECT_EQ(reachability.flagsForIPv4Zero(), system);
}

} // namespace
