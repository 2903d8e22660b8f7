#include "Quelvarin/models/DeviceBindedModel.h"
#include "Quelvarin/models/NuvFetchPreferrenceResponseModel.h"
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
    const auto outcome = classifyReply(
        replyShape(c.endPoint), c.body, c.error, c.status,
        [&]() -> std::optional<crypto::SecretText> {
            decrypted = true;
            return c.plain ? std::optional<crypto::SecretText>(*c.plain) : std::nullopt;
        },
        record);
    EXPECT_EQ(kindName(outcome.kind), std::string(kindName(c.expected)));
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.detailMessage, c.detailMessage);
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
                  ReplyKind::refused},
        ReplyCase{"an exception object",
                  "fetchPreferences",
                  200,
                  sealed,
                  {},
                  R"({"result":{"atm":true},"exception":{"detailMessage":"Try later"}})",
                  ReplyKind::refused,
                  "Try later"},
        ReplyCase{"an exception text",
                  "fetchTransactions",
                  200,
                  sealed,
                  {},
                  R"({"result":[],"exception":"failed"})",
                  ReplyKind::refused},
        ReplyCase{"an empty exception says nothing",
                  "fetchTransactions",
                  200,
                  sealed,
                  {},
                  R"({"result":[],"exception":{}})",
                  ReplyKind::confirmed},
        ReplyCase{"status false",
                  "fetchTransactions",
                  200,
                  sealed,
                  {},
                  R"({"status":false,"result":[]})",
                  ReplyKind::refused},
        ReplyCase{"the result's status false",
                  "setPin",
                  200,
                  sealed,
                  {},
                  R"({"result":{"status":false}})",
                  ReplyKind::refused},
        ReplyCase{"a card status text is no refusal",
                  "cardDetails",
                  200,
                  sealed,
                  {},
                  R"({"result":{"status":"ACTIVE"}})",
                  ReplyKind::confirmed},
        ReplyCase{
            "no result", "fetchPreferences", 200, sealed, {}, R"({"pagination":"1"})", ReplyKind::refused},
        ReplyCase{"a null result", "cardDetails", 200, sealed, {}, R"({"result":null})", ReplyKind::refused},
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

TEST_F(ReadOutcome, AReadableRefusalHasNoRecord) {
    const auto body = codecFor(service, app).sealReply(Json{{"status", false}, {"result", {{"atm", false}}}});
    const auto outcome =
        requester.readOutcome<NuvFetchPreferrenceResponseModel>("fetchPreferences", body, {}, 200);
    EXPECT_EQ(outcome.kind, ReplyKind::refused);
    EXPECT_FALSE(outcome.record);
}

TEST_F(ReadOutcome, AResultOfAnotherKindIsNotTheRecord) {
    const auto body = codecFor(service, app).sealReply(Json{{"result", "bound"}});
    const auto outcome = requester.readOutcome<DeviceBindedModel>("validateDevice", body, {}, 200);
    EXPECT_EQ(outcome.kind, ReplyKind::unreadable);
    EXPECT_FALSE(outcome.record);
}

} // namespace
