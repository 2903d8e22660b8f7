#include "Ostrevalkine/theme/ColorStores.h"
#include "Ostrevalkine/theme/FetchComponentColor.h"
#include "Ostrevalkine/theme/NuvColorSystem.h"
#include "Ostrevalkine/theme/NuvComponentsBundle.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "ThemeTestSupport.h"
#include "foundation/Console.h"

#include <gtest/gtest.h>

namespace {

using namespace theme_test;
using foundation::Json;
using ostrevalkine::NuvColorSystem;
using ostrevalkine::NuvPalette;
using ostrevalkine::sharedColorSystem;
using ostrevalkine::sharedFetchComponentColor;

using Lines = std::vector<std::string>;
const Lines notFound{"No NuvColors Json File Found"};
const Lines unreadable{"No File Found", "No NuvColors Json File Found"};

const Lines& consoleLines() {
    return foundation::Console::shared().lines();
}

const Json& store() {
    return *sharedColorSystem().colorsList();
}

TEST(NuvColorSystem, StartsWithAnEmptyListAndSettingItLeavesThePaletteStoreAlone) {
    ui::testing::TestEnvironment env;
    const auto colors = NuvColorSystem::create();
    ASSERT_TRUE(colors->colorsList().has_value());
    EXPECT_EQ(*colors->colorsList(), Json::object());

    colors->setColorsList(Json{{"primaryActive", {{"light", "#FFFFFF"}, {"dark", "#000000"}}}});
    EXPECT_EQ(store(), Json::object());
    EXPECT_EQ(NuvPalette::primaryActive(), transparent());
}

TEST(NuvColorSystem, DefaultLoadFillsTheCallerAndBothStores) {
    ui::testing::TestEnvironment env;
    const auto colors = NuvColorSystem::create();
    colors->NuvConfigureColor(std::nullopt);

    ASSERT_TRUE(colors->colorsList().has_value());
    EXPECT_TRUE(colors->colorsList()->contains("primaryActive"));
    EXPECT_EQ(store(), *colors->colorsList());
    EXPECT_EQ(*sharedFetchComponentColor().colorsList(), *colors->colorsList());
    EXPECT_EQ(consoleLines(), Lines{});
}

TEST(NuvColorSystem, MissingDefaultFileHandsOutTheDefaultStoreAsItIs) {
    ui::testing::TestEnvironment env;
    const ScratchResources resources(env);
    resources.write("NuvColors.json", R"({"results": {"globalColor": {"Primary": {"default": "#0000FF"}}}})");
    NuvColorSystem::create()->NuvConfigureColor(std::nullopt);
    const Json loaded = store();
    resources.remove("NuvColors.json");

    const auto colors = NuvColorSystem::create();
    colors->NuvConfigureColor(std::nullopt);

    EXPECT_EQ(consoleLines(), notFound);
    EXPECT_EQ(*colors->colorsList(), loaded);
    EXPECT_EQ(store(), loaded);
}

TEST(NuvColorSystem, DefaultLoadWithoutAnyColourFileGivesTheEmptyStore) {
    // A missing bundle is told once, where it was first looked for, with where that was.
    const Lines bundleMissing{
        "Bundle com.ostrevalkine.resources not found; looked in no folder. Name the folder "
        "that holds the framework's installed bundles (share/quelvarin below the prefix it "
        "was installed to) in QUELVARIN_BUNDLE_PATH.",
        notFound[0]};
    const struct {
        const char* name;
        bool bundleInstalled;
        const Lines& console;
    } cases[] = {{"file missing", true, notFound}, {"resource bundle missing", false, bundleMissing}};
    for (const auto& [name, bundleInstalled, console] : cases) {
        SCOPED_TRACE(name);
        ui::testing::TestEnvironment env;
        const ScratchResources resources(env);
        if (!bundleInstalled) {
            foundation::Bundle::setSearchPath(std::vector<fs::path>{});
            EXPECT_EQ(ostrevalkine::NuvComponentsBundle::shared()->currentBundle(), nullptr);
        }
        const auto colors = NuvColorSystem::create();
        colors->setColorsList(Json{{"kept", 1}});
        colors->NuvConfigureColor(std::nullopt);

        EXPECT_EQ(consoleLines(), console);
        EXPECT_EQ(*colors->colorsList(), Json::object());
        EXPECT_EQ(NuvPalette::primaryActive(), transparent());
    }
}

TEST(NuvColorSystem, FailedCustomLoadChangesNothing) {
    const struct {
        const char* name;
        std::optional<std::string> fileText; // nothing: no file
        bool folderInstead;                  // a folder of the file's name cannot be read as a file
        Lines console;
    } cases[] = {
        {"missing", std::nullopt, false, notFound},
        {"unreadable", std::nullopt, true, unreadable},
        {"not UTF-8", std::string("{\"results\": {\"a\": \"\xff\"}}"), false, unreadable},
        {"not JSON", std::string("results: {}"), false, {}},
        {"array at the top", std::string(R"([{"results": {}}])"), false, {}},
        {"text at the top", std::string(R"("results")"), false, {}},
        {"no results", std::string(R"({"result": {"primaryActive": {}}})"), false, {}},
        {"results not an object", std::string(R"({"results": [{"primaryActive": {}}]})"), false, {}},
        {"results null", std::string(R"({"results": null})"), false, {}},
    };
    for (const auto& [name, fileText, folderInstead, console] : cases) {
        SCOPED_TRACE(name);
        ui::testing::TestEnvironment env;
        const HostBundle host(env);
        NuvColorSystem::create()->NuvConfigureColor(std::nullopt);
        const Json before = store();
        if (fileText) {
            host.write("Custom.json", *fileText);
        }
        if (folderInstead) {
            fs::create_directories(host.path() / "Custom.json");
        }
        const auto colors = NuvColorSystem::create();
        colors->setColorsList(Json{{"kept", true}});

        colors->NuvConfigureColor("Custom");

        EXPECT_EQ(consoleLines(), console);
        EXPECT_EQ(*colors->colorsList(), (Json{{"kept", true}}));
        EXPECT_EQ(store(), before);
    }
}

TEST(NuvColorSystem, EmptyCustomNameFindsNoFile) {
    ui::testing::TestEnvironment env;
    const HostBundle host(env);
    host.write(".json", R"({"results": {"a": 1}})");
    const auto colors = NuvColorSystem::create();
    colors->NuvConfigureColor("");
    EXPECT_EQ(consoleLines(), notFound);
    EXPECT_EQ(*colors->colorsList(), Json::object());
}

TEST(NuvColorSystem, EmptyResultsEmptyTheStore) {
    ui::testing::TestEnvironment env;
    const HostBundle host(env);
    NuvColorSystem::create()->NuvConfigureColor(std::nullopt);
    host.write("Blank.json", R"({"results": {}, "other": 1})");

    const auto colors = NuvColorSystem::create();
    colors->NuvConfigureColor("Blank");

    EXPECT_EQ(*colors->colorsList(), Json::object());
    EXPECT_EQ(store(), Json::object());
    EXPECT_EQ(NuvPalette::linksText(), transparent());
    EXPECT_EQ(NuvPalette::PacificBlue100(), transparent());
}

TEST(NuvColorSystem, CustomLoadReplacesThePaletteStoreButNotTheDefaultOne) {
    ui::testing::TestEnvironment env;
    const HostBundle host(env);
    NuvColorSystem::create()->NuvConfigureColor(std::nullopt);
    const Json defaults = store();
    host.write("Brand.json", R"({"results": {"globalColor": {"Primary": {"default": "#00FF00"}}}})");

    const auto brand = NuvColorSystem::create();
    brand->NuvConfigureColor("Brand");
    const Json custom = {{"globalColor", {{"Primary", {{"default", "#00FF00"}}}}}};
    EXPECT_EQ(*brand->colorsList(), custom);
    EXPECT_EQ(store(), custom);
    EXPECT_EQ(*sharedFetchComponentColor().colorsList(), defaults);

    const auto again = NuvColorSystem::create();
    again->NuvConfigureColor(std::nullopt);
    EXPECT_EQ(*again->colorsList(), defaults);
    EXPECT_EQ(store(), defaults);
    EXPECT_EQ(*sharedFetchComponentColor().colorsList(), defaults);
    EXPECT_EQ(consoleLines(), Lines{});
}

} // namespace
