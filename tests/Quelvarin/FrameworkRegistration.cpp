// The framework's suites make its screens and cells directly, not through the start-up that
// registers their nibs and scenes: they register them once, as `NuvCD::present` does, before the
// first test.

#include "Quelvarin/entry/FrameworkResources.h"

#include <gtest/gtest.h>

namespace {

class FrameworkRegistration : public ::testing::Environment {
public:
    void SetUp() override { quelvarin::registerFrameworkResources(); }
};

[[maybe_unused]] ::testing::Environment* const frameworkRegistration =
    ::testing::AddGlobalTestEnvironment(new FrameworkRegistration);

} // namespace
