/*
 * Tests the service's request log through the fixture's client and on its own: each request is
 * kept decrypted with its method, endpoint, headers, target, device and status; requests refused
 * before they are opened are kept too; printing and the masking helpers hide secret fields and the
 * token in a target; a large entry is kept as a summary, the log is bounded by the memory its
 * entries take and drops the oldest first, and a completion after clear brings nothing back.
 */
#include "ProcessMemory.h"
#include "ServiceFixture.h"
#include "cardservice/Protocol.h"

#include <gmock/gmock.h>

namespace cardservice::testing {
namespace {

using foundation::Json;
using ::testing::HasSubstr;
using ::testing::Not;

class RequestLogTest : public ServiceFixture {};

TEST_F(RequestLogTest, RecordsEachRequestDecrypted) {
    const std::string requestId = ServiceClient::requestId();
    client->call("fetchTenantConfig", {{"entityId", "ENT-100245"}, {"requestId", requestId}});
    // Sent without a device id, which log[1] then shows as absent.
    client->send("fetchQna", {{"entityId", "ENT-100245"}}, SendOptions::noDeviceId());
    // The fault makes the next cardDetails call answer 500, so log[2] records the status the
    // client got, not 200.
    service->setFault("cardDetails", Fault::error(500, "QD5000", "x"));
    client->send("cardDetails", {{"entityId", "ENT-100245"}, {"kitNo", "KIT-7700123"}});

    const auto log = service->requestLog().entries();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].endPoint, "fetchTenantConfig");
    EXPECT_EQ(log[0].request, Json({{"entityId", "ENT-100245"}, {"requestId", requestId}}));
    EXPECT_EQ(log[0].deviceId, "device-7f3a");
    EXPECT_EQ(log[0].header("tenant"), "ZEMORAK");
    EXPECT_EQ(log[0].header("randomtoken"), client->token());
    EXPECT_EQ(log[0].header("Content-Type"), "application/json");
    EXPECT_EQ(log[0].target, client->escapedTarget());
    EXPECT_EQ(log[0].status, 200);
    EXPECT_EQ(log[1].endPoint, "fetchQna");
    EXPECT_FALSE(log[1].deviceId) << "fetchQna carries no device";
    EXPECT_EQ(log[2].status, 500);
    // entries filters by endpoint; only one cardDetails request was sent.
    EXPECT_EQ(service->requestLog().entries("cardDetails").size(), 1u);
}

TEST_F(RequestLogTest, RecordsRequestsItRefusesAndThePlainCall) {
    // A wrong token is refused with 401 before the body is opened, so the entry has no endpoint.
    client->send("cardDetails", {{"entityId", "ENT-100245"}}, SendOptions::tokenHeader("nope"));
    // A body that cannot be decrypted is refused with 400 and still logged.
    client->send("ignored", {}, SendOptions::cipherText("%%%"));
    // The plain call: its logged request gains endPoint true and it carries no randomtoken header.
    client->bitUrl({{"entityId", "ENT-100245"}});
    const auto log = service->requestLog().entries();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].status, 401);
    EXPECT_TRUE(log[0].endPoint.empty()) << "refused before it was opened";
    EXPECT_EQ(log[1].status, 400);
    EXPECT_EQ(log[2].endPoint, "bitUrl");
    EXPECT_EQ(log[2].request, Json({{"entityId", "ENT-100245"}, {"endPoint", true}}));
    EXPECT_FALSE(log[2].hasHeader("randomtoken"));
}

TEST_F(RequestLogTest, PrintingMasksEverySecret) {
    // A fixed OTP gives a known secret to look for in the printed log.
    service->updateState([](IssuerState& state) {
        state.fixedOtp = "271828";
        state.everyDeviceBound = false;
    });
    // Taken before the calls, it supplies the questions, answers and card number that are searched
    // for.
    const IssuerState state = service->state();
    client->call("generateOTP", {{"entityId", "ENT-100245"}});
    client->call("bindDevice",
                 {{"entityId", "ENT-100245"},
                  {"qna", Json::array({{{state.questions[0].question, state.questions[0].answer}},
                                       {{state.questions[1].question, state.questions[1].answer}}})},
                  {"otp", "271828"}});
    client->send("setPin", {{"entityId", "ENT-100245"},
                            {"expiryDate", "0829"},
                            {"otp", ""},
                            {"pin", "9317"},
                            {"dob", "15081990"}});
    client->bitUrl(
        {{"entityId", "ENT-100245"}, {"cardNo", service->state().card.cardNumber}, {"cvv", "318"}});

    // printable renders every entry; none of the secrets below, the token included, may appear in
    // it.
    const std::string printed = service->requestLog().printable();
    // The CVV is searched for with its quotes, because a bare 318 could occur inside unrelated
    // numbers in the text.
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
    // The fixture's console capture must not show the token either.
    EXPECT_THAT(environment.consoleText(), Not(HasSubstr(client->token())))
        << "the service itself prints nothing";
}

TEST_F(RequestLogTest, MaskingKeepsTheShapeAndHidesNestedValues) {
    const Json request{{"entityId", "ENT-100245"},
                       {"pin", "1234"},
                       {"qna", Json::array({{{"Q?", "A"}}})},
                       {"limitConfig", {{"txnType", "ATM"}, {"dailyLimitValue", "10"}}},
                       {"publicKey", "04ab"},
                       {"otp", nullptr}};
    // masked works on the JSON alone; no request needs to be sent.
    const Json masked = RequestLog::masked(request);
    EXPECT_EQ(masked.at("entityId"), "ENT-100245");
    EXPECT_EQ(masked.at("pin"), "******");
    // Inside qna each object's key, the question, stays and its value, the answer, is masked.
    EXPECT_EQ(masked.at("qna"), Json::array({{{"Q?", "******"}}}));
    // limitConfig holds nothing masked, so it comes through unchanged.
    EXPECT_EQ(masked.at("limitConfig"), request.at("limitConfig"));
    EXPECT_EQ(masked.at("publicKey"), "******");
    // A null secret stays null rather than turning into the mask.
    EXPECT_TRUE(masked.at("otp").is_null());
    // The part after the separator is masked whether it is escaped as %7C or written as a plain |;
    // a target with neither is left as it is.
    EXPECT_EQ(RequestLog::maskedTarget("/api/v1/card%3Fsid=1%7Cabcdef"), "/api/v1/card%3Fsid=1%7C******");
    EXPECT_EQ(RequestLog::maskedTarget("/api/v1/card?sid=1|abcdef"), "/api/v1/card?sid=1|******");
    EXPECT_EQ(RequestLog::maskedTarget("/Zorvik/bitUrl/v2/bitUrl"), "/Zorvik/bitUrl/v2/bitUrl");
}

TEST_F(RequestLogTest, AnEntryIsBoundedAndALargeRequestKeptAsASummary) {
    LoggedRequest entry;
    entry.endPoint = "bitUrl";
    entry.request = Json{{"endPoint", true}, {"entityId", "ENT-100245"}, {"filler", Json::array()}};
    for (int i = 0; i < 100'000; ++i) {
        // 100,000 numbers in filler make the request far too large to keep whole.
        entry.request["filler"].push_back(i);
    }
    for (int i = 0; i < 100; ++i) {
        // 100 headers of 10,000 bytes each, about 1 MB in all, beyond both header bounds.
        entry.headers.emplace_back("X-" + std::to_string(i), std::string(10'000, 'v'));
    }
    RequestLog log;
    log.add(entry);
    const LoggedRequest kept = log.entries().front();
    // Kept as a summary: small scalar fields such as entityId and endPoint survive, and filler
    // becomes text describing the array.
    EXPECT_TRUE(kept.summarised);
    EXPECT_EQ(kept.request.at("entityId"), "ENT-100245");
    EXPECT_EQ(kept.request.at("endPoint"), true);
    EXPECT_THAT(kept.request.at("filler").get<std::string>(), HasSubstr("array"));
    // The headers are cut to kHeaderLimit in number.
    EXPECT_EQ(kept.headers.size(), RequestLog::kHeaderLimit);
    for (const auto& [name, value] : kept.headers) {
        // A cut value may run up to 3 bytes past kHeaderValueLimit.
        EXPECT_LE(value.size(), RequestLog::kHeaderValueLimit + 3);
    }
    // Even the entry's description stays under 32 KiB.
    EXPECT_LT(RequestLog::describe(kept).size(), 32u * 1024);
}

TEST_F(RequestLogTest, TheLogIsBoundedInBytesDroppingTheOldestFirst) {
    RequestLog log;
    LoggedRequest entry;
    // Just within the memory a request may take and still be kept whole.
    entry.request = Json{{"note", std::string(RequestLog::kRequestLimit - 256, 'n')}};
    for (int i = 0; i < 4000; ++i) {
        // Targets number the entries 0 to 3999, so the last one held shows whether the newest
        // survived.
        entry.target = std::to_string(i);
        log.add(entry);
    }
    const auto held = log.entries();
    std::size_t bytes = 0;
    for (const auto& kept : held) {
        // Counts only each note's text, the bulk of every entry.
        bytes += kept.request.at("note").get_ref<const std::string&>().size();
    }
    EXPECT_LE(bytes, RequestLog::kByteCapacity);
    // Less than half the capacity would mean the log drops far more than its bound requires.
    EXPECT_GT(bytes, RequestLog::kByteCapacity / 2) << "the bound leaves room for many entries";
    EXPECT_EQ(held.back().target, "3999") << "the newest are kept";
    EXPECT_FALSE(held.back().summarised);
}

/// A JSON array of empty texts that is `textBytes` long as text: cheap to send, and many times
/// that in memory once parsed.
std::string emptyTextsOfLength(std::size_t textBytes) {
    // Starts with ["" (3 bytes) and adds ,"" while the closing ] still fits; e.g. for 10 bytes it
    // adds twice and returns ["","",""], exactly 10 bytes, and for 600 it returns 598 bytes
    // holding 199 empty texts.
    std::string text = "[\"\"";
    while (text.size() + 4 <= textBytes) {
        text += ",\"\"";
    }
    return text + "]";
}

TEST_F(RequestLogTest, TheBoundCountsTheMemoryEntriesTakeNotTheirText) {
    LoggedRequest entry;
    entry.endPoint = "bitUrl";
    // 600 bytes as text, and small enough in memory to be kept whole.
    entry.request = *foundation::parseJson(emptyTextsOfLength(600));
    // Taken before the log exists, so the difference counts what its entries hold, plus the noise
    // the comment below allows for.
    const std::size_t before = heapBytesInUse();
    {
        RequestLog log;
        // Exactly kCapacity entries, their targets numbered 0 to kCapacity - 1.
        for (int i = 0; i < static_cast<int>(RequestLog::kCapacity); ++i) {
            entry.target = std::to_string(i);
            log.add(entry);
        }
        const std::size_t held = heapBytesInUse() - before;
        // The heap is the whole process's: the service's threads and what earlier tests left to
        // grow move it by a few KiB meanwhile, while counting text instead of memory would be off
        // by megabytes.
        constexpr std::size_t otherThreads = 16 << 10;
        // 16 << 10 is 16 KiB of slack for other threads.
        EXPECT_LE(held, RequestLog::kByteCapacity + otherThreads) << held / 1024 << " KiB held";
        const auto kept = log.entries();
        EXPECT_EQ(kept.back().target, std::to_string(RequestLog::kCapacity - 1)) << "the newest are kept";
        EXPECT_FALSE(kept.back().summarised);
        EXPECT_GT(kept.size(), 500u) << "the bound leaves room for many entries";
    }
}

TEST_F(RequestLogTest, AFloodOfShortTextsToTheSecureLinkCallHoldsLittle) {
    // A 7999-byte body of 2666 empty texts.
    const std::string body = emptyTextsOfLength(8000);
    const httplib::Headers headers{{"TENANT", "ZEMORAK"}};
    // Not measured: the baseline is taken after it, and it is the 401st entry counted below.
    client->post(std::string(protocol::kBitUrlPath), body, headers);
    const std::size_t before = heapBytesInUse();
    for (int i = 0; i < 400; ++i) {
        // Each of the 400 must be refused with 400 and still logged.
        ASSERT_EQ(client->post(std::string(protocol::kBitUrlPath), body, headers).status, 400);
    }
    const std::size_t held = heapBytesInUse() - before;
    // All 400 logged requests together stay within a quarter of the byte capacity, since each is
    // kept as a summary rather than as the parsed array.
    EXPECT_LE(held, RequestLog::kByteCapacity / 4) << held / 1024 << " KiB held";
    const auto log = service->requestLog().entries("bitUrl");
    // The 400 measured posts plus the first one.
    ASSERT_EQ(log.size(), 401u);
    EXPECT_TRUE(log.back().summarised) << "a request that takes much memory is kept as a summary";
    EXPECT_THAT(log.back().request.get<std::string>(), HasSubstr("array"));
}

TEST_F(RequestLogTest, ClearForgetsAndLateAnswersDoNotReappear) {
    client->call("fetchTenantConfig", {{"entityId", "ENT-100245"}});
    service->requestLog().clear();
    EXPECT_EQ(service->requestLog().size(), 0u);
    // A late completion (id 1, status 500) after clear must not bring an entry back.
    service->requestLog().complete(1, 500);
    EXPECT_TRUE(service->requestLog().entries().empty());
}

} // namespace
} // namespace cardservice::testing
