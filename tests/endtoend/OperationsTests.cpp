#include "EndToEndFixture.h"
#include "Quelvarin/environment/NuvBundle.h"
#include "Quelvarin/models/DeviceBindedModel.h"
#include "Quelvarin/models/FetchConfigResponse.h"
#include "Quelvarin/models/NuvCardResponseModel.h"
#include "Quelvarin/models/NuvFetchPreferrenceResponseModel.h"
#include "Quelvarin/models/NuvSetPinResponseModel.h"
#include "Quelvarin/models/OTPResponseModel.h"
#include "Quelvarin/models/QuestionsResultModel.h"
#include "Quelvarin/service/DateConversion.h"
#include "Quelvarin/service/NuvWebServiceClass.h"
#include "Quelvarin/service/ServicePaths.h"
#include "cardservice/TransactionBook.h"

#include <set>

namespace endtoend {
namespace {

using foundation::Json;
using namespace quelvarin;

/// The one request the service logged for an operation.
cardservice::LoggedRequest loggedOnce(const cardservice::CardService& service, std::string_view endPoint) {
    const auto entries = service.requestLog().entries(endPoint);
    EXPECT_EQ(entries.size(), 1u) << endPoint;
    return entries.empty() ? cardservice::LoggedRequest{} : entries.back();
}

TEST_F(EndToEndTest, TheCardScreensReadOperationsReachTheServiceAndMapTheirReplies) {
    const auto issuer = service->state();

    const auto tenant = callShared("fetchTenantConfig");
    ASSERT_TRUE(tenant && tenant->status == 200);
    const auto config = requester.readReply<FetchConfigResponse>(tenant->reply);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->preferenceConfig, issuer.preferenceConfig);

    const auto validation = callShared("validateDevice");
    ASSERT_TRUE(validation && validation->status == 200);
    EXPECT_EQ(requester.readReply<DeviceBindedModel>(validation->reply)->result, true);

    const auto card = call("cardDetails", hostParameters());
    ASSERT_TRUE(card && card->status == 200);
    const auto details = requester.readReply<NuvCardResponseModel>(card->reply);
    ASSERT_TRUE(details && details->result);
    EXPECT_EQ(details->result->cardNo, issuer.card.cardNumber);
    EXPECT_EQ(details->result->cvv, issuer.card.cvv);
    EXPECT_EQ(details->result->nameOnCard, issuer.card.nameOnCard);
    EXPECT_EQ(details->result->status, "ALLOWED");
    EXPECT_EQ(convertDateFormat("mm/yy", details->result->actualExpiryDate.value_or("")), "08/29");

    const auto preferences = callShared("fetchPreferences");
    ASSERT_TRUE(preferences && preferences->status == 200);
    const auto channels = requester.readReply<NuvFetchPreferrenceResponseModel>(preferences->reply);
    ASSERT_TRUE(channels && channels->result);
    EXPECT_EQ(channels->result->atm, true);
    EXPECT_EQ(channels->result->international, false);
    ASSERT_TRUE(channels->result->limitConfig);
    EXPECT_EQ(channels->result->limitConfig->size(), issuer.limits.size());

    // What the service received: the envelope it decrypted, with the device and the token.
    const std::string device = NuvBundle::shared().deviceID().value_or("");
    ASSERT_FALSE(device.empty());
    // The clock stands still here, yet every request carries an id of its own (the service refuses
    // a repeated one), the first being the clock's time.
    std::set<std::string> requestIds;
    const auto withoutRequestId = [&requestIds](Json request) {
        requestIds.insert(request.value("requestId", ""));
        request.erase("requestId");
        return request;
    };
    for (const auto* endPoint : {"fetchTenantConfig", "validateDevice", "fetchPreferences"}) {
        const auto entry = loggedOnce(*service, endPoint);
        EXPECT_EQ(withoutRequestId(entry.request), (Json{{"entityId", settings.nuvCDParams["entityId"]}}))
            << endPoint;
        EXPECT_EQ(entry.deviceId, device);
        EXPECT_EQ(entry.header("randomtoken"), CardServiceRequester::randomToken(settings.dynamicURLString));
        EXPECT_EQ(entry.header("TENANT"), settings.nuvTenantName);
    }
    EXPECT_EQ(withoutRequestId(loggedOnce(*service, "cardDetails").request), settings.nuvCDParams);
    EXPECT_EQ(requestIds.size(), 4u);
    EXPECT_TRUE(requestIds.contains(CardServiceRequester::requestId()));
    EXPECT_FALSE(hud::ProgressOverlay::shared().isVisible());
}

TEST_F(EndToEndTest, AnUnboundDeviceAnswersItsQuestionsWithAOneTimePasswordAndIsBound) {
    service->updateState([](cardservice::IssuerState& state) {
        state.everyDeviceBound = false;
        state.otpRequiredForBinding = true;
    });
    const auto questions =
        call("fetchQna", Json{{"entityId", CardServiceRequester::entityId()}}, {.sendsDeviceId = false});
    ASSERT_TRUE(questions && questions->status == 200);
    const auto asked = requester.readReply<QuestionsResultModel>(questions->reply);
    ASSERT_TRUE(asked && asked->result && asked->result->question);
    EXPECT_EQ(asked->result->binded, "false");
    EXPECT_FALSE(loggedOnce(*service, "fetchQna").deviceId) << "the questions are asked without a device";

    const auto otp = callShared("generateOTP");
    ASSERT_TRUE(otp && otp->status == 200);
    const auto generated = requester.readReply<OTPResponseModel>(otp->reply);
    ASSERT_TRUE(generated && generated->result);
    EXPECT_EQ(generated->result->success, true);

    const auto issuer = service->state();
    ASSERT_EQ(issuer.outstandingOtps.size(), 1u);
    Json answers = Json::array();
    for (const auto& question : issuer.questions) {
        answers.push_back(Json{{question.question, question.answer}});
    }
    const auto binding = call("bindDevice", Json{{"entityId", CardServiceRequester::entityId()},
                                                 {"qna", answers},
                                                 {"otp", issuer.outstandingOtps.front()}});
    ASSERT_TRUE(binding && binding->status == 200);
    EXPECT_EQ(requester.readReply<DeviceBindedModel>(binding->reply)->result, true);
    EXPECT_TRUE(service->state().boundDevices.contains(NuvBundle::shared().deviceID().value_or("")));

    const auto validation = callShared("validateDevice");
    ASSERT_TRUE(validation && validation->status == 200);
    EXPECT_EQ(requester.readReply<DeviceBindedModel>(validation->reply)->result, true);
}

TEST_F(EndToEndTest, TransactionsComeAsOnePageWithOrWithoutADateRange) {
    const auto book = service->state().transactions;
    ASSERT_FALSE(book.entries().empty());
    const Json page{{"parentEntityId", CardServiceRequester::entityId()},
                    {"pageNumber", 0},
                    {"pageSize", 10},
                    {"corporate", "ZEMORAK"}};
    const auto recent = call("fetchTransactions", page, {.path = fetchTransactionsPath});
    ASSERT_TRUE(recent && recent->status == 200);
    const auto all = foundation::parseJson(requester.decryptResponse(recent->reply).value_or(""));
    ASSERT_TRUE(all && (*all)["result"].is_array());
    EXPECT_EQ((*all)["result"].size(), std::min<std::size_t>(10, book.entries().size()));

    const auto day = cardservice::TransactionBook::dayOf(book.entries().front().createdMs);
    Json ranged = page;
    ranged["fromDate"] = day;
    ranged["toDate"] = day;
    const auto filtered = call("fetchTransactions", ranged, {.path = fetchTransactionsPath});
    ASSERT_TRUE(filtered && filtered->status == 200);
    const auto ofDay = foundation::parseJson(requester.decryptResponse(filtered->reply).value_or(""));
    ASSERT_TRUE(ofDay && !(*ofDay)["result"].empty());
    for (const auto& entry : (*ofDay)["result"]) {
        EXPECT_EQ(cardservice::TransactionBook::dayOf(entry["created"].get<std::int64_t>()), day);
    }
    const auto logged = service->requestLog().entries("fetchTransactions");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_FALSE(logged[0].request.contains("fromDate"));
    EXPECT_EQ(logged[1].request["toDate"], day);
}

TEST_F(EndToEndTest, CardControlsChangeTheIssuersState) {
    const Json entity{{"entityId", CardServiceRequester::entityId()}};
    Json channel = entity;
    channel["atm"] = false;
    const auto switched = call("setPreferences", channel);
    ASSERT_TRUE(switched && switched->status == 200);

    Json limit = entity;
    limit["limitConfig"] = Json{{"txnType", "POS"}, {"dailyLimitValue", "15000"}};
    const auto limited = call("setPreferences", limit);
    ASSERT_TRUE(limited && limited->status == 200);

    const Json kit{{"entityId", CardServiceRequester::entityId()},
                   {"kitNo", settings.nuvCDParams["kitNo"]},
                   {"reason", "card manage"}};
    Json lock = kit;
    lock["flag"] = "L";
    const auto locked = call("block", lock);
    ASSERT_TRUE(locked && locked->status == 200);
    EXPECT_EQ(service->state().card.status, "LOCKED");
    lock["flag"] = "UL";
    const auto unlocked = call("block", lock);
    ASSERT_TRUE(unlocked && unlocked->status == 200);

    const auto state = service->state();
    EXPECT_EQ(state.card.status, "ALLOWED");
    EXPECT_EQ(std::find(state.channels.begin(), state.channels.end(),
                        std::pair<std::string, bool>{"atm", false}) != state.channels.end(),
              true);
    EXPECT_EQ(std::find_if(state.limits.begin(), state.limits.end(),
                           [](const auto& l) { return l.txnType == "POS"; })
                  ->dailyLimitValue,
              "15000");

    // A new PIN goes with the code the service sent for it.
    const auto sent = callShared("generateOTP");
    ASSERT_TRUE(sent && sent->status == 200);
    Json pin = kit;
    pin.erase("reason");
    pin["expiryDate"] = convertDateFormat("mmyy", state.card.actualExpiryDate).value_or("");
    pin["otp"] = service->state().outstandingOtps.back();
    pin["pin"] = "4321";
    pin["dob"] = state.card.dateOfBirth;
    const auto set = call("setPin", pin);
    ASSERT_TRUE(set && set->status == 200);
    const auto reply = requester.readReply<NuvSetPinResponseModel>(set->reply);
    ASSERT_TRUE(reply && reply->result);
    EXPECT_EQ(reply->result->status, true);
    EXPECT_EQ(service->state().card.pin, "4321");
}

TEST_F(EndToEndTest, TheSecureLinkIsPlainJsonAndItsKeyAndUrlCarryTheNextRequests) {
    Json parameters = hostParameters();
    parameters["endPoint"] = true;
    NuvWebServiceClass::shared().requestJSON(bitUrlPath, "POST", parameters, std::nullopt, "",
                                             recorder.jsonCompletion());
    ASSERT_TRUE(env.runUntil([&] { return !recorder.json.empty(); }));
    const auto& linked = recorder.json.back();
    EXPECT_EQ(linked.status, 200);
    EXPECT_FALSE(linked.json) << "the decoded value comes back on the empty path only";
    ASSERT_TRUE(linked.record && linked.record->result && linked.record->result->publicKey);
    const auto logged = loggedOnce(*service, "bitUrl");
    EXPECT_EQ(logged.request, parameters);
    EXPECT_FALSE(logged.hasHeader("randomtoken"));

    requester.publicServerString = linked.record->result->publicKey;
    requester.dynamicURLKey = linked.record->result->url;
    EXPECT_NE(requester.dynamicURLKey, settings.dynamicURLString);
    const auto tenant = callShared("fetchTenantConfig");
    ASSERT_TRUE(tenant && tenant->status == 200);
    EXPECT_TRUE(requester.readReply<FetchConfigResponse>(tenant->reply));
    EXPECT_EQ(loggedOnce(*service, "fetchTenantConfig").header("randomtoken"),
              CardServiceRequester::randomToken(requester.dynamicURLKey));
}

class TlsEndToEndTest : public EndToEndTest {
protected:
    void SetUp() override {
        cardservice::CardService::Options options;
        options.tls = true;
        start(options);
    }
};

TEST_F(TlsEndToEndTest, CardDetailsTravelOverVerifiedHttps) {
    ASSERT_EQ(settings.dynamicURLString.rfind("https://127.0.0.1:", 0), 0u);
    const auto card = call("cardDetails", hostParameters());
    ASSERT_TRUE(card && card->status == 200);
    const auto details = requester.readReply<NuvCardResponseModel>(card->reply);
    ASSERT_TRUE(details && details->result);
    EXPECT_EQ(details->result->cardNo, service->state().card.cardNumber);
}

TEST_F(TlsEndToEndTest, ACertificateTheClientDoesNotTrustIsRefused) {
    env.useRealTransport({}); // the system's trust anchors only
    const auto card = call("cardDetails", hostParameters());
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->reply);
    EXPECT_EQ(card->error, net::errorText::secureConnectionFailed);
    EXPECT_EQ(card->status, 0);
    EXPECT_TRUE(service->requestLog().entries().empty());
}

} // namespace
} // namespace endtoend
