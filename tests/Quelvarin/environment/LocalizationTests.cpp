/*
 * Checks how the localization layer picks a language and finds texts in the host application's
 * language folders. The fixture installs a host bundle with an English and an Arabic string table
 * under the test's data folder. Each test then stores a value under the "AppleLang" user default,
 * or calls setLanguage, and reads back the language, the localized bundle or single texts through
 * localizedText. Console lines show that a missing language folder is reported once, however many
 * texts are asked for.
 */
#include "HostBundle.h"
#include "Quelvarin/environment/LocalizationSystem.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "foundation/Console.h"
#include "foundation/UserDefaults.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;

// The English text is the key, so the right-hand side comes back only when the ar.lproj folder is
// the one chosen.
constexpr const char* arabicTable = "\"Has been locked\" = \"تم القفل\";\n";

struct LocalizationTest : ::testing::Test {
    LocalizationTest() {
        // The host bundle is installed before any test body runs, so
        // LocalizationSystem::shared().bundle is expected to be this host, as checked at the end
        // of the first test.
        host = entrytest::installHostBundle(
            env.dataFolder() / "Host", "com.example.host",
            {{"en", "\"Has been locked\" = \"Has been locked\";\n"}, {"ar", arabicTable}});
    }
    ui::testing::TestEnvironment env;
    std::shared_ptr<foundation::Bundle> host;
};

TEST_F(LocalizationTest, TheLanguageIsTheTextOfAppleLangOrEnglish) {
    auto& defaults = foundation::UserDefaults::standard();
    const struct {
        std::optional<foundation::Json> stored;
        const char* language;
    } cases[] = {
        {std::nullopt, "en"},
        {foundation::Json("ar"), "ar"},
        {foundation::Json(7), "en"},
        {foundation::Json(true), "en"},
    };
    for (const auto& c : cases) {
        // Each case replaces or removes the stored value: only a string is taken as the language,
        // while a number, a boolean or no value at all gives "en".
        c.stored ? defaults.set(*c.stored, "AppleLang") : defaults.remove("AppleLang");
        EXPECT_EQ(LocalizationSystem::shared().getLanguage(), c.language);
    }
    EXPECT_EQ(LocalizationSystem::shared().bundle, host);
}

TEST_F(LocalizationTest, TextsComeFromTheHostsFolderOfTheLanguageWithEnglishAsTheKey) {
    foundation::UserDefaults::standard().set(foundation::Json("ar"), "AppleLang");
    const auto bundle = localizedBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundlePath().filename(), "ar.lproj");
    EXPECT_EQ(localizedText("Has been locked"), "تم القفل");
    // A key that is missing from the table comes back unchanged and prints nothing.
    EXPECT_EQ(localizedText("Daily Limit set Successfully"), "Daily Limit set Successfully");
    EXPECT_TRUE(foundation::Console::shared().lines().empty());
}

TEST_F(LocalizationTest, WithoutTheLanguageFolderTheEnglishTextShowsAndOneLineSaysWhy) {
    foundation::UserDefaults::standard().set(foundation::Json("fr"), "AppleLang");
    // There is no fr.lproj, so there is no localized bundle; the console is cleared after this
    // call so that only lines from the text look-ups below are counted.
    EXPECT_FALSE(localizedBundle());
    foundation::Console::shared().clear();
    EXPECT_EQ(localizedText("Has been locked"), "Has been locked");
    // A screen asks for many texts: the missing folder is told of once.
    EXPECT_EQ(localizedText("Manage Card"), "Manage Card");
    EXPECT_EQ(localizedText("Has been locked"), "Has been locked");
    EXPECT_EQ(foundation::Console::shared().lines(),
              std::vector<std::string>{
                  "No language folder fr.lproj in the host application; showing English texts"});
}

TEST_F(LocalizationTest, SetLanguageLastsOnlyUntilTheNextLookUp) {
    // Nothing is stored under AppleLang in this test, so the look-up in localizedBundle falls back
    // to English rather than keeping "ar".
    setLanguage("ar");
    const auto bundle = localizedBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundlePath().filename(), "en.lproj");
}

} // namespace
