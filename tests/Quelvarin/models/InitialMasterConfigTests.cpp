/*
 * Checks InitialMasterConfig, which reads Initial_MasterConfig.json from the framework bundle with
 * identifier com.quelvarin.sdk, decodes it and keeps the result in the shared object's data. Tests
 * run either against the shipped bundle or against a ScratchBundle whose folder is the only one
 * searched, so each test can write, replace or remove the file between loads. The console is read
 * for the lines that loadInitialMasterConfig prints: the file URL, the decoded JSON or "nil", and
 * a decoding error. The rules shown are that every load reads the file again, that invalid JSON or
 * a missing file empties data, and that a missing bundle leaves data as it was.
 */
#include "Quelvarin/models/CardTiles.h"
#include "Quelvarin/models/InitialMasterConfig.h"
#include "foundation/Bundle.h"
#include "foundation/FileContents.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace quelvarin;
namespace fs = std::filesystem;

// A framework bundle of the test's own, in its data folder, found instead of the shipped one.
class ScratchBundle {
public:
    // Info.json with the framework identifier lets withIdentifier find this folder, and making it
    // the whole search path hides the shipped bundle.
    explicit ScratchBundle(const ui::testing::TestEnvironment& env)
        : folder_(env.dataFolder() / "framework") {
        fs::create_directories(folder_);
        write("Info.json", R"({"CFBundleIdentifier": "com.quelvarin.sdk"})");
        foundation::Bundle::setSearchPath(std::vector<fs::path>{folder_});
    }
    // std::ofstream opens for output with truncation, so each call replaces the whole file.
    void setConfiguration(const std::string& text) { write("Initial_MasterConfig.json", text); }
    void removeConfiguration() { fs::remove(folder_ / "Initial_MasterConfig.json"); }

private:
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    fs::path folder_;
};

// Returns the first tile whose header_key matches, or nullptr; cardPreferences must be present,
// since it is dereferenced directly.
const CardPreferenceModelResponse* firstTile(const CardConfigModelResponse& config, CardHeaderType kind) {
    for (const auto& tile : *config.cardPreferences) {
        if (tile.header_key == kind) {
            return &tile;
        }
    }
    return nullptr;
}

// Collects item keys, treating a missing list as empty and a missing key as ""; being a set, it
// merges keys that repeat.
std::set<std::string> itemKeys(const CardSectionListModelResponse& section) {
    std::set<std::string> keys;
    for (const auto& item : section.list.value_or(std::vector<CardItemListModelResponse>{})) {
        keys.insert(item.item_key.value_or(""));
    }
    return keys;
}

TEST(InitialMasterConfig, ShippedFileDecodesWithoutLosingAnyValue) {
    ui::testing::TestEnvironment env;
    const auto bundle = foundation::Bundle::withIdentifier("com.quelvarin.sdk");
    ASSERT_TRUE(bundle);
    // The extension is given here with its leading dot.
    const auto path = bundle->pathForResource("Initial_MasterConfig", ".json");
    ASSERT_TRUE(path);

    const auto loaded = InitialMasterConfig::shared().loadInitialMasterConfig();
    ASSERT_TRUE(loaded.has_value());
    ASSERT_TRUE(InitialMasterConfig::shared().data.has_value());

    // Every key the file holds is one the records read, with a value of the expected type and
    // enumeration: encoding the decoded record gives the file back (key order aside).
    const auto file = nlohmann::json::parse(*foundation::dataOfFile(*path));
    // Parsed JSON compares equal regardless of key order, so equality means that no key was
    // dropped and no value changed its type.
    const auto decoded = nlohmann::json::parse(foundation::encode(*loaded).dump());
    EXPECT_EQ(decoded, file);
    // The load prints the file URL and the decoded JSON, whose first key is currency.
    EXPECT_NE(env.consoleText().find("fileurl file://"), std::string::npos);
    EXPECT_NE(env.consoleText().find("Initial Master JsonConfig>>> {\"currency\""), std::string::npos);
}

TEST(InitialMasterConfig, ShippedFileOffersEveryScreenItsConfiguration) {
    ui::testing::TestEnvironment env;
    const auto config = InitialMasterConfig::shared().loadInitialMasterConfig();
    ASSERT_TRUE(config && config->cardManagementConfig && config->registrationConfig);
    EXPECT_TRUE(config->currency && config->country && config->error_color);
    const auto& cards = *config->cardManagementConfig;

    // Card face: masked details revealed by a one-time password and the device owner.
    const auto& details = *cards.card->details;
    EXPECT_EQ(details.cardNumber->isMasked, true);
    EXPECT_EQ(details.cardNumber->isCopyEnabled, true);
    std::vector<AuthType> steps;
    for (const auto& step : *details.cvv->authentication) {
        steps.push_back(*step.authType);
    }
    EXPECT_EQ(steps, (std::vector<AuthType>{AuthType::otp, AuthType::biometric}));

    // The three tiles come in the order limits, manage card, history.
    const auto tiles = cardTiles(*cards.cardPreferences);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0].header_key, CardHeaderType::limit);
    EXPECT_EQ(tiles[1].header_key, CardHeaderType::manageCard);
    EXPECT_EQ(tiles[2].header_key, CardHeaderType::history);

    // Limits: one editable section with quick amounts per channel.
    std::set<CardSectionType> channels;
    for (const auto& section : *tiles[0].sectionList) {
        channels.insert(*section.section_key);
        EXPECT_EQ(section.isEditable, true);
        EXPECT_FALSE(section.list->empty());
    }
    EXPECT_EQ(channels,
              (std::set<CardSectionType>{CardSectionType::atm, CardSectionType::pos, CardSectionType::ecom,
                                         CardSectionType::contactless, CardSectionType::international}));

    // Manage card: set PIN, block and card settings, every item of a known type.
    auto manage = tiles[1];
    // A copy is sorted because sortSectionsAndItems drops items without a field type, and the
    // unsorted tiles[1] is still needed for the check below.
    sortSectionsAndItems(manage);
    const auto& sections = *manage.sectionList;
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].section_key, CardSectionType::setPin);
    EXPECT_EQ(itemKeys(sections[0]), (std::set<std::string>{"dob", "pin", "confirm_pin", "set_pin"}));
    EXPECT_EQ(sections[1].section_key, CardSectionType::blockCard);
    EXPECT_EQ(itemKeys(sections[1]), (std::set<std::string>{"block_temporary", "block_permanent"}));
    EXPECT_EQ(sections[2].section_key, CardSectionType::cardSettings);
    EXPECT_EQ(itemKeys(sections[2]),
              (std::set<std::string>{"ATM", "POS", "ECOM", "CONTACTLESS", "INTERNATIONAL", "DCC", "NFC"}));
    for (const auto& section : *tiles[1].sectionList) {
        // Each unsorted list must hold distinct keys, so the key sets compared above account for
        // every item in it.
        EXPECT_EQ(section.list->size(), itemKeys(section).size()) << "no item lost its type";
    }

    // History: the filter ranges, including this month (0) and a custom range (-1).
    std::vector<std::int64_t> months;
    for (const auto& section : *tiles[2].sectionList) {
        months.push_back(*section.month);
    }
    EXPECT_NE(std::find(months.begin(), months.end(), 0), months.end());
    EXPECT_NE(std::find(months.begin(), months.end(), -1), months.end());

    // Details and dispute screens.
    const auto* detail = firstTile(cards, CardHeaderType::transactionDetail);
    ASSERT_TRUE(detail);
    EXPECT_TRUE((*detail->sectionList)[0].header.has_value());
    const auto* dispute = firstTile(cards, CardHeaderType::raiseIssue);
    ASSERT_TRUE(dispute);
    // The dispute reasons sit in the second section, and that section's seq_no is expected to be
    // 2.
    const auto& reasons = *(*dispute->sectionList)[1].disputelist;
    EXPECT_EQ((*dispute->sectionList)[1].seq_no, 2);
    EXPECT_NE(std::find(reasons.begin(), reasons.end(), "Other Issues"), reasons.end());

    // Registration: terms with linked phrases that occur in the sentence.
    const auto& terms = *config->registrationConfig->terms;
    ASSERT_TRUE(terms.hyperTextDic && !terms.hyperTextDic->empty());
    for (const auto& link : *terms.hyperTextDic) {
        // Every linked phrase must occur in normalText and carry both a url and a content.
        EXPECT_NE(terms.normalText->find(*link.text), std::string::npos) << *link.text;
        EXPECT_TRUE(link.url && link.content);
    }
}

TEST(InitialMasterConfig, AFileThatIsNotJsonReportsTheDecodingErrorAndEmptiesTheData) {
    // None of these texts is valid JSON: empty, cut off, bare words, and two raw bytes. Each text
    // gets a fresh environment, and a valid file is loaded first so that data is present before
    // the failing load.
    for (const char* text : {"", "{\"currency\": ", "currency: INR", "\xff\xfe"}) {
        ui::testing::TestEnvironment env;
        ScratchBundle bundle(env);
        bundle.setConfiguration(R"({"currency": "$"})");
        ASSERT_TRUE(InitialMasterConfig::shared().loadInitialMasterConfig());
        bundle.setConfiguration(text);
        EXPECT_FALSE(InitialMasterConfig::shared().loadInitialMasterConfig().has_value()) << text;
        // The failing decode also clears the data left by the earlier successful load.
        EXPECT_FALSE(InitialMasterConfig::shared().data.has_value()) << text;
        EXPECT_NE(env.consoleText().find("Error in Decoding jsons"), std::string::npos) << text;
        EXPECT_NE(env.consoleText().find("Initial Master JsonConfig>>> nil"), std::string::npos) << text;
    }
}

TEST(InitialMasterConfig, ValidJsonAlwaysGivesARecordWithOnlyReadableFields) {
    const struct {
        const char* file;
        const char* record;
    } cases[] = {
        {R"({"currency": "₹"})", R"({"currency":"₹"})"},
        {R"({"error_color": 7, "country": "IN", "cardManagementConfig": {"card": {"isVisible": false}}})",
         R"({"country":"IN","cardManagementConfig":{"card":{"isVisible":false}}})"},
        {R"({"currency": null, "registrationConfig": "x", "other": 1})", R"({"registrationConfig":{}})"},
        {R"([{"currency": "$"}])", R"({})"},
        {R"("text")", R"({})"},
    };
    for (const auto& testCase : cases) {
        ui::testing::TestEnvironment env;
        ScratchBundle bundle(env);
        bundle.setConfiguration(testCase.file);
        const auto loaded = InitialMasterConfig::shared().loadInitialMasterConfig();
        ASSERT_TRUE(loaded.has_value()) << testCase.file;
        // The comparison is on text, so it also fixes the record's own key order, with country
        // written before cardManagementConfig.
        EXPECT_EQ(foundation::encode(*loaded).dump(), testCase.record) << testCase.file;
        // Valid JSON, whatever its shape, never prints the decoding error line.
        EXPECT_EQ(env.consoleText().find("Error in Decoding jsons"), std::string::npos) << testCase.file;
    }
}

TEST(InitialMasterConfig, EachLoadReadsTheFileAgainAndAMissingOneEmptiesTheData) {
    ui::testing::TestEnvironment env;
    ScratchBundle bundle(env);
    bundle.setConfiguration(R"({"currency": "$"})");
    EXPECT_EQ(InitialMasterConfig::shared().loadInitialMasterConfig()->currency, "$");
    bundle.setConfiguration(R"({"currency": "₹"})");
    // The return value is ignored, because the load itself updates data.
    InitialMasterConfig::shared().loadInitialMasterConfig();
    EXPECT_EQ(InitialMasterConfig::shared().data->currency, "₹");

    bundle.removeConfiguration();
    // A missing file is not a decoding error: data is cleared and "nil" is printed, but no error
    // line appears.
    EXPECT_FALSE(InitialMasterConfig::shared().loadInitialMasterConfig().has_value());
    EXPECT_FALSE(InitialMasterConfig::shared().data.has_value());
    EXPECT_NE(env.consoleText().find("Initial Master JsonConfig>>> nil"), std::string::npos);
    EXPECT_EQ(env.consoleText().find("Error in Decoding jsons"), std::string::npos);
}

TEST(InitialMasterConfig, WithoutTheFrameworkBundleTheLoadStopsAndKeepsTheData) {
    ui::testing::TestEnvironment env;
    ScratchBundle bundle(env);
    bundle.setConfiguration(R"({"country": "AE"})");
    InitialMasterConfig::shared().loadInitialMasterConfig();
    // With an empty search path there is no framework bundle, so the load stops without touching
    // data, which still holds "AE"; readInitialMasterConfigData gives nothing either.
    foundation::Bundle::setSearchPath(std::vector<fs::path>{});
    EXPECT_FALSE(InitialMasterConfig::shared().loadInitialMasterConfig().has_value());
    ASSERT_TRUE(InitialMasterConfig::shared().data.has_value());
    EXPECT_EQ(InitialMasterConfig::shared().data->country, "AE");
    EXPECT_FALSE(InitialMasterConfig::shared().readInitialMasterConfigData().has_value());
}

TEST(InitialMasterConfig, TheSharedHolderStartsEmpty) {
    ui::testing::TestEnvironment env;
    EXPECT_FALSE(InitialMasterConfig::shared().data.has_value());
    // Inside a new TestEnvironment the shared object has no data, and decoding no bytes gives no
    // record and prints nothing.
    EXPECT_FALSE(InitialMasterConfig::shared().decodeInitialMasterConfig(std::nullopt).has_value());
    EXPECT_EQ(env.consoleText(), "");
}

} // namespace
