/*
 * Tests how Bundle finds resource folders: by identifier across a settable search path or across
 * the defaults that modules and installation add, and by path. Resource lookup accepts the
 * extension with or without a leading dot. The tests also cover reading Info.json, string tables
 * chosen by language folder and by the current locale, and the single console message for a
 * missing required bundle, which lists the folders searched. Each test first writes files under
 * the environment's data folder and sets the search path, then looks bundles up.
 */
#include "foundation/Bundle.h"
#include "foundation/Console.h"
#include "foundation/Locale.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

using foundation::Bundle;
namespace fs = std::filesystem;

// Creates the parent folders first, and truncates so that rewriting a file replaces its earlier
// content.
void write(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// Two bundles under one search-path folder, and a host folder with language tables.
struct Fixture {
    explicit Fixture(const fs::path& root)
        : root(root) {
        write(root / "bundles/sdk/Info.json", R"({"CFBundleIdentifier": "com.quelvarin.sdk"})");
        write(root / "bundles/sdk/Initial_MasterConfig.json", "{}");
        write(root / "bundles/components/Info.json",
              R"({"CFBundleIdentifier": "com.ostrevalkine.components", "CFBundleName": "Resources"})");
        write(root / "bundles/components/NuvColors.json", "{}");
        // A numeric identifier, so the host bundle has an Info dictionary but no text identifier.
        write(root / "host/Info.json", R"({"CFBundleIdentifier": 42})");
        write(root / "host/en.lproj/Localizable.strings", R"("Cancel" = "Cancel";)");
        // The empty "Retry" value checks that an empty translation is returned as it is rather
        // than falling back to the key.
        write(root / "host/ar.lproj/Localizable.strings", R"("Cancel" = "إلغاء"; "Retry" = "";)");
        write(root / "host/ar.lproj/Other.strings", R"("Cancel" = "other";)");
        // The first search folder does not exist, so lookups must skip it; it still appears in the
        // missing-bundle message.
        Bundle::setSearchPath(std::vector<fs::path>{root / "missing", root / "bundles"});
    }
    fs::path root;
};

TEST(Bundle, FindsBundlesByIdentifierOnTheSearchPath) {
    ui::testing::TestEnvironment env;
    const Fixture fixture(env.dataFolder());
    const auto sdk = Bundle::withIdentifier("com.quelvarin.sdk");
    ASSERT_TRUE(sdk);
    // A second lookup returns the same object, so bundles are kept per identifier.
    EXPECT_EQ(sdk, Bundle::withIdentifier("com.quelvarin.sdk"));
    EXPECT_EQ(sdk->bundleIdentifier(), "com.quelvarin.sdk");
    EXPECT_EQ(sdk->pathForResource("Initial_MasterConfig", ".json"),
              sdk->bundlePath() / "Initial_MasterConfig.json");
    EXPECT_EQ(sdk->pathForResource("Initial_MasterConfig", "json"),
              sdk->bundlePath() / "Initial_MasterConfig.json");
    EXPECT_EQ(sdk->pathForResource("Initial_MasterConfig", "xml"), std::nullopt);
    EXPECT_EQ(sdk->pathForResource("", "json"), std::nullopt);
    EXPECT_EQ(Bundle::withIdentifier("com.unknown"), nullptr);
}

TEST(Bundle, TheComponentLibrarysResourcesBundleIsItsOwnFolder) {
    ui::testing::TestEnvironment env;
    const Fixture fixture(env.dataFolder());
    const auto components = Bundle::withIdentifier("com.ostrevalkine.components");
    ASSERT_TRUE(components);
    // Before any Resources.bundle folder exists, asking the components bundle for Resources.bundle
    // gives its own folder, because its CFBundleName is Resources, so NuvColors is found there.
    const auto resources = Bundle::atPath(*components->pathForResource("Resources", "bundle"));
    ASSERT_TRUE(resources);
    EXPECT_TRUE(resources->pathForResource("NuvColors", "json"));
    // A real nested folder wins over the bundle's own name.
    write(components->bundlePath() / "Resources.bundle/NuvColors.json", "{}");
    EXPECT_EQ(components->pathForResource("Resources", "bundle"),
              components->bundlePath() / "Resources.bundle");
}

TEST(Bundle, MissingBundlesAreEmptyResults) {
    ui::testing::TestEnvironment env;
    const Fixture fixture(env.dataFolder());
    // An explicit empty list replaces the fixture's folders, so even a bundle that is on disk is
    // not found.
    Bundle::setSearchPath(std::vector<fs::path>{});
    EXPECT_EQ(Bundle::withIdentifier("com.quelvarin.sdk"), nullptr);
    EXPECT_EQ(Bundle::atPath(env.dataFolder() / "nowhere"), nullptr);
    EXPECT_EQ(Bundle::atPath(""), nullptr);
    // Back to the defaults the modules added: the test fixture is not among them until added.
    Bundle::setSearchPath(std::nullopt);
    EXPECT_EQ(Bundle::withIdentifier("com.quelvarin.sdk"), nullptr);
    EXPECT_TRUE(Bundle::addDefaultFolder(fixture.root / "bundles"));
    // Adding the same folder twice still reports success but stores it only once.
    EXPECT_TRUE(Bundle::addDefaultFolder(fixture.root / "bundles"));
    const auto defaults = Bundle::searchPath();
    EXPECT_EQ(std::count(defaults.begin(), defaults.end(), fixture.root / "bundles"), 1) << "added once";
    EXPECT_TRUE(Bundle::withIdentifier("com.quelvarin.sdk"));
}

TEST(
    Bundle,
    AnInstalledBundleIsLookedForBesideTheProgramThenBelowItsPrefixThenInTheHostsPackageThenBelowTheConfiguredOne) {
    ui::testing::TestEnvironment env;
    Bundle::setSearchPath(std::nullopt);
    // The running test binary's folder, where the first installed location is looked for.
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path configured = env.dataFolder() / "configured";
    // As a host's compile names it: relative to where the package file was.
    const fs::path package = env.dataFolder() / "moved/lib/pkgconfig/../../share/quelvarin";

    // The package folder is stored as given, with its .. parts, as the expected list shows.
    EXPECT_TRUE(Bundle::setPackageFolder(package));
    EXPECT_TRUE(Bundle::addInstalledFolders(configured, "share/quelvarin/Sample"));

    const auto defaults = Bundle::searchPath();
    ASSERT_GE(defaults.size(), 4u);
    // The four installed locations are appended at the end of the defaults, in the order the test
    // name gives.
    const std::vector<fs::path> added(defaults.end() - 4, defaults.end());
    EXPECT_EQ(added,
              (std::vector<fs::path>{program / "Sample", program.parent_path() / "share/quelvarin/Sample",
                                     package / "Sample", configured / "share/quelvarin/Sample"}));
    write(configured / "share/quelvarin/Sample/Info.json",
          R"({"CFBundleIdentifier": "com.example.configured"})");
    write(env.dataFolder() / "moved/share/quelvarin/Sample/Info.json",
          R"({"CFBundleIdentifier": "com.example.sample"})");
    // The lookup comes only after both Info.json files and the pkgconfig folder exist, so folders
    // added earlier are searched at lookup time, not when they are added.
    fs::create_directories(env.dataFolder() / "moved/lib/pkgconfig");
    const auto sample = Bundle::withIdentifier("com.example.sample");
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->bundlePath(), fs::weakly_canonical(env.dataFolder() / "moved/share/quelvarin/Sample"));
    EXPECT_TRUE(Bundle::withIdentifier("com.example.configured"));
}

TEST(Bundle, AMissingRequiredBundleIsToldOnceWithEveryFolderLookedIn) {
    ui::testing::TestEnvironment env;
    const Fixture fixture(env.dataFolder());
    EXPECT_TRUE(Bundle::required("com.quelvarin.sdk"));
    EXPECT_TRUE(foundation::Console::shared().lines().empty()) << "a bundle that is there says nothing";

    EXPECT_FALSE(Bundle::required("com.example.missing"));
    // Only one line is expected in all, so neither a repeated identifier nor a different missing
    // one adds another message.
    EXPECT_FALSE(Bundle::required("com.example.missing"));
    EXPECT_FALSE(Bundle::required("com.example.other"));
    // The message joins the searched folders with commas in search order, then ends with advice
    // naming the environment variable.
    const std::string advice =
        ". Name the folder that holds the framework's installed bundles (share/quelvarin "
        "below the prefix it was installed to) in QUELVARIN_BUNDLE_PATH.";
    EXPECT_EQ(foundation::Console::shared().lines(),
              std::vector<std::string>{"Bundle com.example.missing not found; looked in " +
                                       (fixture.root / "missing").string() + ", " +
                                       (fixture.root / "bundles").string() + advice});
}

TEST(Bundle, AMissingRequiredBundleNamesTheEnvironmentsPathWhenItChoseTheFolders) {
    const struct {
        const char* name;
        std::optional<std::vector<fs::path>> path;
        const char* told;
    } cases[] = {
        {"the environment's", std::nullopt, "looked in QUELVARIN_BUNDLE_PATH /a, /b."},
        {"none", std::vector<fs::path>{}, "looked in no folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::TestEnvironment env;
        ::setenv("QUELVARIN_BUNDLE_PATH", "/a:/b", 1);
        Bundle::setSearchPath(c.path);
        EXPECT_FALSE(Bundle::required("com.example.missing"));
        ::unsetenv("QUELVARIN_BUNDLE_PATH");
        const auto& lines = foundation::Console::shared().lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.told), std::string::npos) << lines[0];
    }
}

TEST(Bundle, InfoDictionaryAndMainBundle) {
    ui::testing::TestEnvironment env;
    const Fixture fixture(env.dataFolder());
    const auto host = Bundle::atPath(env.dataFolder() / "host");
    ASSERT_TRUE(host);
    EXPECT_EQ(host->infoDictionary()["CFBundleIdentifier"], 42);
    EXPECT_EQ(host->bundleIdentifier(), std::nullopt); // not a text
    write(env.dataFolder() / "broken/Info.json", "{ nope");
    // An Info.json that does not parse gives an empty JSON object, and atPath still returns a
    // bundle.
    EXPECT_EQ(Bundle::atPath(env.dataFolder() / "broken")->infoDictionary(), foundation::Json::object());

    ASSERT_TRUE(Bundle::main());
    Bundle::setMain(host);
    EXPECT_EQ(Bundle::main(), host);
}

TEST(Bundle, LocalizedStringsComeFromTheLanguageFolder) {
    ui::testing::TestEnvironment env;
    const Fixture fixture(env.dataFolder());
    const auto host = Bundle::atPath(env.dataFolder() / "host");
    const auto arabic = Bundle::atPath(*host->pathForResource("ar", "lproj"));
    ASSERT_TRUE(arabic);
    EXPECT_EQ(arabic->localizedString("Cancel"), "إلغاء");
    EXPECT_EQ(arabic->localizedString("Retry"), "");
    // An unknown key comes back as itself unless a fallback value is passed.
    EXPECT_EQ(arabic->localizedString("Unknown key"), "Unknown key");
    EXPECT_EQ(arabic->localizedString("Unknown key", "fallback"), "fallback");
    // The third argument names the table, here Other.strings; a table that does not exist falls
    // back to the key.
    EXPECT_EQ(arabic->localizedString("Cancel", "", "Other"), "other");
    EXPECT_EQ(arabic->localizedString("Cancel", "", "Missing"), "Cancel");
    EXPECT_EQ(host->pathForResource("fr", "lproj"), std::nullopt);

    // From the host folder itself, the device language chooses the folder.
    foundation::Locale::setCurrent(foundation::Locale("ar"));
    EXPECT_EQ(host->localizedString("Cancel"), "إلغاء");
    foundation::Locale::setCurrent(foundation::Locale("fr_FR"));
    EXPECT_EQ(host->localizedString("Cancel"), "Cancel");
}

TEST(Bundle, AMalformedTableGivesTheKeys) {
    ui::testing::TestEnvironment env;
    // The entry lacks its closing semicolon, and the whole table then goes unused, so the key
    // comes back.
    write(env.dataFolder() / "broken.lproj/Localizable.strings", "\"Cancel\" = \"x\"");
    const auto bundle = Bundle::atPath(env.dataFolder() / "broken.lproj");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->localizedString("Cancel"), "Cancel");
}

} // namespace
