/*
 * Checks that each reply record of the card service maps from JSON text through mapJSONString, or
 * from a parsed Json value through mapJSONObject. Most replies wrap a result object together with
 * optional exception and pagination parts. Each member is read on its own, so a value of the wrong
 * type empties that member and leaves the rest. Text that is not a JSON object gives no record at
 * all, while an empty object gives a record whose members are all empty. The preferences reply
 * also reads a list of daily limits entry by entry and records in limitsNotRead whether any part
 * of it could not be read.
 */
#include "Quelvarin/models/DeviceBindedModel.h"
#include "Quelvarin/models/ErrorModel.h"
#include "Quelvarin/models/FetchConfigResponse.h"
#include "Quelvarin/models/NuvBitUrlResponseModel.h"
#include "Quelvarin/models/NuvCardResponseModel.h"
#include "Quelvarin/models/NuvFetchPreferrenceResponseModel.h"
#include "Quelvarin/models/NuvSetPinResponseModel.h"
#include "Quelvarin/models/OTPResponseModel.h"
#include "Quelvarin/models/QuestionsResultModel.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using foundation::mapJSONObject;
using foundation::mapJSONString;
using namespace quelvarin;

TEST(ReplyRecords, CardDetailsReplyFillsTheCardAndItsErrorPart) {
    ui::testing::TestEnvironment env;
    const auto reply = mapJSONString<NuvCardResponseModel>(R"({
        "result": {"nameOnCard": "ASHA MENON", "cardNo": "4111111111111111", "expiryDate": "05/27",
                   "cvv": "123", "actualExpiryDate": "2027-05-31", "status": "ALLOWED", "kitNo": "K1"},
        "exception": {"cause": "none", "detailMessage": "ok", "shortMessage": "s", "errorCode": "E0",
                      "localizedMessage": "l", "message": "m"},
        "pagination": "p1"})");
    ASSERT_TRUE(reply && reply->result && reply->exception);
    const auto& card = *reply->result;
    EXPECT_EQ(card.nameOnCard, "ASHA MENON");
    EXPECT_EQ(card.cardNo, "4111111111111111");
    EXPECT_EQ(card.expiryDate, "05/27");
    EXPECT_EQ(card.cvv, "123");
    EXPECT_EQ(card.actualExpiryDate, "2027-05-31");
    EXPECT_EQ(card.status, "ALLOWED");
    const auto& error = *reply->exception;
    EXPECT_EQ(error.cause, "none");
    EXPECT_EQ(error.detailMessage, "ok");
    EXPECT_EQ(error.shortMessage, "s");
    EXPECT_EQ(error.errorCode, "E0");
    EXPECT_EQ(error.localizedMessage, "l");
    EXPECT_EQ(error.message, "m");
    // pagination sits at the top level beside result and exception and is read as text.
    EXPECT_EQ(reply->pagination, "p1");
}

TEST(ReplyRecords, ASecurityCodeSentAsANumberStaysEmpty) {
    ui::testing::TestEnvironment env;
    const auto reply =
        mapJSONString<NuvCardResponseModel>(R"({"result": {"cardNo": "4111111111111111", "cvv": 123}})");
    ASSERT_TRUE(reply && reply->result);
    EXPECT_EQ(reply->result->cardNo, "4111111111111111");
    // cvv is read only from a JSON string. The number 123 leaves it empty while cardNo beside it
    // still reads, and parts that were never sent stay empty too.
    EXPECT_FALSE(reply->result->cvv.has_value());
    EXPECT_FALSE(reply->exception.has_value());
    EXPECT_FALSE(reply->pagination.has_value());
}

TEST(ReplyRecords, PreferencesReplyReadsEverySwitchIncludingNfc) {
    ui::testing::TestEnvironment env;
    const auto reply = mapJSONString<NuvFetchPreferrenceResponseModel>(R"({"result": {
        "allowedRuleConfig": "A", "disallowedRuleConfig": "D", "atm": true, "pos": false, "ecom": 1,
        "international": 0, "contactless": true, "dcc": false, "nfc": true, "categoryLimitConfig": "C",
        "limitConfig": [{"txnType": "ATM", "dailyLimitValue": "20000"}, {"txnType": "POS", "dailyLimitValue": "50000"}]}})");
    ASSERT_TRUE(reply && reply->result);
    const auto& preferences = *reply->result;
    EXPECT_EQ(preferences.allowedRuleConfig, "A");
    EXPECT_EQ(preferences.disallowedRuleConfig, "D");
    EXPECT_EQ(preferences.atm, true);
    EXPECT_EQ(preferences.pos, false);
    // ecom was sent as 1 and international as 0, yet they read as true and false. These switches
    // therefore accept numbers as well as Booleans.
    EXPECT_EQ(preferences.ecom, true);
    EXPECT_EQ(preferences.international, false);
    EXPECT_EQ(preferences.contactless, true);
    EXPECT_EQ(preferences.dcc, false);
    EXPECT_EQ(preferences.nfc, true);
    EXPECT_EQ(preferences.categoryLimitConfig, "C");
    ASSERT_TRUE(preferences.limitConfig.has_value());
    ASSERT_EQ(preferences.limitConfig->size(), 2u);
    EXPECT_EQ((*preferences.limitConfig)[0].txnType, "ATM");
    EXPECT_EQ((*preferences.limitConfig)[0].dailyLimitValue, "20000");
    EXPECT_EQ((*preferences.limitConfig)[1].txnType, "POS");
    EXPECT_EQ((*preferences.limitConfig)[1].dailyLimitValue, "50000");
}

TEST(ReplyRecords, ADailyLimitReadsAsTextWhetherSentAsTextOrNumber) {
    ui::testing::TestEnvironment env;
    const auto reply = mapJSONString<NuvFetchPreferrenceResponseModel>(R"({"result": {"limitConfig": [
        {"txnType": "ATM", "dailyLimitValue": 20000}, {"txnType": "POS", "dailyLimitValue": 2500.5},
        {"txnType": "ECOM", "dailyLimitValue": "7000"}, {"txnType": "DCC", "dailyLimitValue": true},
        {"txnType": "NFC"}]}})");
    ASSERT_TRUE(reply && reply->result && reply->result->limitConfig);
    const auto& limits = *reply->result->limitConfig;
    ASSERT_EQ(limits.size(), 5u);
    // A number is turned into its text: 20000 gives "20000" and 2500.5 gives "2500.5". A string is
    // kept as sent, and a Boolean or a missing value leaves the limit empty.
    EXPECT_EQ(limits[0].dailyLimitValue, "20000");
    EXPECT_EQ(limits[1].dailyLimitValue, "2500.5");
    EXPECT_EQ(limits[2].dailyLimitValue, "7000");
    EXPECT_EQ(limits[3].dailyLimitValue, std::nullopt) << "a Boolean is no amount";
    EXPECT_EQ(limits[4].dailyLimitValue, std::nullopt);
}

// Each entry is read on its own: one that is no object costs no other its limit, and says that some
// limit is not known; limits sent as something that is no list leave every limit not known.
TEST(ReplyRecords, ALimitListKeepsTheEntriesItCanReadAndSaysWhenOneWasNot) {
    ui::testing::TestEnvironment env;
    // Each case places its limitConfig text inside an otherwise fixed result. atm, sent beside it
    // as true, must read true in every case, which shows that a bad list never spoils a sibling.
    struct Case {
        const char* name;
        const char* limitConfig;
        // An entry without txnType is kept and recorded as empty text, as with the {} entry in the
        // "objects only" case.
        std::vector<std::string> channels; // of the entries kept, in order
        bool notRead;
    };
    for (const auto& c : {
             Case{"a number among objects",
                  R"([{"txnType": "ATM"}, {"txnType": "POS"}, 3])",
                  {"ATM", "POS"},
                  true},
             Case{"a null first", R"([null, {"txnType": "ATM"}])", {"ATM"}, true},
             Case{"text", R"([{"txnType": "ATM"}, "POS 5000"])", {"ATM"}, true},
             Case{"a nested list", R"([[{"txnType": "POS"}], {"txnType": "ATM"}])", {"ATM"}, true},
             Case{"objects only", R"([{"txnType": "ATM"}, {}])", {"ATM", ""}, false},
             Case{"an empty list", "[]", {}, false},
             Case{"an object in place of the list", R"({"txnType": "ATM"})", {}, true},
             Case{"text in place of the list", R"("ATM")", {}, true},
             Case{"null: no limits sent", "null", {}, false},
         }) {
        const auto reply = mapJSONString<NuvFetchPreferrenceResponseModel>(
            std::string(R"({"result": {"atm": true, "limitConfig": )") + c.limitConfig + "}}");
        ASSERT_TRUE(reply && reply->result) << c.name;
        EXPECT_EQ(reply->result->atm, true) << c.name;
        std::vector<std::string> channels;
        // A missing list counts as no channels here, so the empty list, the non-list cases and
        // null all expect none. limitsNotRead is what tells these cases apart.
        for (const auto& limit : reply->result->limitConfig.value_or(std::vector<NuvLimitResult>{})) {
            channels.push_back(limit.txnType.value_or(""));
        }
        EXPECT_EQ(channels, c.channels) << c.name;
        EXPECT_EQ(reply->result->limitsNotRead, c.notRead) << c.name;
    }
    // When the key is left out, limitConfig stays empty and limitsNotRead stays false, just as
    // when null is sent.
    const auto without = mapJSONString<NuvFetchPreferrenceResponseModel>(R"({"result": {"atm": true}})");
    ASSERT_TRUE(without && without->result);
    EXPECT_FALSE(without->result->limitConfig.has_value());
    EXPECT_FALSE(without->result->limitsNotRead) << "no limits sent: none set, not unknown";
}

TEST(ReplyRecords, BitUrlReplyFromADecodedObject) {
    ui::testing::TestEnvironment env;
    const auto object = foundation::Json::parse(R"({
        "result": {"secureUrl": "https://127.0.0.1:8443/s", "publicKey": "04ab", "pek": "pk",
                   "url": "https://127.0.0.1:8443/Zorvik/card|token"},
        "exception": {"detailMessage": "Device not bound"}})");
    // The reply is mapped from an already parsed Json value, not from text, and yields the same
    // record parts.
    const auto reply = mapJSONObject<NuvBitUrlResponseModel>(object);
    ASSERT_TRUE(reply && reply->result && reply->exception);
    EXPECT_EQ(reply->result->secureUrl, "https://127.0.0.1:8443/s");
    EXPECT_EQ(reply->result->publicKey, "04ab");
    EXPECT_EQ(reply->result->pek, "pk");
    EXPECT_EQ(reply->result->url, "https://127.0.0.1:8443/Zorvik/card|token");
    EXPECT_EQ(reply->exception->detailMessage, "Device not bound");
}

TEST(ReplyRecords, SetPinAndOneTimePasswordReplies) {
    ui::testing::TestEnvironment env;
    const auto pin =
        mapJSONString<NuvSetPinResponseModel>(R"({"result": {"status": true}, "pagination": null})");
    ASSERT_TRUE(pin && pin->result);
    EXPECT_EQ(pin->result->status, true);
    // A null pagination reads as empty rather than making the whole reply fail.
    EXPECT_FALSE(pin->pagination.has_value());

    const auto otp = mapJSONString<OTPResponseModel>(
        R"({"result": {"success": true, "isCustomerExists": false, "customerId": "C42", "customerName": "Asha"}})");
    ASSERT_TRUE(otp && otp->result);
    EXPECT_EQ(otp->result->success, true);
    EXPECT_EQ(otp->result->isCustomerExists, false);
    EXPECT_EQ(otp->result->customerId, "C42");
    EXPECT_EQ(otp->result->customerName, "Asha");
}

TEST(ReplyRecords, QuestionsReplyKeepsTheQuestionsInOrder) {
    ui::testing::TestEnvironment env;
    const auto reply = mapJSONString<QuestionsResultModel>(
        R"({"result": {"binded": "false", "question": ["Your first school?", "Your pet's name?"]}})");
    ASSERT_TRUE(reply && reply->result);
    EXPECT_EQ(reply->result->binded, "false");
    EXPECT_EQ(reply->result->question, (std::vector<std::string>{"Your first school?", "Your pet's name?"}));

    const auto mixed =
        mapJSONString<QuestionsResultModel>(R"({"result": {"binded": false, "question": ["a", 2]}})");
    ASSERT_TRUE(mixed && mixed->result);
    // binded is read only from a string, so the Boolean false empties it. One number among the
    // questions empties the whole question list rather than dropping just that entry.
    EXPECT_FALSE(mixed->result->binded.has_value());
    EXPECT_FALSE(mixed->result->question.has_value());
}

TEST(ReplyRecords, DeviceBindingResultIsReadOnlyFromABoolean) {
    ui::testing::TestEnvironment env;
    // Each text here is a JSON object, so the mapped optional holds a record and may be
    // dereferenced directly.
    EXPECT_EQ(mapJSONString<DeviceBindedModel>(R"({"result": true})")->result, true);
    EXPECT_EQ(mapJSONString<DeviceBindedModel>(R"({"result": false})")->result, false);
    EXPECT_FALSE(mapJSONString<DeviceBindedModel>(R"({"result": "true"})")->result.has_value());
}

TEST(ReplyRecords, TenantPreferenceListNeedsStringsOnly) {
    ui::testing::TestEnvironment env;
    EXPECT_EQ(mapJSONString<FetchConfigResponse>(R"({"preferenceConfig": ["ATM", "POS"]})")->preferenceConfig,
              (std::vector<std::string>{"ATM", "POS"}));
    // One number among the strings empties the whole preference list, as it does for the questions
    // list.
    EXPECT_FALSE(mapJSONString<FetchConfigResponse>(R"({"preferenceConfig": ["ATM", 1]})")
                     ->preferenceConfig.has_value());
}

TEST(ReplyRecords, ErrorBodyIsReadFromPlainJson) {
    ui::testing::TestEnvironment env;
    // The error body is mapped straight from plain JSON text, not from inside a result wrapper.
    const auto error =
        mapJSONString<ErrorModel>(R"({"errorCode": "QD2001", "detailMessage": "Device blocked"})");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->errorCode, "QD2001");
    EXPECT_EQ(error->detailMessage, "Device blocked");
}

// Reports only whether the text mapped to a Record at all, so that one loop can try every reply
// type.
template <class Record>
bool mapsAnyText(const char* text) {
    return mapJSONString<Record>(text).has_value();
}

TEST(ReplyRecords, TextThatIsNotAJsonObjectGivesNoRecordOfAnyType) {
    ui::testing::TestEnvironment env;
    // The texts are an array, a string, empty text, a bare number and malformed JSON. Each one
    // must give no record for all nine types.
    for (const char* text : {"[]", R"("text")", "", "42", "{broken"}) {
        EXPECT_FALSE(mapsAnyText<NuvCardResponseModel>(text)) << text;
        EXPECT_FALSE(mapsAnyText<NuvFetchPreferrenceResponseModel>(text)) << text;
        EXPECT_FALSE(mapsAnyText<NuvBitUrlResponseModel>(text)) << text;
        EXPECT_FALSE(mapsAnyText<NuvSetPinResponseModel>(text)) << text;
        EXPECT_FALSE(mapsAnyText<OTPResponseModel>(text)) << text;
        EXPECT_FALSE(mapsAnyText<QuestionsResultModel>(text)) << text;
        EXPECT_FALSE(mapsAnyText<DeviceBindedModel>(text)) << text;
        EXPECT_FALSE(mapsAnyText<FetchConfigResponse>(text)) << text;
        EXPECT_FALSE(mapsAnyText<ErrorModel>(text)) << text;
    }
}

TEST(ReplyRecords, AnEmptyObjectGivesARecordWithEveryFieldEmpty) {
    ui::testing::TestEnvironment env;
    const auto card = mapJSONString<NuvCardResponseModel>("{}");
    ASSERT_TRUE(card.has_value());
    EXPECT_FALSE(card->result || card->exception || card->pagination);
    // An empty result object still counts as a present result, while each member inside it stays
    // empty.
    const auto preferences = mapJSONString<NuvFetchPreferrenceResponseModel>(R"({"result": {}})");
    ASSERT_TRUE(preferences && preferences->result);
    const auto& result = *preferences->result;
    // The optionals themselves are tested, so each switch must be absent, not merely false.
    EXPECT_FALSE(result.atm || result.pos || result.ecom || result.international || result.contactless ||
                 result.dcc || result.nfc || result.limitConfig || result.allowedRuleConfig);
}

} // namespace
