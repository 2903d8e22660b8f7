/*
 * Checks UserDefaults, a key-value store of Json values kept in a JSON file. set takes the value
 * first and the key second. string reads only text values, object reads any value, and a removed
 * or null value reads as absent. Values survive a fresh instance on the same file. An unreadable
 * file counts as empty and is rewritten on the next set, and a value with no JSON form is not
 * stored.
 */
#include "foundation/Shared.h"
#include "foundation/UserDefaults.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using foundation::Json;
using foundation::UserDefaults;

TEST(UserDefaults, TextIsReadOnlyFromTextValues) {
    ui::testing::TestEnvironment env;
    auto& defaults = UserDefaults::standard();
    defaults.set("ar", "AppleLang");
    EXPECT_EQ(defaults.string("AppleLang"), "ar");
    defaults.set(7, "AppleLang");
    EXPECT_EQ(defaults.string("AppleLang"), std::nullopt);
    // The number 7 is still stored; only string refuses to read it.
    EXPECT_EQ(defaults.object("AppleLang"), Json(7));
    defaults.set(true, "flag");
    EXPECT_EQ(defaults.string("flag"), std::nullopt);
    EXPECT_EQ(defaults.string("missing"), std::nullopt);
    EXPECT_EQ(defaults.object("missing"), std::nullopt);
}

TEST(UserDefaults, RemovingAndSettingNull) {
    ui::testing::TestEnvironment env;
    auto& defaults = UserDefaults::standard();
    defaults.set("2024-03-01", "FromDate");
    defaults.set("2024-03-31", "Todate");
    defaults.remove("FromDate");
    defaults.set(nullptr, "Todate");
    EXPECT_EQ(defaults.object("FromDate"), std::nullopt);
    EXPECT_EQ(defaults.object("Todate"), std::nullopt);
}

TEST(UserDefaults, ValuesOutliveTheInstance) {
    ui::testing::TestEnvironment env;
    UserDefaults::standard().set("en", "AppleLang");
    UserDefaults::standard().set(foundation::Date(1700000000.5), "seen");
    UserDefaults::standard().set(Json::array({1, "two"}), "list");
    // Dropping the shared instances makes standard() read UserDefaults.json back from the data
    // folder.
    foundation::SharedRegistry::resetAll(); // as a new process would start

    const auto& reopened = UserDefaults::standard();
    EXPECT_EQ(reopened.file(), env.dataFolder() / "UserDefaults.json");
    EXPECT_EQ(reopened.string("AppleLang"), "en");
    EXPECT_EQ(reopened.date("seen"), foundation::Date(1700000000.5));
    EXPECT_EQ(reopened.object("list"), Json::array({1, "two"}));
    // date refuses a text value, just as string refuses a number.
    EXPECT_EQ(reopened.date("AppleLang"), std::nullopt);
}

TEST(UserDefaults, ACorruptOrForeignFileCountsAsEmpty) {
    ui::testing::TestEnvironment env;
    const auto file = env.dataFolder() / "defaults.json";
    // The contents tried: a cut-off object, an array at the top level, bytes that are not UTF-8,
    // and an empty file.
    for (const char* content : {"{\"AppleLang\": \"en\"", "[1, 2]", "\xff\xfe", ""}) {
        std::ofstream(file, std::ios::trunc) << content;
        UserDefaults defaults(file);
        EXPECT_EQ(defaults.object("AppleLang"), std::nullopt) << content;
        defaults.set("ar", "AppleLang");
        EXPECT_EQ(UserDefaults(file).string("AppleLang"), "ar") << content;
    }
}

TEST(UserDefaults, ValuesWithoutAJsonFormAreNotStored) {
    ui::testing::TestEnvironment env;
    const auto file = env.dataFolder() / "defaults.json";
    UserDefaults defaults(file);
    defaults.set("kept", "a");
    // Invalid UTF-8 has no JSON text form, so this value is never stored.
    defaults.set(std::string("\xc3\x28"), "b");
    EXPECT_EQ(defaults.object("b"), std::nullopt);
    EXPECT_EQ(UserDefaults(file).string("a"), "kept");
}

} // namespace
