/*
 * Tests that scenario text parses into issuer-state changes and operation faults, and that it
 * drives a running service. A scenario is a comma-separated list of named states and
 * "operation=fault" items. Most cases call Scenario::parse and then either apply the result to a
 * fresh IssuerState or inspect its faults() list. Malformed text must be refused, with a message
 * that begins by naming the wrong part. The value-scenario tests start the fixture's service with
 * one scenario and check, through the fixture's client, the exact JSON that fetchPreferences and
 * cardDetails send back.
 */
#include "cardservice/Scenario.h"

#include "ServiceFixture.h"

namespace cardservice::testing {
namespace {

using foundation::Json;

class ScenarioTest : public ServiceFixture {};

// Each named state is applied to a default IssuerState and checked by its own predicate, so a case
// proves only the fields its predicate reads, not that other fields stay as they were.
TEST_F(ScenarioTest, NamedStatesSetTheIssuerUp) {
    const struct {
        const char* name;
        std::function<bool(const IssuerState&)> holds;
    } cases[] = {
        {"device-unbound",
         [](const IssuerState& s) { return !s.everyDeviceBound && !s.otpRequiredForBinding; }},
        {"device-unbound-otp",
         [](const IssuerState& s) { return !s.everyDeviceBound && s.otpRequiredForBinding; }},
        {"card-locked", [](const IssuerState& s) { return s.card.status == "LOCKED"; }},
        {"card-blocked", [](const IssuerState& s) { return s.card.status == "BLOCKED"; }},
        {"card-allocated", [](const IssuerState& s) { return s.card.status == "ALLOCATED"; }},
        {"no-transactions", [](const IssuerState& s) { return s.transactions.entries().empty(); }},
        {"no-limits",
         [](const IssuerState& s) {
             // "no-limits" must keep its limit entries but leave every value empty; the !empty()
             // guard is needed because all_of over an empty range is true and would let an empty
             // list pass.
             return !s.limits.empty() && std::ranges::all_of(s.limits, [](const auto& limit) {
                 return limit.dailyLimitValue.empty();
             });
         }},
        {"limits-for-atm-only",
         [](const IssuerState& s) { return s.limits.size() == 1 && s.limits.front().txnType == "ATM"; }},
        {"no-questions", [](const IssuerState& s) { return s.questions.empty(); }},
        {"device-bound", [](const IssuerState& s) { return s.everyDeviceBound; }},
    };
    // ASSERT_TRUE ends the whole test at the first name that does not parse, so names after it go
    // unchecked in that run.
    for (const auto& c : cases) {
        const auto scenario = Scenario::parse(c.name);
        ASSERT_TRUE(scenario) << c.name;
        IssuerState state;
        scenario->applyTo(state);
        EXPECT_TRUE(c.holds(state)) << c.name;
    }
}

// A bare status gets a JSON body with a derived code ("cardDetails=500" yields errorCode
// "QD5000"), while "403:QD3001" keeps the code as written; every other kind in the table leaves
// the body empty.
TEST_F(ScenarioTest, FaultItemsParseIntoFaults) {
    const struct {
        const char* text;
        Fault::Kind kind;
        int status;
        const char* errorCode; // nullptr: the body is empty
    } cases[] = {
        {"cardDetails=500", Fault::Kind::Status, 500, "QD5000"},
        {"validateDevice=403:QD3001", Fault::Kind::Status, 403, "QD3001"},
        {"fetchPreferences=200:empty", Fault::Kind::Status, 200, nullptr},
        {"block=not-base64", Fault::Kind::NotBase64, 200, nullptr},
        {"setPin=wrong-key", Fault::Kind::WrongKey, 200, nullptr},
        {"generateOTP=drop", Fault::Kind::Drop, 0, nullptr},
        {"fetchQna=unauthenticated", Fault::Kind::Unauthenticated, 401, nullptr},
        {"bitUrl=delay:250", Fault::Kind::DelayOnly, 200, nullptr},
        {"fetchPreferences=refused", Fault::Kind::Record, 200, nullptr},
        {"setPin=no-result", Fault::Kind::Record, 200, nullptr},
        {"cardDetails=null-exception", Fault::Kind::Reshaped, 200, nullptr},
        {"cardDetails=no-status", Fault::Kind::Reshaped, 200, nullptr},
        {"setPin=no-status", Fault::Kind::Reshaped, 200, nullptr},
        {"setPin=status-as-text", Fault::Kind::Reshaped, 200, nullptr},
        {"fetchPreferences=empty-result", Fault::Kind::Reshaped, 200, nullptr},
        {"fetchPreferences=partial-result", Fault::Kind::Reshaped, 200, nullptr},
        {"fetchPreferences=null-fields", Fault::Kind::Reshaped, 200, nullptr},
    };
    // faults() holds pairs whose second member is the Fault; each item in this table must yield
    // exactly one pair.
    for (const auto& c : cases) {
        const auto scenario = Scenario::parse(c.text);
        ASSERT_TRUE(scenario) << c.text;
        ASSERT_EQ(scenario->faults().size(), 1u) << c.text;
        const Fault& fault = scenario->faults().front().second;
        EXPECT_EQ(fault.kind, c.kind) << c.text;
        EXPECT_EQ(fault.status, c.status) << c.text;
        // Only a status fault with a code carries a JSON body; "200:empty" and all non-status
        // kinds must leave the body empty.
        if (c.errorCode) {
            EXPECT_EQ(Json::parse(fault.body).at("errorCode"), c.errorCode) << c.text;
        } else {
            EXPECT_TRUE(fault.body.empty()) << c.text;
        }
    }
    // The delay is kept apart from status: "delay:250" keeps status 200 and sets delay to 250 ms.
    EXPECT_EQ(Scenario::parse("bitUrl=delay:250")->faults().front().second.delay,
              std::chrono::milliseconds(250));
}

// "@N" starts a fault at the operation's Nth request, so skipped is N minus 1: "@3" skips 2
// requests and "@1" skips none. The faults keep the order they were written in.
TEST_F(ScenarioTest, AFaultMayStartAtALaterRequest) {
    const auto later = Scenario::parse("fetchTenantConfig=refused@3,cardDetails=500@1");
    ASSERT_TRUE(later);
    ASSERT_EQ(later->faults().size(), 2u);
    EXPECT_EQ(later->faults()[0].second.kind, Fault::Kind::Record);
    EXPECT_EQ(later->faults()[0].second.skipped, 2) << "two requests answered first";
    EXPECT_EQ(later->faults()[1].second.skipped, 0) << "from the first: every request";
    // Refused here: @0, an empty number, a missing fault before "@", and a number that is not
    // digits.
    for (const char* text :
         {"cardDetails=500@0", "cardDetails=500@", "cardDetails=@2", "cardDetails=500@x"}) {
        EXPECT_FALSE(Scenario::parse(text)) << text;
    }
}

// Refused: an unknown state, an item without "=", an unknown operation, statuses outside 100 to
// 599, an unknown fault word, a delay without whole milliseconds, a status with two parts after
// it, and an empty operation name.
TEST_F(ScenarioTest, RefusesWhatItDoesNotKnow) {
    for (const char* text :
         {"device-unknown", "cardDetails", "transfer=500", "cardDetails=99", "cardDetails=600",
          "cardDetails=abc", "cardDetails=delay:", "cardDetails=delay:x", "cardDetails=500:a:b", "=500"}) {
        EXPECT_FALSE(Scenario::parse(text)) << text;
    }
    // applyScenario is all or nothing: "card-locked" is valid on its own, but the unknown item
    // refuses the whole text, so the card's status must still match the one taken before.
    const IssuerState before = service->state();
    EXPECT_FALSE(service->applyScenario("card-locked,nonsense"));
    EXPECT_EQ(service->state().card.status, before.card.status) << "nothing of a refused scenario applies";
}

// A mistake names the part of its item that is wrong and what that part may be.
TEST_F(ScenarioTest, AMistakeSaysWhichPartIsWrong) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"card-locked,nonsense", "\"nonsense\" is neither a state nor a fault"},
        {"transfer=500",
         "\"transfer\" is no operation; the operations are: fetchTenantConfig, validateDevice, "
         "fetchQna, generateOTP, bindDevice, cardDetails, fetchPreferences, fetchTransactions, "
         "setPreferences, block, setPin, bitUrl"},
        {"=500", "\"\" is no operation; the operations are: fetchTenantConfig,"},
        {"cardDetails=99", "status 99 is out of range: a status is 100 to 599"},
        {"cardDetails=600:QD1", "status 600 is out of range: a status is 100 to 599"},
        {"bitUrl=delay:x", "\"delay:x\" is no delay: delay:MS takes whole milliseconds, e.g. delay:250"},
        {"bitUrl=delay:", "\"delay:\" is no delay"},
        {"cardDetails=abc",
         "\"abc\" is no fault; a fault is one of: STATUS, STATUS:CODE, STATUS:empty, "
         "not-base64, wrong-key, drop, unauthenticated, refused, no-result, null-exception, "
         "no-status, status-as-text, empty-result, partial-result, null-fields, delay:MS"},
        {"cardDetails=", "\"\" is no fault; a fault is one of: "},
        {"cardDetails=500:a:b", "\"500:a:b\": a status takes one part after it, an error code or \"empty\""},
        {"cardDetails=500:", "\"500:\": the error code after the status is empty; write STATUS:CODE"},
        {"cardDetails=500:QD1:", "\"500:QD1:\": a status takes one part after it"},
        {"cardDetails=500@0",
         "\"@0\" is no request number: @N starts the fault at the operation's Nth request, "
         "from @1"},
        {"cardDetails=drop@x", "\"@x\" is no request number"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(Scenario::parse(c.text, problem)) << c.text;
        // find(...) == 0 requires the message to start with the expected text, so a case may give
        // only a prefix: "=500" checks the message only up to "fetchTenantConfig,".
        EXPECT_EQ(problem.find(c.problem), 0u) << c.text << ": " << problem;
    }
}

// stateDescriptions() and stateNames() must list the same names in the same order, each with a
// non-empty description, and each must parse as a scenario on its own.
TEST_F(ScenarioTest, EveryNamedStateIsDescribedAndParses) {
    const auto descriptions = Scenario::stateDescriptions();
    ASSERT_EQ(descriptions.size(), Scenario::stateNames().size());
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        EXPECT_EQ(descriptions[i].name, Scenario::stateNames()[i]);
        EXPECT_FALSE(descriptions[i].description.empty()) << descriptions[i].name;
        EXPECT_TRUE(Scenario::parse(descriptions[i].name)) << descriptions[i].name;
    }
}

TEST_F(ScenarioTest, ACombinedScenarioDrivesTheService) {
    // Two states and a fault combine in one scenario. The test expects validateDevice to answer
    // 403 with QD2001, fetchPreferences to answer 200 with an empty body as the fault sets, and
    // the card to stay LOCKED.
    start({}, "card-locked,binding-blocked,fetchPreferences=200:empty");
    const WireReply validation = client->send("validateDevice", {{"entityId", "ENT-100245"}});
    EXPECT_EQ(validation.status, 403);
    EXPECT_EQ(validation.json().value_or(Json()).value("errorCode", ""), "QD2001");
    const WireReply preferences = client->send("fetchPreferences", {{"entityId", "ENT-100245"}});
    EXPECT_EQ(preferences.status, 200);
    EXPECT_TRUE(preferences.body.empty());
    EXPECT_EQ(service->state().card.status, "LOCKED");
}

} // namespace
} // namespace cardservice::testing

namespace cardservice::testing {
namespace {

using foundation::Json;

// Scenarios that change the form of values the service sends rather than the issuer's state,
// checked on the decrypted replies.
class ValueScenarioTest : public ServiceFixture {};

// Limits as numbers, round ones among them; an amount saved later is sent as a number too.
TEST_F(ValueScenarioTest, LimitsAsNumbersSendsEveryLimitAsAJsonNumber) {
    start({}, "limits-as-numbers");
    const auto limits = [&] {
        return client->call("fetchPreferences", {{"entityId", "ENT-100245"}})->at("result").at("limitConfig");
    };
    // dump() compares exact text: round limits go out as integers, ECOM keeps its ".0" as
    // 1000000.0, and CONTACTLESS goes out as 2500.5.
    EXPECT_EQ(
        limits().dump(),
        R"([{"txnType":"ATM","dailyLimitValue":100000},{"txnType":"POS","dailyLimitValue":500000},)"
        R"({"txnType":"ECOM","dailyLimitValue":1000000.0},{"txnType":"CONTACTLESS","dailyLimitValue":2500.5},)"
        R"({"txnType":"INTERNATIONAL","dailyLimitValue":150000}])");
    // The limit is saved as the string "200000", but the next check expects the number 200000, so
    // under this scenario a saved amount is also sent as a number.
    ASSERT_TRUE(client->call(
        "setPreferences",
        {{"entityId", "ENT-100245"}, {"limitConfig", {{"txnType", "ATM"}, {"dailyLimitValue", "200000"}}}}));
    EXPECT_EQ(limits().front(), Json({{"txnType", "ATM"}, {"dailyLimitValue", 200000}}));
}

// A channel the tenant offers but that has no limit yet is left out, and takes a first one.
TEST_F(ValueScenarioTest, LimitsForAtmOnlyLeavesTheOtherChannelsOutUntilOneIsSet) {
    start({}, "limits-for-atm-only");
    const auto limits = [&] {
        return client->call("fetchPreferences", {{"entityId", "ENT-100245"}})->at("result").at("limitConfig");
    };
    // Only ATM is sent, its value as a string; the POS limit set next is added at the end of the
    // list.
    EXPECT_EQ(limits(), Json::array({{{"txnType", "ATM"}, {"dailyLimitValue", "20000"}}}));
    ASSERT_TRUE(
        client->call("setPreferences", {{"entityId", "ENT-100245"},
                                        {"limitConfig", {{"txnType", "POS"}, {"dailyLimitValue", "7500"}}}}));
    EXPECT_EQ(limits().back(), Json({{"txnType", "POS"}, {"dailyLimitValue", "7500"}}));
}

// The ATM limit with an entry before it that no reader can take for a channel's limit; a limit set
// later is sent beside them.
TEST_F(ValueScenarioTest, LimitsUnreadableEntrySendsANullBeforeTheAtmLimit) {
    start({}, "limits-unreadable-entry");
    const auto limits = [&] {
        return client->call("fetchPreferences", {{"entityId", "ENT-100245"}})->at("result").at("limitConfig");
    };
    // A null entry precedes the ATM limit; the POS limit set later is appended after both, and the
    // null stays in first place.
    EXPECT_EQ(limits(), Json::array({nullptr, {{"txnType", "ATM"}, {"dailyLimitValue", "20000"}}}));
    ASSERT_TRUE(
        client->call("setPreferences", {{"entityId", "ENT-100245"},
                                        {"limitConfig", {{"txnType", "POS"}, {"dailyLimitValue", "7500"}}}}));
    EXPECT_EQ(limits(), Json::array({nullptr,
                                     {{"txnType", "ATM"}, {"dailyLimitValue", "20000"}},
                                     {{"txnType", "POS"}, {"dailyLimitValue", "7500"}}}));
}

TEST_F(ValueScenarioTest, CardNumbersInOtherDigitsAreSentAsTheyAre) {
    for (const auto& [scenario, number] :
         {std::pair{"card-number-arabic-indic", "٤١١١١١١١١١١١١٢٣٤"},
          std::pair{"card-number-full-width", "４１１１１１１１１１１１１２３４"},
          std::pair{"card-number-19-digits", "4111111111111234567"},
          std::pair{"card-number-with-blanks", "5412 7512 3456 7893"}}) {
        // start runs again for each scenario, and the card number must come back exactly as given,
        // with no change to its digits or blanks.
        start({}, scenario);
        const auto card = client->call("cardDetails", {{"entityId", "ENT-100245"}});
        ASSERT_TRUE(card) << scenario;
        EXPECT_EQ(card->at("result").at("cardNo"), number) << scenario;
    }
}

TEST_F(ValueScenarioTest, NoExpiryDateSendsTheCardsExpiryEmpty) {
    start({}, "no-expiry-date");
    const auto card = client->call("cardDetails", {{"entityId", "ENT-100245"}});
    ASSERT_TRUE(card);
    // The expiry field must be present as an empty string, not missing; at() would throw if it
    // were absent.
    EXPECT_EQ(card->at("result").at("actualExpiryDate"), "");
}

} // namespace
} // namespace cardservice::testing
