#include "Quelvarin/service/NetworkConnection.h"
#include "net/Reachability.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(IsConnectedToNetwork, NeedsReachableWithoutAConnectionToSetUp) {
    ui::testing::TestEnvironment env;
    using net::Reachability;
    const struct {
        std::optional<Reachability::Flags> flags;
        bool connected;
    } cases[] = {
        {Reachability::reachableFlag, true},
        {Reachability::reachableFlag | 1 | 8, true},
        {Reachability::reachableFlag | Reachability::connectionRequiredFlag, false},
        {Reachability::connectionRequiredFlag, false},
        {0, false},
    };
    for (const auto& c : cases) {
        Reachability::shared().forceFlags(c.flags);
        EXPECT_EQ(quelvarin::isConnectedToNetwork(), c.connected) << *c.flags;
    }
}

TEST(IsConnectedToNetwork, FlagsThatCannotBeReadMeanNoNetwork) {
    ui::testing::TestEnvironment env;
    net::Reachability::shared().setReferenceCreationFails(true);
    EXPECT_FALSE(quelvarin::isConnectedToNetwork());
}

} // namespace
