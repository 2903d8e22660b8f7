/*
 * Checks the framework's start-up report of declared nibs and scenes that are missing, found as
 * console lines starting with `missingLine`. A normal card launch must write no such line. Each
 * failing case hides one nib or scene in a fresh environment and launches twice, and exactly one
 * line naming it must appear.
 */
#include "HostApp.h"
#include "foundation/Console.h"
#include "ui/resources/NibRegistry.h"
#include "ui/resources/StoryboardRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace quelvarin;
using entrytest::HostApp;

constexpr const char* missingLine = "Framework resources missing: ";

/// The console lines that say declared resources are missing.
std::vector<std::string> missingResourceLines() {
    std::vector<std::string> found;
    for (const auto& line : foundation::Console::shared().lines()) {
        // Only lines with the prefix count, so other console output does not affect the check.
        if (line.starts_with(missingLine)) {
            found.push_back(line);
        }
    }
    return found;
}

TEST(FrameworkResources, EveryDeclaredNibAndSceneIsThereAfterTheStartUp) {
    ui::testing::TestEnvironment env;
    HostApp app(env);

    ASSERT_TRUE(app.launch(env, NuvFlowType::card));

    EXPECT_TRUE(missingResourceLines().empty());
}

TEST(FrameworkResources, ADeclaredNibOrSceneThatIsMissingIsNamedOnceOverTwoStartUps) {
    const struct {
        const char* name;
        std::function<void()> makeMissing;
        const char* line;
    } cases[] = {
        {"nib", [] { ui::NibRegistry::hide("com.quelvarin.sdk", "OTPView"); }, "nib OTPView"},
        {"component nib", [] { ui::NibRegistry::hide("com.ostrevalkine.resources", "NuvPopAlert"); },
         "nib NuvPopAlert"},
        {"scene",
         [] {
             // The scene is hidden by bundle identifier, storyboard name and scene identifier.
             ui::StoryboardRegistry::hideScene("com.quelvarin.sdk", "NuvCD", "NuvRaiseDisputeViewController");
         },
         "scene NuvRaiseDisputeViewController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::TestEnvironment env;
        HostApp app(env);
        c.makeMissing();

        ASSERT_TRUE(app.launch(env, NuvFlowType::card));
        // The second start-up must not repeat the line, which the single-entry vector below
        // checks.
        ASSERT_TRUE(app.launch(env, NuvFlowType::card));

        // The expected line is the prefix followed by the kind and name, for example "nib
        // OTPView".
        EXPECT_EQ(missingResourceLines(), std::vector<std::string>{std::string(missingLine) + c.line});
    }
}

} // namespace
