#include "Quelvarin/models/DeviceBindedModel.h"
#include "Quelvarin/models/FetchConfigResponse.h"
#include "Quelvarin/models/NuvCardResponseModel.h"
#include "Quelvarin/models/NuvFetchPreferrenceResponseModel.h"
#include "Quelvarin/models/NuvSetPinResponseModel.h"
#include "Quelvarin/models/OTPResponseModel.h"
#include "Quelvarin/service/CardServiceRequester.h"
#include "Quelvarin/service/ReplyOutcome.h"
#include "TestKeys.h"
#include "cardservice/EnvelopeCodec.h"
#include "net/HttpTypes.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace quelvarin;
using foundation::Json;

const char* kindName(ReplyKind kind) {
    switch (kind) {
    case ReplyKind::confirmed:
        return "confirmed";
    case ReplyKind::refused:
        return "refused";
    case ReplyKind::unreadable:
        return "unreadable";
    case ReplyKind::notAnswered:
        return "notAnswered";
    case ReplyKind::sessionEnded:
        return "sessionEnded";
    }
    return "?";
}

struct ReplyCase {
    const char* name;
    const char* endPoint;
    int status;
    std::optional<std::string> body;
    std::optional<std::string> error;
    /// The plain text the body decrypts to; nothing when it does not decrypt.
    std::optional<std::string> plain;
    ReplyKind expected;
    std::optional<std::string> detailMessage = std::nullopt;
    /// Whether the operation's record has the error record ("exception").
    bool readsException = false;
    /// Whether an error record that says something is kept beside the result.
    bool exceptionKept = false;
};

std::ostream& operator<<(std::ostream& out, const ReplyCase& c) {
    return out << c.name;
}

const std::string sealed = "c2VhbGVk";
const std::string errorBody = R"({"errorCode":"E1","detailMessage":"The card is not active"})";

struct ClassifyReply : ::testing::TestWithParam<ReplyCase> {};

TEST_P(ClassifyReply, GivesTheOneOutcome) {
    const auto& c = GetParam();
    std::optional<Json> record;
    bool decrypted = false;
    auto shape = replyShape(c.endPoint);
    shape.readsException = c.readsException;
    const auto outcome = classifyReply(
        shape, c.body, c.error, c.status,
        [&]() -> std::optional<crypto::SecretText> {
            decrypted = true;
            return c.plain ? std::optional<crypto::SecretText>(*c.plain) : std::nullopt;
        },
        record);
    EXPECT_EQ(kindName(outcome.kind), std::string(kindName(c.expected)));
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.detailMessage, c.detailMessage);
    EXPECT_EQ(outcome.exceptionText.has_value(), c.exceptionKept);
    // Only a confirmed record is handed on; a status other than 200 is never decrypted.
    EXPECT_EQ(record.has_value(),
              c.expected == ReplyKind::confirmed && replyShape(c.endPoint).reading == ReplyReading::record);
    if (c.status != 200) {
        EXPECT_FALSE(decrypted);
        EXPECT_EQ(outcome.body, c.body);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ClassifyReply,
    ::testing::Values(
        ReplyCase{"a record with its result",
                  "fetchPreferences",
                  200,
                  sealed,
                  {},
                  R"({"result":{"atm":true}})",
                  ReplyKind::confirmed},
        ReplyCase{"a result false is an answer",
                  "validateDevice",
                  200,
                  sealed,
                  {},
                  R"({"result":false})",
                  ReplyKind::confirmed},
        ReplyCase{"tenant configuration reads its list",
                  "fetchTenantConfig",
                  200,
                  sealed,
                  {},
                  R"({"preferenceConfig":["ATM"]})",
                  ReplyKind::confirmed},
        ReplyCase{"tenant configuration without its list",
                  "fetchTenantConfig",
                  200,
                  sealed,
                  {},
                  R"({"result":["ATM"]})",
                  ReplyKind::unreadable},
        ReplyCase{"an exception object beside a result is kept for the result to settle",
                  "fetchPreferences",
                  200,
                  sealed,
                  {},
                  R"({"result":{"atm":true},"exception":{"detailMessage":"Try later"}})",
                  ReplyKind::confirmed,
                  std::nullopt,
                  true,
                  true},
        ReplyCase{"an exception object without a result refuses",
                  "fetchPreferences",
                  200,
                  sealed,
                  {},
                  R"({"pagination":"1","exception":{"detailMessage":"Try later"}})",
                  ReplyKind::refused,
                  "Try later",
                  true},
        ReplyCase{"an exception beside a null result refuses",
                  "setPin",
                  200,
                  sealed,
                  {},
                  R"({"result":null,"exception":{"detailMessage":"Try later"}})",
                  ReplyKind::refused,
                  "Try later",
                  true},
        ReplyCase{"an exception with an error code alone",
                  "cardDetails",
                  200,
                  sealed,
                  {},
                  R"({"exception":{"errorCode":"E7"}})",
                  ReplyKind::refused,
                  std::nullopt,
                  true},
        ReplyCase{"an exception of nulls says nothing",
                  "cardDetails",
                  200,
                  sealed,
                  {},
                  R"({"result":{"cardNo":"4111"},"exception":{"detailMessage":null,"errorCode":null}})",
                  ReplyKind::confirmed,
                  std::nullopt,
                  true},
        ReplyCase{"an exception of empty texts says nothing",
                  "setPin",
                  200,
                  sealed,
                  {},
                  R"({"result":{"status":true},"exception":{"detailMessage":"","cause":""}})",
                  ReplyKind::confirmed,
                  std::nullopt,
                  true},
        ReplyCase{"an exception of blanks says nothing",
                  "cardDetails",
                  200,
                  sealed,
                  {},
                  R"({"result":{"cardNo":"4111"},"exception":{"detailMessage":"   ","errorCode":"\t\n"}})",
                  ReplyKind::confirmed,
                  std::nullopt,
                  true},
        ReplyCase{"a message of blanks beside a cause refuses without words",
                  "fetchPreferences",
                  200,
                  sealed,
                  {},
                  R"({"exception":{"detailMessage":" ","cause":"Closed"}})",
                  ReplyKind::refused,
                  std::nullopt,
                  true},
        ReplyCase{"an exception where the record has none is not read",
                  "bindDevice",
                  200,
                  sealed,
                  {},
                  R"({"result":true,"exception":{"detailMessage":"Try later"}})",
                  ReplyKind::confirmed},
        ReplyCase{"an exception text is not the error record",
                  "fetchTransactions",
                  200,
                  sealed,
                  {},
                  R"({"result":[],"exception":"none"})",
                  ReplyKind::confirmed},
        ReplyCase{"an empty exception says nothing",
                  "fetchTransactions",
                  200,
                  sealed,
                  {},
                  R"({"result":[],"exception":{}})",
                  ReplyKind::confirmed},
        ReplyCase{"status false beside a result is the result's to say",
                  "validateDevice",
                  200,
                  sealed,
                  {},
                  R"({"status":false,"result":false})",
                  ReplyKind::confirmed},
        ReplyCase{"status false without a result says nothing",
                  "validateDevice",
                  200,
                  sealed,
                  {},
                  R"({"status":false})",
                  ReplyKind::unreadable},
        ReplyCase{"the result's status false is the operation's to read",
                  "setPin",
                  200,
                  sealed,
                  {},
                  R"({"result":{"status":false}})",
                  ReplyKind::confirmed},
        ReplyCase{"a card status text is no refusal",
                  "cardDetails",
                  200,
                  sealed,
                  {},
                  R"({"result":{"status":"ACTIVE"}})",
                  ReplyKind::confirmed},
        ReplyCase{
            "no result", "fetchPreferences", 200, sealed, {}, R"({"pagination":"1"})", ReplyKind::unreadable},
        ReplyCase{
            "a null result", "cardDetails", 200, sealed, {}, R"({"result":null})", ReplyKind::unreadable},
        ReplyCase{"not JSON", "fetchPreferences", 200, sealed, {}, "result=true", ReplyKind::unreadable},
        ReplyCase{"a JSON array", "fetchPreferences", 200, sealed, {}, "[true]", ReplyKind::unreadable},
        ReplyCase{"not decryptable", "bindDevice", 200, sealed, {}, std::nullopt, ReplyKind::unreadable},
        ReplyCase{"an empty body", "fetchPreferences", 200, "", {}, "{}", ReplyKind::unreadable},
        ReplyCase{"a 200 cut short",
                  "fetchPreferences",
                  200,
                  std::nullopt,
                  net::errorText::connectionLost,
                  {},
                  ReplyKind::notAnswered},
        ReplyCase{"a 200 without a body",
                  "fetchPreferences",
                  200,
                  std::nullopt,
                  net::errorText::emptyBody,
                  {},
                  ReplyKind::unreadable},
        ReplyCase{"an empty exception text says nothing",
                  "fetchTransactions",
                  200,
                  sealed,
                  {},
                  R"({"result":[],"exception":""})",
                  ReplyKind::confirmed},
        ReplyCase{"no response",
                  "cardDetails",
                  0,
                  std::nullopt,
                  "The request timed out.",
                  {},
                  ReplyKind::notAnswered},
        ReplyCase{
            "a 500", "cardDetails", 500, errorBody, {}, {}, ReplyKind::refused, "The card is not active"},
        ReplyCase{"a 400 with a text body", "fetchQna", 400, "Bad request", {}, {}, ReplyKind::refused},
        ReplyCase{"a 500 whose message is blanks gives no words",
                  "cardDetails",
                  500,
                  R"({"errorCode":"QD5000","detailMessage":"  "})",
                  {},
                  {},
                  ReplyKind::refused},
        ReplyCase{"401 ends the session", "fetchPreferences", 401, "", {}, {}, ReplyKind::sessionEnded},
        ReplyCase{"403 ends the session",
                  "block",
                  403,
                  errorBody,
                  {},
                  {},
                  ReplyKind::sessionEnded,
                  "The card is not active"},
        ReplyCase{"403 to validateDevice is read",
                  "validateDevice",
                  403,
                  errorBody,
                  {},
                  {},
                  ReplyKind::refused,
                  "The card is not active"},
        ReplyCase{"401 to bindDevice is a refusal",
                  "bindDevice",
                  401,
                  errorBody,
                  {},
                  {},
                  ReplyKind::refused,
                  "The card is not active"},
        ReplyCase{"setPreferences is judged by status",
                  "setPreferences",
                  200,
                  std::nullopt,
                  {},
                  {},
                  ReplyKind::confirmed},
        ReplyCase{"setPreferences without a body",
                  "setPreferences",
                  200,
                  std::nullopt,
                  net::errorText::emptyBody,
                  {},
                  ReplyKind::confirmed},
        ReplyCase{"a block whose body broke off",
                  "block",
                  200,
                  std::nullopt,
                  net::errorText::connectionLost,
                  {},
                  ReplyKind::notAnswered},
        ReplyCase{"block needs a body", "block", 200, "", {}, {}, ReplyKind::unreadable},
        ReplyCase{
            "block with a body is not read", "block", 200, sealed, {}, std::nullopt, ReplyKind::confirmed}),
    [](const auto& info) {
        std::string name;
        for (const char c : std::string(info.param.name)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

struct ReadOutcome : ::testing::Test {
    ReadOutcome()
        : requester(crypto::SecureBytes(*crypto::hexDecode(app.privateKey)), service.publicKey,
                    "https://svc.example/api|tok") {}

    static cardservice::EnvelopeCodec codecFor(const servicetest::HexKeyPair& service,
                                               const servicetest::HexKeyPair& app) {
        return *cardservice::EnvelopeCodec::forKeys(*crypto::hexDecode(service.privateKey),
                                                    *crypto::hexDecode(app.publicKey));
    }

    ui::testing::TestEnvironment env;
    servicetest::HexKeyPair service = servicetest::p256KeyPair();
    servicetest::HexKeyPair app = servicetest::p256KeyPair();
    CardServiceRequester requester;
};

TEST_F(ReadOutcome, AConfirmedReplyCarriesItsRecord) {
    const auto body = codecFor(service, app).sealReply(Json{{"result", {{"atm", true}, {"pos", false}}}});
    const auto outcome =
        requester.readOutcome<NuvFetchPreferrenceResponseModel>("fetchPreferences", body, {}, 200);
    ASSERT_TRUE(outcome.confirmed());
    ASSERT_TRUE(outcome.record && outcome.record->result);
    EXPECT_EQ(outcome.record->result->atm, true);
    EXPECT_EQ(outcome.record->result->pos, false);
}

TEST_F(ReadOutcome, AReplyUnderAnotherKeyIsUnreadableNotRefused) {
    const auto other = servicetest::p256KeyPair();
    const auto body = codecFor(service, other).sealReply(Json{{"result", true}});
    const auto outcome = requester.readOutcome<DeviceBindedModel>("bindDevice", body, {}, 200);
    EXPECT_EQ(outcome.kind, ReplyKind::unreadable);
    EXPECT_FALSE(outcome.record);
}

TEST_F(ReadOutcome, AReadableRefusalHasNoRecordAndGivesTheServicesWords) {
    const auto body =
        codecFor(service, app)
            .sealReply(Json{{"result", Json::array({false})},
                            {"exception", {{"detailMessage", "Try later"}, {"errorCode", "E1"}}}});
    const auto outcome =
        requester.readOutcome<NuvFetchPreferrenceResponseModel>("fetchPreferences", body, {}, 200);
    EXPECT_EQ(outcome.kind, ReplyKind::refused);
    EXPECT_EQ(outcome.detailMessage, "Try later");
    EXPECT_FALSE(outcome.record);
}

TEST_F(ReadOutcome, AnExceptionRefusesOnlyWhereTheRecordHasOne) {
    const Json reply{{"result", true}, {"exception", {{"detailMessage", "Try later"}}}};
    const auto body = codecFor(service, app).sealReply(reply);
    const auto bound = requester.readOutcome<DeviceBindedModel>("bindDevice", body, {}, 200);
    ASSERT_TRUE(bound.confirmed()) << "the binding's record has no error record";
    EXPECT_EQ(bound.record->result, true);
    const auto code = requester.readOutcome<OTPResponseModel>("generateOTP", body, {}, 200);
    EXPECT_EQ(code.kind, ReplyKind::refused);
}

TEST_F(ReadOutcome, AnExceptionOfNullsBesideTheResultIsConfirmed) {
    const auto body =
        codecFor(service, app)
            .sealReply(Json{{"result", {{"cardNo", "4111111111111111"}, {"status", "ACTIVE"}}},
                            {"exception", {{"detailMessage", nullptr}, {"errorCode", nullptr}}}});
    const auto outcome = requester.readOutcome<NuvCardResponseModel>("cardDetails", body, {}, 200);
    ASSERT_TRUE(outcome.confirmed());
    EXPECT_EQ(outcome.record->result->status, "ACTIVE");
}

TEST_F(ReadOutcome, TheReplyIsDecryptedOnceAndItsTextKept) {
    const auto body = codecFor(service, app).sealReply(Json{{"preferenceConfig", {"ATM"}}});
    const auto outcome = requester.readOutcome<FetchConfigResponse>("fetchTenantConfig", body, {}, 200);
    ASSERT_TRUE(outcome.plainText);
    EXPECT_EQ(outcome.plainText->view(), R"({"preferenceConfig":["ATM"]})");

    const auto other = servicetest::p256KeyPair();
    const auto spoiled = codecFor(service, other).sealReply(Json{{"preferenceConfig", {"ATM"}}});
    const auto unread = requester.readOutcome<FetchConfigResponse>("fetchTenantConfig", spoiled, {}, 200);
    EXPECT_EQ(unread.kind, ReplyKind::unreadable);
    EXPECT_FALSE(unread.plainText);
    const auto console = env.consoleText();
    const std::string line = "Error: The data could not be decrypted.";
    ASSERT_NE(console.find(line), std::string::npos);
    EXPECT_EQ(console.find(line), console.rfind(line)) << "one line for one reply";
}

TEST_F(ReadOutcome, A200WithoutABodyIsToldApart) {
    const auto empty = requester.readOutcome<FetchConfigResponse>("fetchTenantConfig", std::nullopt,
                                                                  net::errorText::emptyBody, 200);
    EXPECT_TRUE(empty.withoutBody);
    const auto other = servicetest::p256KeyPair();
    const auto spoiled = codecFor(service, other).sealReply(Json{{"preferenceConfig", {"ATM"}}});
    EXPECT_FALSE(
        requester.readOutcome<FetchConfigResponse>("fetchTenantConfig", spoiled, {}, 200).withoutBody);
}

TEST_F(ReadOutcome, AResultOfAnotherKindIsNotTheRecord) {
    const auto body = codecFor(service, app).sealReply(Json{{"result", "bound"}});
    const auto outcome = requester.readOutcome<DeviceBindedModel>("validateDevice", body, {}, 200);
    EXPECT_EQ(outcome.kind, ReplyKind::unreadable);
    EXPECT_FALSE(outcome.record);
}

/// A reply whose record carries an error record with words, and what its result holds.
struct BesideCase {
    const char* name;
    const char* endPoint;
    const char* record;
    ReplyKind expected;
};

void PrintTo(const BesideCase& c, std::ostream* out) {
    *out << c.name;
}

class ExceptionBesideTheResult : public ReadOutcome, public ::testing::WithParamInterface<BesideCase> {
protected:
    /// The outcome of `record`, sealed, as the operation's screen reads it.
    ReplyOutcomeBase read(std::string_view endPoint, const Json& record) {
        const auto body = codecFor(service, app).sealReply(record);
        if (endPoint == "setPin") {
            return requester.readOutcome<NuvSetPinResponseModel>(endPoint, body, {}, 200);
        }
        if (endPoint == "generateOTP") {
            return requester.readOutcome<OTPResponseModel>(endPoint, body, {}, 200);
        }
        if (endPoint == "cardDetails") {
            return requester.readOutcome<NuvCardResponseModel>(endPoint, body, {}, 200);
        }
        return requester.readOutcome<NuvFetchPreferrenceResponseModel>(endPoint, body, {}, 200);
    }
};

TEST_P(ExceptionBesideTheResult, RefusesOnlyWithoutTheFieldTheOperationDecidesOn) {
    const auto& c = GetParam();
    auto record = Json::parse(c.record);
    record["exception"] = Json{{"detailMessage", "Try later"}};
    const auto outcome = read(c.endPoint, record);
    EXPECT_EQ(kindName(outcome.kind), std::string(kindName(c.expected)));
    const std::string line =
        std::string("Exception beside the result of ") + c.endPoint + R"(: {"detailMessage":"Try later"})";
    if (c.expected == ReplyKind::confirmed) {
        EXPECT_EQ(outcome.detailMessage, std::nullopt) << "the result decides";
        EXPECT_NE(env.consoleText().find(line), std::string::npos);
    } else {
        EXPECT_EQ(outcome.detailMessage, "Try later");
        EXPECT_EQ(env.consoleText().find(line), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachOperation, ExceptionBesideTheResult,
    ::testing::Values(
        BesideCase{"PinSet", "setPin", R"({"result":{"status":true}})", ReplyKind::confirmed},
        BesideCase{"PinNotSet", "setPin", R"({"result":{"status":false}})", ReplyKind::confirmed},
        BesideCase{"PinSetAsOne", "setPin", R"({"result":{"status":1}})", ReplyKind::confirmed},
        BesideCase{"PinStatusAsText", "setPin", R"({"result":{"status":"true"}})", ReplyKind::refused},
        BesideCase{"PinWithoutStatus", "setPin", R"({"result":{}})", ReplyKind::refused},
        BesideCase{"CodeSent", "generateOTP", R"({"result":{"success":true}})", ReplyKind::confirmed},
        BesideCase{"CodeWithoutSuccess", "generateOTP", R"({"result":{"customerId":"C1"}})",
                   ReplyKind::refused},
        BesideCase{"CardWithItsNumber", "cardDetails", R"({"result":{"cardNo":"4111111111111111"}})",
                   ReplyKind::confirmed},
        BesideCase{"CardWithoutItsNumber", "cardDetails", R"({"result":{"nameOnCard":"A"}})",
                   ReplyKind::refused},
        BesideCase{"Preferences", "fetchPreferences", R"({"result":{"atm":true}})", ReplyKind::confirmed},
        BesideCase{"PreferencesOfAnotherKind", "fetchPreferences", R"({"result":[true]})",
                   ReplyKind::refused}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
