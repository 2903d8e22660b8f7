/*
 * Checks how the card configuration records decode from JSON and encode back to it through
 * foundation::decodeJSON and foundation::encode, and how cardTiles and sortSectionsAndItems choose
 * and order tiles for display. The decoding rules pinned down here are these. Each field decodes
 * on its own, so a value of the wrong type empties only that field. A value that is not an object
 * gives an empty record instead of a failure, and array elements that are not objects stay in
 * place as empty records. Only the snake_case keys are read, and the run-time fields enteredValue
 * and isShowError are neither read nor written.
 */
#include "Quelvarin/models/CardConfigModelResponse.h"
#include "Quelvarin/models/CardTiles.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using foundation::Json;
using namespace quelvarin;

// Fails the test when decoding gives nothing, but still returns an empty record so the caller can
// go on checking.
CardConfigModelResponse decodeConfig(const char* text) {
    const auto config = foundation::decodeJSON<CardConfigModelResponse>(text);
    EXPECT_TRUE(config.has_value()) << text;
    return config.value_or(CardConfigModelResponse{});
}

// Adds no expectation: when decoding gives nothing, a default record stands in, and its isEnabled
// is true, as the encoding test below shows.
CardItemListModelResponse decodeItem(const char* text) {
    return foundation::decodeJSON<CardItemListModelResponse>(text).value_or(CardItemListModelResponse{});
}

TEST(CardConfigRecords, DecodesTheCardFaceAndItsRevealSteps) {
    ui::testing::TestEnvironment env;
    const auto config = decodeConfig(R"({"card": {"isVisible": true, "details": {
        "name": {"title": "Card holder", "isMasked": false},
        "expiry": {"title": "Valid thru", "isMasked": true},
        "cvv": {"title": "CVV", "isMasked": true, "authentication": [
            {"authType": "OTP", "error_message": "Enter the code"}, {"authType": "Biometric"}]},
        "cardNumber": {"title": "Card number", "isMasked": true, "isCopyEnabled": true}}}})");
    ASSERT_TRUE(config.card && config.card->details);
    EXPECT_EQ(config.card->isVisible, true);
    const auto& details = *config.card->details;
    EXPECT_EQ(details.name->title, "Card holder");
    EXPECT_EQ(details.expiry->isMasked, true);
    EXPECT_EQ(details.cardNumber->isCopyEnabled, true);
    // An isCopyEnabled that the JSON leaves out stays empty rather than becoming false.
    EXPECT_FALSE(details.expiry->isCopyEnabled.has_value());
    const auto& steps = *details.cvv->authentication;
    ASSERT_EQ(steps.size(), 2u);
    // "OTP" maps to AuthType::otp, and the message is read from the key "error_message".
    EXPECT_EQ(steps[0].authType, AuthType::otp);
    EXPECT_EQ(steps[0].errorMessage, "Enter the code");
    EXPECT_EQ(steps[1].authType, AuthType::biometric);
    EXPECT_FALSE(steps[1].errorMessage.has_value());
}

TEST(CardConfigRecords, AValueThatIsNotAnObjectGivesPresentEmptyRecords) {
    ui::testing::TestEnvironment env;
    // A top-level string or number still decodes, to a record with neither card nor preferences.
    for (const char* text : {R"("config")", "12"}) {
        const auto config = decodeConfig(text);
        EXPECT_FALSE(config.card || config.cardPreferences) << text;
    }
    // A card given as a string yields a card record that is present but has every field empty.
    const auto config = decodeConfig(R"({"card": "x"})");
    ASSERT_TRUE(config.card.has_value());
    EXPECT_FALSE(config.card->isVisible || config.card->details);
}

TEST(CardConfigRecords, TilesAreReadFromPreferencesOnly) {
    ui::testing::TestEnvironment env;
    // Tiles are read only from "preferences" holding an array: an object there leaves
    // cardPreferences empty, while the card next to it still decodes.
    const auto asObject = decodeConfig(R"({"card": {"isVisible": true}, "preferences": {"header": "x"}})");
    EXPECT_FALSE(asObject.cardPreferences.has_value());
    EXPECT_EQ(asObject.card->isVisible, true);
    // The key "cardPreferences" itself is never read.
    const auto otherKey = decodeConfig(R"({"cardPreferences": [{"header": "x"}]})");
    EXPECT_FALSE(otherKey.cardPreferences.has_value());
}

TEST(CardConfigRecords, ElementsThatAreNotObjectsKeepTheirPlaceAsEmptyRecords) {
    ui::testing::TestEnvironment env;
    // The elements 1, "s", null and 3 are not objects and become empty records in place, so each
    // array keeps its length of 2.
    const auto config = decodeConfig(R"({"preferences": [1, {"header": "Limits", "sectionList": [
        "s", {"header": "ATM", "list": [null, {"field_name": "500", "authentication": [3, {"authType": "OTP"}]}]}]}]})");
    ASSERT_TRUE(config.cardPreferences.has_value());
    const auto& tiles = *config.cardPreferences;
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_FALSE(tiles[0].header || tiles[0].sectionList);
    const auto& sections = *tiles[1].sectionList;
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_FALSE(sections[0].header.has_value());
    const auto& items = *sections[1].list;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].field_name.has_value());
    // An empty item record still counts as enabled.
    EXPECT_TRUE(items[0].isEnabled);
    ASSERT_EQ(items[1].authentication->size(), 2u);
    EXPECT_FALSE((*items[1].authentication)[0].authType.has_value());
    EXPECT_EQ((*items[1].authentication)[1].authType, AuthType::otp);
}

TEST(CardConfigRecords, SectionFieldsDecodeEachOnTheirOwn) {
    ui::testing::TestEnvironment env;
    // Each wrong value empties only its own field: header_key "LIMIT" (the raw values are
    // lowercase), seq_no given as "2" or 2.5, section_key "atm", isEditable "yes", a disputelist
    // that holds the number 3, and description 4.
    const auto config =
        decodeConfig(R"({"preferences": [{"header_key": "LIMIT", "seq_no": "2", "sectionList": [
        {"seq_no": 2.5, "header": "Last month", "month": -1, "section_key": "atm", "isEditable": "yes",
         "disputelist": ["Card charged twice", 3]},
        {"month": 0, "section_key": "ATM", "isEditable": true, "disputelist": ["Other Issues"], "description": 4}]}]})");
    const auto& tile = (*config.cardPreferences)[0];
    EXPECT_FALSE(tile.header_key.has_value());
    EXPECT_FALSE(tile.seq_no.has_value());
    const auto& first = (*tile.sectionList)[0];
    EXPECT_FALSE(first.seq_no || first.section_key || first.isEditable || first.disputelist);
    EXPECT_EQ(first.header, "Last month");
    // month keeps negative values such as -1, as well as 0.
    EXPECT_EQ(first.month, -1);
    const auto& second = (*tile.sectionList)[1];
    EXPECT_EQ(second.month, 0);
    EXPECT_EQ(second.section_key, CardSectionType::atm);
    EXPECT_EQ(second.isEditable, true);
    EXPECT_EQ(second.disputelist, (std::vector<std::string>{"Other Issues"}));
    EXPECT_FALSE(second.description.has_value());
    // The tile's header_key did not decode, so cardTiles keeps nothing of it.
    EXPECT_TRUE(cardTiles(*config.cardPreferences).empty());
}

TEST(CardConfigRecords, ItemKeysAreTheSnakeCaseOnesAndRunTimeFieldsStartEmpty) {
    ui::testing::TestEnvironment env;
    // Both spellings are given, and only the snake_case key counts: keyboard_type "number" beats
    // keyboardType "email", max_length 4 beats maxLenght 9, and field_error beats fieldError.
    // design_type "border" maps to DesignType::inputBorder.
    const auto item =
        decodeItem(R"({"seq_no": 1, "field_name": "PIN", "place_holder": "****", "field_type": "dashed",
        "design_type": "border", "required_item": "Y", "description": "d", "item_key": "pin", "toggle_state": false,
        "reg_ex": "^[0-9]*$", "min_length": 4, "keyboard_type": "number", "max_length": 4, "date_format": "dd/MM/yyyy",
        "field_error": "Enter 4 digits", "api_parameter": "pin", "isEnabled": false,
        "keyboardType": "email", "maxLenght": 9, "fieldError": "x", "enteredValue": "1234", "isShowError": true})");
    EXPECT_EQ(item.seq_no, 1);
    EXPECT_EQ(item.field_name, "PIN");
    EXPECT_EQ(item.place_holder, "****");
    EXPECT_EQ(item.field_type, FieldType::dashed);
    EXPECT_EQ(item.design_type, DesignType::inputBorder);
    EXPECT_EQ(item.required_item, RequiredType::Y);
    EXPECT_EQ(item.description, "d");
    EXPECT_EQ(item.item_key, "pin");
    EXPECT_EQ(item.toggle_state, false);
    EXPECT_EQ(item.reg_ex, "^[0-9]*$");
    EXPECT_EQ(item.min_length, 4);
    EXPECT_EQ(item.keyboardType, KeyBoardType::number);
    EXPECT_EQ(item.maxLenght, 4);
    EXPECT_EQ(item.date_format, "dd/MM/yyyy");
    EXPECT_EQ(item.fieldError, "Enter 4 digits");
    EXPECT_EQ(item.api_parameter, "pin");
    EXPECT_FALSE(item.isEnabled);
    // enteredValue and isShowError are present in the JSON but are not read, so they start empty
    // and false.
    EXPECT_FALSE(item.enteredValue.has_value());
    EXPECT_FALSE(item.isShowError);
}

TEST(CardConfigRecords, AnItemIsEnabledUnlessTheJsonSaysFalse) {
    ui::testing::TestEnvironment env;
    const struct {
        const char* json;
        bool enabled;
    } cases[] = {
        {R"({})", true},
        {R"({"isEnabled": null})", true},
        {R"({"isEnabled": "false"})", true},
        {R"({"isEnabled": 0})", true},
        {R"({"isEnabled": true})", true},
        {R"({"isEnabled": false})", false},
        {R"("item")", true},
    };
    // Only a JSON false disables an item: a missing key, null, the string "false", 0, true and a
    // value that is not an object all leave isEnabled true.
    for (const auto& testCase : cases) {
        EXPECT_EQ(decodeItem(testCase.json).isEnabled, testCase.enabled) << testCase.json;
    }
}

TEST(CardConfigRecords, AListKindSpelledLovIsNoFieldType) {
    ui::testing::TestEnvironment env;
    // The raw value of FieldType::lov is "list", so "lov" gives no field type, while the item's
    // other fields still decode.
    const auto lov = decodeItem(R"({"field_type": "lov", "field_name": "Reason", "item_key": "reason"})");
    EXPECT_FALSE(lov.field_type.has_value());
    EXPECT_EQ(lov.field_name, "Reason");
    EXPECT_EQ(lov.item_key, "reason");
    EXPECT_EQ(decodeItem(R"({"field_type": "list"})").field_type, FieldType::lov);
    // Raw values are case-sensitive, so "otp" gives no authType; errorMessage is read only from
    // "error_message".
    const auto step = foundation::decodeJSON<AuthenticationModelResponse>(
        R"({"authType": "otp", "errorMessage": "x", "error_message": "Wrong code"})");
    EXPECT_FALSE(step->authType.has_value());
    EXPECT_EQ(step->errorMessage, "Wrong code");
}

TEST(CardConfigRecords, EncodingWritesFilledFieldsInKeyOrder) {
    ui::testing::TestEnvironment env;
    const auto config = decodeConfig(
        R"({"preferences": [{"header": "Manage", "seq_no": 2, "sectionList": [{"list": [
            {"api_parameter": "pin", "field_name": "PIN", "field_type": "dashed", "seq_no": 1, "enteredValue": "9"}]}]}]})");
    // Encoding follows the records' own key order (seq_no before header) rather than the input's
    // order, skips empty fields, writes isEnabled even though the input had none, and drops
    // enteredValue.
    EXPECT_EQ(
        foundation::encode(config).dump(),
        R"({"preferences":[{"seq_no":2,"header":"Manage","sectionList":[{"list":[)"
        R"({"seq_no":1,"field_name":"PIN","field_type":"dashed","isEnabled":true,"api_parameter":"pin"}]}]}]})");
    CardItemListModelResponse item;
    item.enteredValue = "1234";
    item.isShowError = true;
    // The run-time fields are never encoded, so a default record with them set gives only
    // isEnabled.
    EXPECT_EQ(foundation::encode(item).dump(), R"({"isEnabled":true})");
}

TEST(CardConfigRecords, DecodingPrintsNothing) {
    ui::testing::TestEnvironment env;
    // Wrong types at several levels (card 1, header_key 5, sectionList as an object) are dropped
    // without a console line.
    decodeConfig(R"({"card": 1, "preferences": [{"header_key": 5, "sectionList": {"a": 1}}]})");
    EXPECT_EQ(env.consoleText(), "");
}

// Turns tiles into their headers for comparison, with "-" standing for a tile that has none.
std::vector<std::string> headers(const std::vector<CardPreferenceModelResponse>& tiles) {
    std::vector<std::string> out;
    for (const auto& tile : tiles) {
        out.push_back(tile.header.value_or("-"));
    }
    return out;
}

TEST(CardTiles, KeepsTheThreeCardFeaturesOrderedBySequenceStably) {
    ui::testing::TestEnvironment env;
    // Trace: cardTiles keeps only the limit, manage_card and history kinds, dropping Details,
    // Dispute, Unknown and NoKey. It then sorts stably by seq_no, a missing one counting as 0, so
    // the order is Negative (-1), NoNumber (none), Limits (1), Manage and SecondManage (2, in
    // input order) and History (3).
    const auto config = decodeConfig(R"({"preferences": [
        {"header": "History", "header_key": "history", "seq_no": 3},
        {"header": "Details", "header_key": "transaction_detail", "seq_no": 0},
        {"header": "Manage", "header_key": "manage_card", "seq_no": 2},
        {"header": "NoNumber", "header_key": "history"},
        {"header": "Dispute", "header_key": "raise_issue", "seq_no": 1},
        {"header": "Limits", "header_key": "limit", "seq_no": 1},
        {"header": "Negative", "header_key": "limit", "seq_no": -1},
        {"header": "Unknown", "header_key": "statement", "seq_no": 0},
        {"header": "NoKey", "seq_no": 0},
        {"header": "SecondManage", "header_key": "manage_card", "seq_no": 2}]})");
    EXPECT_EQ(
        headers(cardTiles(*config.cardPreferences)),
        (std::vector<std::string>{"Negative", "NoNumber", "Limits", "Manage", "SecondManage", "History"}));
}

TEST(CardTiles, PreparingATileSortsSectionsAndItemsAndDropsUntypedItems) {
    ui::testing::TestEnvironment env;
    // Trace: the sections sort stably by seq_no to Set PIN (1), Block (1) and Card settings (3).
    // The item with field_type "lov" and the one with no field_type are dropped, and the rest sort
    // with ECOM (no seq_no) ahead of ATM (1) and POS (2).
    auto config = decodeConfig(R"({"preferences": [{"header_key": "manage_card", "sectionList": [
        {"header": "Card settings", "seq_no": 3, "list": [
            {"item_key": "POS", "field_type": "toggle", "seq_no": 2},
            {"item_key": "lov", "field_type": "lov", "seq_no": 0},
            {"item_key": "ATM", "field_type": "toggle", "seq_no": 1},
            {"item_key": "none", "seq_no": 0},
            {"item_key": "ECOM", "field_type": "toggle"}]},
        {"header": "Set PIN", "seq_no": 1},
        {"header": "Block", "seq_no": 1, "list": []}]}]})");
    auto tile = (*config.cardPreferences)[0];
    sortSectionsAndItems(tile);
    const auto& sections = *tile.sectionList;
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].header, "Set PIN");
    // A missing list stays missing and an empty one stays empty; neither is filled in.
    EXPECT_FALSE(sections[0].list.has_value());
    EXPECT_EQ(sections[1].header, "Block");
    EXPECT_TRUE(sections[1].list->empty());
    std::vector<std::string> keys;
    for (const auto& item : *sections[2].list) {
        keys.push_back(*item.item_key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"ECOM", "ATM", "POS"}));

    CardPreferenceModelResponse bare;
    // A tile without sections is left as it is.
    sortSectionsAndItems(bare);
    EXPECT_FALSE(bare.sectionList.has_value());
}

} // namespace
