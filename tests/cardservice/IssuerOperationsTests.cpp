/*
 * Each test drives the card service through the fixture's client and checks both the reply and the
 * state the service keeps. `client->call` yields the decoded result, or nothing, for a test that
 * only needs the outcome. `client->send` yields the raw reply with its HTTP status and error body,
 * for a test of a refusal. Several tests restart the service first, with a named scenario or with
 * its own clock, so the calls after it run against that starting state. A test that expects a
 * refusal also reads `service->state()` afterwards, to show the refused request changed nothing.
 */
#include "ServiceFixture.h"

#include "cardservice/Protocol.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <utility>

namespace cardservice::testing {
namespace {

using foundation::Json;

// Adds two helpers to the service fixture: reading the card's status back through "cardDetails",
// and building the right answers from the service's own questions.
class IssuerOperationsTest : public ServiceFixture {
protected:
    /// The card's "status" as "cardDetails" reports it.
    std::string cardStatus() const {
        const auto card = client->call("cardDetails", {{"entityId", "ENT-100245"}});
        // An empty reply yields "<no reply>" instead of dereferencing nothing, so a failed call
        // shows up as a mismatched status string in the test.
        return card ? card->at("result").at("status").get<std::string>() : "<no reply>";
    }
    // Builds one single-key object per question, in the state's order; two questions give
    // [{"q1":"a1"},{"q2":"a2"}]. The binding tests edit its first or last element to make wrong or
    // partial sets.
    Json answersFor(const IssuerState& state) const {
        Json qna = Json::array();
        for (const auto& question : state.questions) {
            qna.push_back({{question.question, question.answer}});
        }
        return qna;
    }
};

TEST_F(IssuerOperationsTest, FetchTenantConfigListsTheTenantsChannels) {
    const auto reply = client->call("fetchTenantConfig", {{"entityId", "ENT-100245"}});
    ASSERT_TRUE(reply);
    // The comparison is of a whole array, so the order of the seven channel names matters as well
    // as their presence.
    EXPECT_EQ(reply->at("preferenceConfig"),
              Json::array({"ATM", "POS", "ECOM", "CONTACTLESS", "INTERNATIONAL", "DCC", "NFC"}));
}

TEST_F(IssuerOperationsTest, CardDetailsDescribeTheCard) {
    const auto reply = client->call("cardDetails", {{"entityId", "ENT-100245"}, {"kitNo", "KIT-7700123"}});
    ASSERT_TRUE(reply);
    // The card is read from the service after the call, so each reported field is compared with
    // what the service actually holds.
    const CardRecord card = service->state().card;
    const Json& result = reply->at("result");
    EXPECT_EQ(result.at("nameOnCard"), card.nameOnCard);
    EXPECT_EQ(result.at("cardNo"), card.cardNumber);
    EXPECT_EQ(result.at("cvv"), card.cvv);
    // One expiry yields two forms: the last day of the month in full, and the "MM/YY" form shown
    // on the card.
    EXPECT_EQ(result.at("actualExpiryDate"), "2029-08-31");
    EXPECT_EQ(result.at("expiryDate"), "08/29");
    EXPECT_EQ(result.at("status"), "ALLOWED");
}

TEST_F(IssuerOperationsTest, ALockedOrBlockedCardHidesItsSecurityCode) {
    // Only a locked card gets the placeholder that asks for an unlock.
    for (const auto& [scenario, code] :
         {std::pair{"card-locked", "CARD LOCKED"}, std::pair{"card-blocked", "XXX"}}) {
        // Both scenarios are applied in turn to the same running service, which is not restarted
        // between them.
        ASSERT_TRUE(service->applyScenario(scenario));
        const auto reply = client->call("cardDetails", {{"entityId", "ENT-100245"}});
        ASSERT_TRUE(reply) << scenario;
        EXPECT_EQ(reply->at("result").at("cvv"), code) << scenario;
        // Only the security code is masked; the card number stays readable in both states.
        EXPECT_EQ(reply->at("result").at("cardNo"), service->state().card.cardNumber) << scenario;
    }
}

TEST_F(IssuerOperationsTest, FetchPreferencesGivesSwitchesAndLimits) {
    const auto reply = client->call("fetchPreferences", {{"entityId", "ENT-100245"}});
    ASSERT_TRUE(reply);
    const Json& result = reply->at("result");
    for (const char* key : {"atm", "pos", "ecom", "international", "contactless", "dcc", "nfc"}) {
        EXPECT_TRUE(result.at(key).is_boolean()) << key;
    }
    ASSERT_TRUE(result.at("limitConfig").is_array());
    ASSERT_FALSE(result.at("limitConfig").empty());
    // The limit value travels as the string "20000", not as a number.
    EXPECT_EQ(result.at("limitConfig").front(), Json({{"txnType", "ATM"}, {"dailyLimitValue", "20000"}}));
}

TEST_F(IssuerOperationsTest, SetPreferencesSwitchesAChannel) {
    // Each call carries one switch only, so the second call also shows that a partial update keeps
    // the switch set by the first.
    ASSERT_TRUE(client->call("setPreferences", {{"entityId", "ENT-100245"}, {"atm", false}}));
    EXPECT_EQ(client->call("fetchPreferences", {{"entityId", "ENT-100245"}})->at("result").at("atm"), false);
    ASSERT_TRUE(client->call("setPreferences", {{"entityId", "ENT-100245"}, {"international", true}}));
    const auto result = client->call("fetchPreferences", {{"entityId", "ENT-100245"}})->at("result");
    EXPECT_EQ(result.at("international"), true);
    EXPECT_EQ(result.at("atm"), false) << "other switches keep their state";
}

TEST_F(IssuerOperationsTest, SetPreferencesSetsADailyLimit) {
    // Zero is a limit too: it stops the channel's spending.
    for (const char* amount : {"2500", "0", "0.5"}) {
        // Each amount is applied in turn and must read back as the very same string. Together with
        // the refusals below, "0" and "0.5" are taken while ".5", "5.", "0005" and "5.125" are
        // not.
        ASSERT_TRUE(client->call(
            "setPreferences",
            {{"entityId", "ENT-100245"}, {"limitConfig", {{"txnType", "ATM"}, {"dailyLimitValue", amount}}}}))
            << amount;
        const auto limits =
            client->call("fetchPreferences", {{"entityId", "ENT-100245"}})->at("result").at("limitConfig");
        EXPECT_EQ(limits.front(), Json({{"txnType", "ATM"}, {"dailyLimitValue", amount}}));
        // The ATM limit is the first entry both in the reply and in the service's list.
        EXPECT_EQ(service->state().limits.front().dailyLimitValue, amount);
    }
}

TEST_F(IssuerOperationsTest, SetPreferencesRefusesWhatTheIssuerCannotApply) {
    // Cases, in order: an unknown channel; a limit that is not a number; a negative limit; an
    // exponent; a limit too large; a number instead of a string; a point with no digit before it;
    // a point with no digit after it; leading zeros; three decimals; a 5001-character string; a
    // limitConfig that is not an object; a switch that is not a boolean; nothing to change.
    const Json cases[] = {
        {{"entityId", "ENT-100245"}, {"limitConfig", {{"txnType", "SPACE"}, {"dailyLimitValue", "10"}}}},
        {{"entityId", "ENT-100245"}, {"limitConfig", {{"txnType", "ATM"}, {"dailyLimitValue", "ten"}}}},
        {{"entityId", "ENT-100245"}, {"limitConfig", {{"txnType", "ATM"}, {"dailyLimitValue", "-5"}}}},
        {{"entityId", "ENT-100245"}, {"limitConfig", {{"txnType", "ATM"}, {"dailyLimitValue", "1e9"}}}},
        {{"entityId", "ENT-100245"}, {"limitConfig", {{"txnType", "ATM"}, {"dailyLimitValue", "99999999"}}}},
        {{"entityId", "ENT-100245"}, {"limitConfig", {{"txnType", "ATM"}, {"dailyLimitValue", 2500}}}},
        {{"entityId", "ENT-100245"}, {"limitConfig", {{"txnType", "ATM"}, {"dailyLimitValue", ".5"}}}},
        {{"entityId", "ENT-100245"}, {"limitConfig", {{"txnType", "ATM"}, {"dailyLimitValue", "5."}}}},
        {{"entityId", "ENT-100245"}, {"limitConfig", {{"txnType", "ATM"}, {"dailyLimitValue", "0005"}}}},
        {{"entityId", "ENT-100245"}, {"limitConfig", {{"txnType", "ATM"}, {"dailyLimitValue", "5.125"}}}},
        {{"entityId", "ENT-100245"},
         {"limitConfig", {{"txnType", "ATM"}, {"dailyLimitValue", std::string(5000, '0') + "5"}}}},
        {{"entityId", "ENT-100245"}, {"limitConfig", "ATM"}},
        {{"entityId", "ENT-100245"}, {"atm", "yes"}},
        {{"entityId", "ENT-100245"}},
    };
    // A snapshot is taken before the refusals, so the final checks show that none of the fourteen
    // requests changed a limit or a switch.
    const IssuerState before = service->state();
    for (const auto& request : cases) {
        const WireReply reply = client->send("setPreferences", request);
        EXPECT_EQ(reply.status, 400) << request.dump();
        EXPECT_EQ(reply.json().value_or(Json()).value("errorCode", ""), protocol::error::kInvalidValue);
    }
    EXPECT_EQ(service->state().limits.front().dailyLimitValue, before.limits.front().dailyLimitValue);
    EXPECT_EQ(service->state().channels, before.channels);
}

TEST_F(IssuerOperationsTest, BlockLocksUnlocksAndBlocksTheCard) {
    const Json base{{"entityId", "ENT-100245"}, {"kitNo", "KIT-7700123"}, {"reason", "card manage"}};
    const struct {
        const char* flag;
        const char* status;
    } steps[] = {{"L", "LOCKED"}, {"L", "LOCKED"}, {"UL", "ALLOWED"}, {"L", "LOCKED"}, {"BL", "BLOCKED"}};
    for (const auto& step : steps) {
        Json request = base;
        request["flag"] = step.flag;
        // The device owner confirms a temporary block or an unlock; a permanent one takes a code.
        if (request["flag"] == "BL") {
            // Only "BL" gets a code; the other flags are sent without "otp" and must still
            // succeed.
            request["otp"] = issueOtp();
        }
        const WireReply reply = client->send("block", request);
        ASSERT_EQ(reply.status, 200) << step.flag;
        EXPECT_FALSE(reply.body.empty());
        EXPECT_EQ(cardStatus(), step.status) << step.flag;
    }
    // A permanently blocked card stays blocked.
    Json unlock = base;
    unlock["flag"] = "UL";
    // After "BL", an unlock is refused with kCardBlocked instead of being accepted, and the status
    // stays BLOCKED.
    const WireReply refused = client->send("block", unlock);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.json().value_or(Json()).value("errorCode", ""), protocol::error::kCardBlocked);
    EXPECT_EQ(cardStatus(), "BLOCKED");
}

TEST_F(IssuerOperationsTest, BlockNeedsTheOneTimePasswordSentForItsSession) {
    const Json lock{
        {"entityId", "ENT-100245"}, {"flag", "L"}, {"kitNo", "KIT-7700123"}, {"reason", "card manage"}};
    // The linked client is a second session; the code it asks for is the newest outstanding one,
    // read at 394 right after it was issued.
    const ServiceClient linked = linkedClient(client->bitUrl());
    const std::string sent = issueOtp();
    ASSERT_TRUE(linked.call("generateOTP"));
    const std::string sentElsewhere = service->state().outstandingOtps.back();
    // Picks "000000" as a code never sent, unless one of the two issued codes is "000000", in
    // which case it picks "111111".
    const std::string neverSent = sent == "000000" || sentElsewhere == "000000" ? "111111" : "000000";
    const struct {
        const char* name;
        Json otp;
    } refusals[] = {{"an empty password", ""},
                    {"a password never sent", neverSent},
                    {"a password sent for another session", sentElsewhere},
                    {"a password that is not text", std::stoi(sent)}};
    for (const auto& refusal : refusals) {
        Json request = lock;
        request["otp"] = refusal.otp;
        const WireReply refused = client->send("block", request);
        EXPECT_EQ(refused.status, 400) << refusal.name;
        EXPECT_EQ(refused.json().value_or(Json()).value("errorCode", ""), protocol::error::kInvalidOtp)
            << refusal.name;
        EXPECT_EQ(cardStatus(), "ALLOWED") << refusal.name;
    }

    Json right = lock;
    right["otp"] = sent;
    EXPECT_EQ(client->send("block", right).status, 200);
    EXPECT_EQ(cardStatus(), "LOCKED");
    // After the right code is used, only the linked session's code remains outstanding, so the
    // used one was removed and the other session's was left alone.
    EXPECT_EQ(service->state().outstandingOtps, std::vector<std::string>{sentElsewhere}) << "used once";
    // Sending the same request again with the consumed code is refused.
    EXPECT_EQ(client->send("block", right).status, 400) << "and only once";
    // Confirmed on the device without a password (the owner's prompt).
    Json unlock = lock;
    // The unlock carries no "otp" at all and still succeeds, while the lock before it needed the
    // session's own code.
    unlock["flag"] = "UL";
    EXPECT_EQ(client->send("block", unlock).status, 200);
    EXPECT_EQ(cardStatus(), "ALLOWED");
}

// A code the client asked for and never used (a reveal's, a pop-up closed, a resend) does not stand
// in the way of a block the device owner confirmed without one.
TEST_F(IssuerOperationsTest, ACodeAskedForAndNotUsedLeavesABlockWithoutCodeFree) {
    const Json lock{
        {"entityId", "ENT-100245"}, {"flag", "L"}, {"kitNo", "KIT-7700123"}, {"reason", "card manage"}};
    // Two codes stay outstanding and unused while the lock and unlock below are sent without any
    // code.
    issueOtp();
    issueOtp();
    EXPECT_EQ(client->send("block", lock).status, 200);
    EXPECT_EQ(cardStatus(), "LOCKED");
    Json unlock = lock;
    unlock["flag"] = "UL";
    EXPECT_EQ(client->send("block", unlock).status, 200);
    EXPECT_EQ(cardStatus(), "ALLOWED");
}

// A code is good while the cardholder's countdown runs (three minutes), on the service's clock.
TEST_F(IssuerOperationsTest, ACodeExpiresWithItsCountdown) {
    // The clock is real time plus a number of seconds held in a shared atomic, so the test moves
    // time just by storing into `elapsed`. The shared_ptr keeps that counter alive inside the
    // lambda copied into the options.
    auto elapsed = std::make_shared<std::atomic<double>>(0);
    CardService::Options options;
    options.clock = [elapsed] {
        const std::chrono::duration<double> now = std::chrono::system_clock::now().time_since_epoch();
        return foundation::Date(now.count() + *elapsed);
    };
    start(options);
    Json lock{{"entityId", "ENT-100245"}, {"flag", "L"}, {"kitNo", "KIT-7700123"}, {"reason", "card manage"}};
    lock["otp"] = issueOtp();
    *elapsed = 179;
    EXPECT_EQ(client->send("block", lock).status, 200) << "within its time";
    lock["flag"] = "UL";
    lock["otp"] = issueOtp();
    *elapsed = 179 + 181;
    const WireReply late = client->send("block", lock);
    EXPECT_EQ(late.status, 400);
    EXPECT_EQ(late.json().value_or(Json()).value("errorCode", ""), protocol::error::kInvalidOtp);
    // The first code was used by the lock and the expired second one was withdrawn, so nothing is
    // outstanding.
    EXPECT_TRUE(service->state().outstandingOtps.empty()) << "withdrawn";
    EXPECT_EQ(cardStatus(), "LOCKED");
}

// Guessing: after five wrong codes for the card no code is judged for a while, not even the right
// one, and the cardholder is told why.
TEST_F(IssuerOperationsTest, AFewWrongCodesStopTheJudgingOfCodes) {
    const Json base{{"entityId", "ENT-100245"},
                    {"kitNo", "KIT-7700123"},
                    {"expiryDate", "0829"},
                    {"pin", "4321"},
                    {"dob", "15081990"}};
    const std::string sent = issueOtp();
    int judged = 0;
    for (int guess = 0; guess < 300; ++guess) {
        Json wrong = base;
        // Each guess becomes a six-digit code made of its number followed by zeros: guess 7 gives
        // "700000" and guess 123 gives "123000". A guess equal to the code sent is skipped, so
        // only wrong codes are counted.
        wrong["otp"] = (std::to_string(guess) + "00000").substr(0, 6);
        if (wrong["otp"] == sent) {
            continue;
        }
        const WireReply reply = client->send("setPin", wrong);
        // The first five wrong codes are judged, which means the reply is read and status is
        // false. Every later one must be refused outright with kTooManyAttempts, and the 300 tries
        // show the refusal holds.
        if (judged < 5) {
            ASSERT_EQ(client->open(reply.body).value_or(Json())["result"]["status"], false) << guess;
            ++judged;
            continue;
        }
        ASSERT_EQ(reply.status, 400) << guess;
        ASSERT_EQ(reply.json().value_or(Json())["errorCode"], protocol::error::kTooManyAttempts) << guess;
    }
    Json right = base;
    right["otp"] = sent;
    // Even the right code is refused once the limit is reached, the PIN stays unset and that code
    // is withdrawn.
    EXPECT_EQ(client->send("setPin", right).status, 400);
    EXPECT_FALSE(service->state().card.pin);
    EXPECT_TRUE(service->state().outstandingOtps.empty()) << "the code sent was withdrawn";
}

// The date of birth is taken only as the form sends it: eight digits, day, month, year.
TEST_F(IssuerOperationsTest, SetPinTakesTheDateOfBirthOnlyAsTheFormSendsIt) {
    const std::string code = issueOtp();
    // The test passes each malformed date of birth with the one code issued at 498. The length
    // argument of 9 keeps the NUL byte inside the string, since building it from the literal alone
    // would stop at the NUL.
    for (const std::string& dob :
         std::vector<std::string>{"1x5x0x8x1x9x9x0", "15/08/1990", std::string("15081990\0", 9),
                                  std::string("1508\0"
                                              "1990",
                                              9),
                                  " 15081990", "15-08-1990", "150819900"}) {
        Json request{{"entityId", "ENT-100245"},
                     {"kitNo", "KIT-7700123"},
                     {"expiryDate", "0829"},
                     {"pin", "4321"},
                     {"dob", dob},
                     {"otp", code}};
        EXPECT_EQ(client->call("setPin", request).value_or(Json())["result"]["status"], false) << dob;
        EXPECT_FALSE(service->state().card.pin) << dob;
    }
}

// The host's parameters may hold the card's id as a number; it travels in that type.
TEST_F(IssuerOperationsTest, ANumericEntityIdNamesTheCardInEitherType) {
    // The card's id is made all digits so that the JSON number 100245 can name it.
    service->updateState([](IssuerState& state) { state.card.entityId = "100245"; });
    for (const Json& entity : {Json(100245), Json("100245")}) {
        // Both the number and the string are accepted, by "cardDetails" under "entityId" and by
        // "fetchTransactions" under "parentEntityId".
        EXPECT_TRUE(client->call("cardDetails", {{"entityId", entity}})) << entity.dump();
        EXPECT_EQ(client->send("fetchTransactions", {{"parentEntityId", entity}}).status, 200)
            << entity.dump();
    }
    for (const Json& other :
         {Json(100246), Json(100245.5), Json(-100245), Json(true), Json::array({100245})}) {
        EXPECT_EQ(client->send("cardDetails", {{"entityId", other}}).status, 400) << other.dump();
    }
}

TEST_F(IssuerOperationsTest, EveryOperationNamesTheCard) {
    for (const auto operation : protocol::kEncryptedOperations) {
        // "fetchTransactions" names the card under "parentEntityId", and every other operation
        // uses "entityId".
        const std::string key = operation == protocol::op::kFetchTransactions ? "parentEntityId" : "entityId";
        // The number 100245 is refused here because the card's id in this state is "ENT-100245",
        // not a digit string.
        for (const Json& entity : {Json("ENT-000001"), Json(""), Json(100245)}) {
            const WireReply reply = client->send(
                operation, {{key, entity}},
                operation == protocol::op::kFetchQna ? SendOptions::noDeviceId() : SendOptions{});
            EXPECT_EQ(reply.status, 400) << operation << " " << entity.dump();
            EXPECT_EQ(reply.json().value_or(Json()).value("errorCode", ""), protocol::error::kInvalidValue)
                << operation;
        }
    }
    // None of the refused requests issued a code, "generateOTP" included.
    EXPECT_EQ(service->state().outstandingOtps.size(), 0u);
    // A request carrying no "entityId" is accepted.
    EXPECT_TRUE(client->call("fetchTenantConfig")) << "the card's own id is taken";
}

// The card is known by its kit as well: a request that carries a kit (the card details carry every
// parameter of the host, a block and a PIN the kit) names the card only with the card's own, and one
// naming another card is refused as another entity is, changing nothing.
TEST_F(IssuerOperationsTest, ARequestNamingAnotherKitIsRefused) {
    // Copies the request and sets the card's own entity id and the given kit, so a refusal comes
    // from the kit alone.
    const auto withKit = [](Json request, const Json& kit) {
        request["entityId"] = "ENT-100245";
        request["kitNo"] = kit;
        return request;
    };
    const Json lock{{"flag", "L"}, {"reason", "card manage"}};
    const Json pin{{"expiryDate", "0829"}, {"pin", "4321"}, {"dob", "15081990"}};
    const struct {
        const char* operation;
        Json request;
    } operations[] = {{"cardDetails", Json::object()}, {"block", lock}, {"setPin", pin}};
    for (const auto& [operation, request] : operations) {
        // Only the exact string is the card's kit: another kit, a lower-case one, one with a
        // trailing blank, a number, a boolean and an array are each refused.
        for (const Json& other : {Json("KIT-0000001"), Json("kit-7700123"), Json("KIT-7700123 "),
                                  Json(7700123), Json(true), Json::array({"KIT-7700123"})}) {
            Json sent = withKit(request, other);
            if (sent.contains("pin")) {
                // The PIN request gets a fresh code, so its refusal comes from the kit and not
                // from a missing code.
                sent["otp"] = issueOtp();
            }
            const WireReply reply = client->send(operation, sent);
            EXPECT_EQ(reply.status, 400) << operation << " " << other.dump();
            // A reply carried out is sealed, no error object.
            const auto read = reply.json().value_or(Json());
            // A reply body that is not an object falls back to an empty one, so the value() calls
            // below read "" instead of failing.
            const auto body = read.is_object() ? read : Json::object();
            EXPECT_EQ(body.value("errorCode", ""), protocol::error::kInvalidValue) << operation;
            EXPECT_EQ(body.value("detailMessage", ""), "The card is not known") << operation;
        }
    }
    EXPECT_EQ(cardStatus(), "ALLOWED") << "no block of another card locked this one";
    EXPECT_FALSE(service->state().card.pin) << "no PIN of another card set this one's";

    // The card's own kit, an empty one (the app's when the host gave none) and none at all are taken.
    for (const Json& kit : {Json("KIT-7700123"), Json("")}) {
        const auto card = client->call("cardDetails", withKit(Json::object(), kit));
        ASSERT_TRUE(card) << kit.dump();
        EXPECT_EQ(card->at("result").at("nameOnCard"), "ASHA VERMA");
    }
    EXPECT_TRUE(client->call("cardDetails", {{"entityId", "ENT-100245"}}));
    // A lock naming the card's own kit succeeds, without a code.
    ASSERT_EQ(client->send("block", withKit(lock, "KIT-7700123")).status, 200);
    EXPECT_EQ(cardStatus(), "LOCKED");
}

TEST_F(IssuerOperationsTest, SetPinAcceptsAValidPinAndRefusesTheRest) {
    // The valid request holds a code issued once; each refusal below changes one field, or removes
    // one, from a copy of it.
    const Json valid{{"entityId", "ENT-100245"}, {"kitNo", "KIT-7700123"}, {"expiryDate", "0829"},
                     {"otp", issueOtp()},        {"pin", "4321"},          {"dob", "15081990"}};
    const struct {
        const char* name;
        Json change;
        const char* missing;
    } refusals[] = {
        {"wrong expiry", {{"expiryDate", "0929"}}, nullptr},
        {"short pin", {{"pin", "12"}}, nullptr},
        {"pin with letters", {{"pin", "12a4"}}, nullptr},
        {"confirmation differs", {{"confirmPin", "1111"}}, nullptr},
        {"wrong date of birth", {{"dob", "01021990"}}, nullptr},
        {"no date of birth", Json::object(), "dob"},
        {"unknown password", {{"otp", "999999"}}, nullptr},
        {"no password", {{"otp", ""}}, nullptr},
    };
    for (const auto& refusal : refusals) {
        Json request = valid;
        // update() merges the change, overwriting any key it shares with the valid request;
        // "confirmPin" is added as a new key.
        request.update(refusal.change);
        if (refusal.missing != nullptr) {
            // The "no date of birth" case removes the key instead of emptying it.
            request.erase(refusal.missing);
        }
        const auto reply = client->call("setPin", request);
        ASSERT_TRUE(reply) << refusal.name;
        EXPECT_EQ(reply->at("result").at("status"), false) << refusal.name;
        EXPECT_FALSE(service->state().card.pin) << refusal.name;
    }
    // The request finally accepted carries the code issued at the start, after all eight refusals.
    const auto accepted = client->call("setPin", valid);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->at("result").at("status"), true);
    EXPECT_EQ(service->state().card.pin, "4321");
}

TEST_F(IssuerOperationsTest, GenerateOtpIssuesAPasswordTheServiceRemembers) {
    const auto reply = client->call("generateOTP", {{"entityId", "ENT-100245"}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->at("result").at("success"), true);
    const auto outstanding = service->state().outstandingOtps;
    // Exactly one code is outstanding, and the regex requires six digits and nothing else.
    ASSERT_EQ(outstanding.size(), 1u);
    EXPECT_THAT(outstanding.front(), ::testing::MatchesRegex("[0-9]{6}"));
}

TEST_F(IssuerOperationsTest, AnUnboundDeviceIsSentToASecureLinkThenToItsQuestions) {
    // The service restarts in the unbound-device scenario, so this client's device is not bound.
    start({}, "device-unbound");
    EXPECT_EQ(client->call("validateDevice", {{"entityId", "ENT-100245"}}).value_or(Json()),
              Json({{"result", false}}));
    // Card data stays closed to the device.
    const WireReply card = client->send("cardDetails", {{"entityId", "ENT-100245"}});
    EXPECT_EQ(card.status, 403);
    EXPECT_EQ(card.json().value_or(Json()).value("errorCode", ""), protocol::error::kDeviceNotBound);

    // A client linked through the host's URL is still refused with status 403, and its error code
    // must differ from both values named below.
    const ServiceClient linked = linkedClient(client->bitUrl({{"entityId", "ENT-100245"}}));
    const WireReply refused = linked.send("validateDevice", {{"entityId", "ENT-100245"}});
    EXPECT_EQ(refused.status, 403);
    const std::string code = refused.json().value_or(Json()).value("errorCode", "");
    EXPECT_NE(code, "QD2001");
    EXPECT_NE(code, "QD3001");
}

TEST_F(IssuerOperationsTest, BindDeviceBindsWhenEveryAnswerMatches) {
    start({}, "device-unbound");
    // The state is copied once; its questions and answers drive the answers built below.
    const IssuerState state = service->state();
    const auto questions = client->call("fetchQna", {{"entityId", "ENT-100245"}});
    ASSERT_TRUE(questions);
    // In this scenario "binded" reads "true"; the scenario that also asks for a code reads
    // "false".
    EXPECT_EQ(questions->at("result").at("binded"), "true");
    ASSERT_EQ(questions->at("result").at("question").size(), state.questions.size());

    Json wrong = answersFor(state);
    // Only the last answer is wrong, so one mismatch is enough to refuse the whole set.
    wrong.back() = {{state.questions.back().question, "not it"}};
    EXPECT_EQ(client->call("bindDevice", {{"entityId", "ENT-100245"}, {"qna", wrong}}).value_or(Json()),
              Json({{"result", false}}));
    Json partial = answersFor(state);
    // With the last answer removed, a set with too few answers is refused too.
    partial.erase(partial.size() - 1);
    EXPECT_EQ(client->call("bindDevice", {{"entityId", "ENT-100245"}, {"qna", partial}}).value_or(Json()),
              Json({{"result", false}}));
    EXPECT_TRUE(service->state().boundDevices.empty());

    // Answers compare without case and surrounding blanks, as they are typed.
    Json typed = Json::array();
    for (const auto& question : state.questions) {
        typed.push_back({{question.question, "  " + question.answer + " "}});
    }
    // The first answer is replaced by a differently cased form, and the others get blanks around
    // them; all of them must still match.
    typed.front() = {{state.questions.front().question, "GREEN valley"}};
    EXPECT_EQ(client->call("bindDevice", {{"entityId", "ENT-100245"}, {"qna", typed}}).value_or(Json()),
              Json({{"result", true}}));
    // The bound id is the client's own device id, "device-7f3a".
    EXPECT_EQ(service->state().boundDevices, std::set<std::string>{"device-7f3a"});
    EXPECT_EQ(client->call("validateDevice", {{"entityId", "ENT-100245"}}).value_or(Json()),
              Json({{"result", true}}));
    EXPECT_EQ(client->send("cardDetails", {{"entityId", "ENT-100245"}}).status, 200);

    ServiceClient otherDevice = *client;
    // A copy of the client that differs only in device id is not bound.
    otherDevice.setDeviceId("device-other");
    EXPECT_EQ(otherDevice.call("validateDevice", {{"entityId", "ENT-100245"}}).value_or(Json()),
              Json({{"result", false}}));
}

TEST_F(IssuerOperationsTest, BindingWithAOneTimePasswordNeedsTheIssuedPassword) {
    start({}, "device-unbound-otp");
    const IssuerState state = service->state();
    EXPECT_EQ(client->call("fetchQna", {{"entityId", "ENT-100245"}})->at("result").at("binded"), "false");
    const Json answers = answersFor(state);
    EXPECT_EQ(client->call("bindDevice", {{"entityId", "ENT-100245"}, {"qna", answers}})->at("result"), false)
        << "no password";
    ASSERT_TRUE(client->call("generateOTP", {{"entityId", "ENT-100245"}}));
    const std::string otp = service->state().outstandingOtps.back();
    // Picks a wrong code that cannot equal the issued one.
    const std::string wrongOtp = otp == "000000" ? "111111" : "000000";
    EXPECT_EQ(client->call("bindDevice", {{"entityId", "ENT-100245"}, {"qna", answers}, {"otp", wrongOtp}})
                  ->at("result"),
              false);
    EXPECT_EQ(client->call("bindDevice", {{"entityId", "ENT-100245"}, {"qna", answers}, {"otp", otp}})
                  ->at("result"),
              true);
    // A successful binding consumes the code, leaving nothing outstanding.
    EXPECT_TRUE(service->state().outstandingOtps.empty());
}

TEST_F(IssuerOperationsTest, BindDeviceRefusesAnswersThatAreNotAList) {
    start({}, "device-unbound");
    // A plain string, an array of strings instead of objects, and null are each refused with
    // status 400, as is a request with no "qna" at all.
    for (const Json& qna : {Json("Pune"), Json::array({"Pune"}), Json()}) {
        EXPECT_EQ(client->send("bindDevice", {{"entityId", "ENT-100245"}, {"qna", qna}}).status, 400)
            << qna.dump();
    }
    EXPECT_EQ(client->send("bindDevice", {{"entityId", "ENT-100245"}}).status, 400);
}

} // namespace
} // namespace cardservice::testing
