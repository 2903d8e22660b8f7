/*
 * Checks getAlertStruct, which maps each AlertMessage case to a title, an image name and a flag,
 * and translates the texts through the host application's string table. installHost writes one
 * language folder with a Localizable.strings file into a host folder and makes that folder the
 * main bundle, so each test decides which language folder exists. The console is read to check
 * that a missing language folder is reported in a single line.
 */
#include "Quelvarin/models/AlertMessage.h"
#include "foundation/Bundle.h"
#include "foundation/Console.h"
#include "foundation/UserDefaults.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace quelvarin;

// A host application whose main bundle has a "<lang>.lproj" folder with the given string table.
void installHost(const ui::testing::TestEnvironment& env, const std::string& lang, const std::string& table) {
    const auto host = env.dataFolder() / "host";
    // The folder is named after the language plus ".lproj", so "ar" gives ar.lproj, the name the
    // localization look-up searches for.
    std::filesystem::create_directories(host / (lang + ".lproj"));
    std::ofstream(host / (lang + ".lproj") / "Localizable.strings") << table;
    // setMain makes this folder the main bundle, which is where the host's language folders are
    // looked up.
    foundation::Bundle::setMain(foundation::Bundle::atPath(host));
}

TEST(AlertMessage, GivesEachCaseItsTextImageAndButtons) {
    ui::testing::TestEnvironment env;
    // The English table is empty, so every text falls back to its key, and the expected titles are
    // the keys exactly as written, trailing spaces included.
    installHost(env, "en", "");
    const struct {
        AlertMessage message;
        AlertMessageStruct expected;
    } cases[] = {
        {AlertMessage::PIN, {"Your PIN has been updated Successfully", "alert_tick", true}},
        {AlertMessage::BLOCKTEMPORARYSUCCESS,
         {"Your card has been Blocked Temporarily ", "alert_tick", true}},
        {AlertMessage::BLOCKPERMANENTSUCCESS, {"Your card has been Permanetly Blocked ", "alert_tick", true}},
        {AlertMessage::BLOCKTEMPORARY,
         {"You can undo this action. Do you want to continue? ", "blocked", false}},
        {AlertMessage::BLOCKPERMANENT,
         {"You cannot undo this action. Do you want to continue? ", "blocked", false}},
        {AlertMessage::UNBLOCKTEMPORARYSUCCESS, {"Your card has been Unblocked", "alert_tick", true}},
        {AlertMessage::CARDSETTINGS, {"Has been locked", "locked", true}},
        {AlertMessage::BINDING, {"Device binding success", "alert_tick", true}},
        {AlertMessage::SETLIMIT, {"Daily Limit set Successfully", "alert_tick", true}},
    };
    for (const auto& testCase : cases) {
        // The title is streamed into the failure message so that a failing case can be told apart
        // from the others.
        EXPECT_EQ(getAlertStruct(testCase.message), testCase.expected) << testCase.expected.title;
    }
    // Because en.lproj exists, no line about a missing language folder is printed.
    EXPECT_EQ(env.consoleText(), "");
}

TEST(AlertMessage, TranslatesTitlesAndImageNamesButNotThePinTitle) {
    ui::testing::TestEnvironment env;
    // "ar" selects ar.lproj. The table also translates the PIN title, yet that title stays
    // English, while the image name "alert_tick" is looked up as a text and becomes
    // "alert_tick_rtl".
    foundation::UserDefaults::standard().set(foundation::Json("ar"), "AppleLang");
    installHost(env, "ar", R"("Your card has been Blocked Temporarily " = "تم حظر بطاقتك مؤقتًا";
"Your PIN has been updated Successfully" = "تم تحديث رقم التعريف";
"alert_tick" = "alert_tick_rtl";
)");
    const auto blocked = getAlertStruct(AlertMessage::BLOCKTEMPORARYSUCCESS);
    EXPECT_EQ(blocked.title, "تم حظر بطاقتك مؤقتًا");
    EXPECT_EQ(blocked.image, "alert_tick_rtl");
    const auto pin = getAlertStruct(AlertMessage::PIN);
    EXPECT_EQ(pin.title, "Your PIN has been updated Successfully");
    EXPECT_EQ(pin.image, "alert_tick_rtl");
}

TEST(AlertMessage, WithoutALanguageFolderTheEnglishTextsStandAndOneLineSaysSo) {
    ui::testing::TestEnvironment env;
    // Only fr.lproj exists and no language is stored, so the look-up goes to en.lproj, finds
    // nothing, keeps the English texts and prints exactly one line naming that folder.
    installHost(env, "fr", R"("Has been locked" = "A été verrouillée";)");
    const auto settings = getAlertStruct(AlertMessage::CARDSETTINGS);
    EXPECT_EQ(settings, (AlertMessageStruct{"Has been locked", "locked", true}));
    ASSERT_EQ(foundation::Console::shared().lines().size(), 1u);
    EXPECT_NE(foundation::Console::shared().lines()[0].find("en.lproj"), std::string::npos);
}

} // namespace
