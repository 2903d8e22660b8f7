#include "ServiceFixture.h"

#include <gmock/gmock.h>

namespace cardservice::testing {
namespace {

using foundation::Json;
using ::testing::HasSubstr;
using ::testing::Not;

class RequestLogTest : public ServiceFixture {};

TEST_F(RequestLogTest, RecordsEachRequestDecrypted) {
    client->call("fetchTenantConfig", {{"entityId", 42}, {"requestId", "1700000000000.0"}});
    client->send("fetchQna", {{"entityId", "e"}}, SendOptions::noDeviceId());
    service->setFault("cardDetails", Fault::error(500, "QD5000", "x"));
    client->send("cardDetails", {{"entityId", "e"}, {"kitNo", "k"}});

    const auto log = service->requestLog().entries();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].endPoint, "fetchTenantConfig");
    EXPECT_EQ(log[0].request, Json({{"entityId", 42}, {"requestId", "1700000000000.0"}}));
    EXPECT_EQ(log[0].deviceId, "device-7f3a");
    EXPECT_EQ(log[0].header("tenant"), "ZEMORAK");
    EXPECT_EQ(log[0].header("randomtoken"), client->token());
    EXPECT_EQ(log[0].header("Content-Type"), "application/json");
    EXPECT_EQ(log[0].target, client->escapedTarget());
    EXPECT_EQ(log[0].status, 200);
    EXPECT_EQ(log[1].endPoint, "fetchQna");
    EXPECT_FALSE(log[1].deviceId) << "fetchQna carries no device";
    EXPECT_EQ(log[2].status, 500);
    EXPECT_EQ(service->requestLog().entries("cardDetails").size(), 1u);
}

TEST_F(RequestLogTest, RecordsRequestsItRefusesAndThePlainCall) {
    client->send("cardDetails", {{"entityId", "e"}}, SendOptions::tokenHeader("nope"));
    client->send("ignored", {}, SendOptions::cipherText("%%%"));
    client->bitUrl({{"entityId", "e"}});
    const auto log = service->requestLog().entries();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].status, 401);
    EXPECT_TRUE(log[0].endPoint.empty()) << "refused before it was opened";
    EXPECT_EQ(log[1].status, 400);
    EXPECT_EQ(log[2].endPoint, "bitUrl");
    EXPECT_EQ(log[2].request, Json({{"entityId", "e"}, {"endPoint", true}}));
    EXPECT_FALSE(log[2].hasHeader("randomtoken"));
}

TEST_F(RequestLogTest, PrintingMasksEverySecret) {
    service->updateState([](IssuerState& state) {
        state.fixedOtp = "271828";
        state.everyDeviceBound = false;
    });
    const IssuerState state = service->state();
    client->call("generateOTP", {{"entityId", "e"}});
    client->call("bindDevice",
                 {{"entityId", "e"},
                  {"qna", Json::array({{{state.questions[0].question, state.questions[0].answer}},
                                       {{state.questions[1].question, state.questions[1].answer}}})},
                  {"otp", "271828"}});
    client->send(
        "setPin",
        {{"entityId", "e"}, {"expiryDate", "0829"}, {"otp", ""}, {"pin", "9317"}, {"dob", "15081990"}});
    client->bitUrl({{"entityId", "e"}, {"cardNo", service->state().card.cardNumber}, {"cvv", "318"}});

    const std::string printed = service->requestLog().printable();
    for (const std::string& secret :
         {client->token(), std::string("271828"), std::string("9317"), std::string("15081990"),
          state.questions[0].answer, state.questions[1].answer, state.card.cardNumber,
          std::string("\"318\"")}) {
        EXPECT_THAT(printed, Not(HasSubstr(secret)));
    }
    EXPECT_THAT(printed, HasSubstr("bindDevice"));
    EXPECT_THAT(printed, HasSubstr("******"));
    EXPECT_THAT(printed, HasSubstr("ZEMORAK")) << "what is not secret stays readable";
    EXPECT_THAT(printed, HasSubstr(state.questions[0].question));
    EXPECT_THAT(environment.consoleText(), Not(HasSubstr(client->token())))
        << "the service itself prints nothing";
}

TEST_F(RequestLogTest, MaskingKeepsTheShapeAndHidesNestedValues) {
    const Json request{{"entityId", "e"},
                       {"pin", "1234"},
                       {"qna", Json::array({{{"Q?", "A"}}})},
                       {"limitConfig", {{"txnType", "ATM"}, {"dailyLimitValue", "10"}}},
                       {"publicKey", "04ab"},
                       {"otp", nullptr}};
    const Json masked = RequestLog::masked(request);
    EXPECT_EQ(masked.at("entityId"), "e");
    EXPECT_EQ(masked.at("pin"), "******");
    EXPECT_EQ(masked.at("qna"), Json::array({{{"Q?", "******"}}}));
    EXPECT_EQ(masked.at("limitConfig"), request.at("limitConfig"));
    EXPECT_EQ(masked.at("publicKey"), "******");
    EXPECT_TRUE(masked.at("otp").is_null());
    EXPECT_EQ(RequestLog::maskedTarget("/api/v1/card%3Fsid=1%7Cabcdef"), "/api/v1/card%3Fsid=1%7C******");
    EXPECT_EQ(RequestLog::maskedTarget("/api/v1/card?sid=1|abcdef"), "/api/v1/card?sid=1|******");
    EXPECT_EQ(RequestLog::maskedTarget("/Zorvik/bitUrl/v2/bitUrl"), "/Zorvik/bitUrl/v2/bitUrl");
}

TEST_F(RequestLogTest, ClearForgetsAndLateAnswersDoNotReappear) {
    client->call("fetchTenantConfig", {{"entityId", "e"}});
    service->requestLog().clear();
    EXPECT_EQ(service->requestLog().size(), 0u);
    service->requestLog().complete(1, 500);
    EXPECT_TRUE(service->requestLog().entries().empty());
}

} // namespace
} // namespace cardservice::testing
