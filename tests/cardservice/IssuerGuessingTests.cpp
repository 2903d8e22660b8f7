// Guessing with the app's key and token, which any install of the app holds: codes, security
// answers and permanent blocks, against the limits the issuer keeps per card and per device. Time
// passes on the service's clock, which the tests move.

#include "ServiceFixture.h"

#include "cardservice/Protocol.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace cardservice::testing {
namespace {

using foundation::Json;
namespace error = protocol::error;

class IssuerGuessingTest : public ServiceFixture {
protected:
    void SetUp() override { startAt({}); }

    /// (Re)starts the service on a clock that `pass` moves on.
    void startAt(std::string_view scenario) { start(onMovableClock(), scenario); }

    /// Clients of the host's session and of `links` secure links, all of one device.
    std::vector<ServiceClient> sessions(int links) const {
        std::vector<ServiceClient> clients{*client};
        for (int i = 0; i < links; ++i) {
            clients.push_back(linkedClient(client->bitUrl()));
        }
        return clients;
    }
    /// Has the service send a code for `session`; the code, or "" when none was sent.
    std::string codeFor(const ServiceClient& session) const {
        const auto reply = session.call("generateOTP", now());
        const bool sent = reply && reply->at("result").value("success", false);
        return sent ? service->state().outstandingOtps.back() : "";
    }
    WireReply lock(const ServiceClient& session, const std::string& otp) const {
        return session.send(
            "block", now({{"flag", "L"}, {"kitNo", "KIT-7700123"}, {"reason", "card manage"}, {"otp", otp}}));
    }
    static std::string wrongTo(const std::string& code) {
        std::string wrong = code.empty() ? "000000" : code;
        wrong.back() = wrong.back() == '0' ? '1' : '0';
        return wrong;
    }
    static std::string errorCodeOf(const WireReply& reply) {
        return reply.json().value_or(Json::object()).value("errorCode", "");
    }
    static Json answers(const IssuerState& state, bool right) {
        Json qna = Json::array();
        for (const auto& question : state.questions) {
            qna.push_back({{question.question, right ? question.answer : "not " + question.answer}});
        }
        return qna;
    }
    /// "bindDevice" from `deviceId` with the right or wrong answers.
    WireReply bind(const std::string& deviceId, bool right) const {
        ServiceClient device = *client;
        device.setDeviceId(deviceId);
        return device.send("bindDevice", now({{"qna", answers(service->state(), right)}}));
    }
    bool judgedWrong(const WireReply& reply) const {
        return reply.status == 200 && client->open(reply.body) == Json({{"result", false}});
    }
};

struct GuessingCase {
    const char* name;
    /// Every code the service sends is this one, as a demo fixes it; random otherwise.
    std::optional<std::string> fixedCode;
};

void PrintTo(const GuessingCase& guessing, std::ostream* out) {
    *out << guessing.name;
}

class CodeGuessingTest : public IssuerGuessingTest, public ::testing::WithParamInterface<GuessingCase> {};

// Spreading guesses over sessions, or asking for the same code again, buys nothing: five wrong
// codes for the card, then none is judged, not even the right one, until a quarter of an hour
// has passed; the codes sent are withdrawn.
TEST_P(CodeGuessingTest, FiveWrongCodesForTheCardStopTheJudgingForAQuarterOfAnHour) {
    service->updateState([](IssuerState& state) { state.fixedOtp = GetParam().fixedCode; });
    const auto clients = sessions(4);
    std::vector<std::string> sent;
    for (const auto& session : clients) {
        sent.push_back(codeFor(session));
        ASSERT_FALSE(sent.back().empty());
    }
    for (int guess = 0; guess < 5; ++guess) {
        const WireReply judged = lock(clients[guess], wrongTo(sent[guess]));
        EXPECT_EQ(judged.status, 400) << guess;
        EXPECT_EQ(errorCodeOf(judged), error::kInvalidOtp) << guess;
    }
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const WireReply refused = lock(clients[i], sent[i]);
        EXPECT_EQ(refused.status, 400) << "the right code of session " << i;
        EXPECT_EQ(errorCodeOf(refused), error::kTooManyAttempts);
        EXPECT_EQ(refused.json().value_or(Json::object()).value("detailMessage", ""),
                  "Too many wrong codes were typed. Please try again in 15 minutes");
    }
    EXPECT_EQ(service->state().card.status, card_status::kAllowed);
    EXPECT_TRUE(service->state().outstandingOtps.empty()) << "the codes sent were withdrawn";
    const auto notSent = clients[0].call("generateOTP", now()).value_or(Json::object());
    EXPECT_EQ(notSent["result"]["success"], false) << "no code is sent that could not be used";
    EXPECT_EQ(notSent["exception"]["errorCode"], error::kTooManyAttempts);

    pass(std::chrono::minutes(15));
    const std::string code = codeFor(clients[1]);
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(lock(clients[1], code).status, 200) << "a new code works after the pause";
    EXPECT_EQ(service->state().card.status, card_status::kLocked);
}

INSTANTIATE_TEST_SUITE_P(RandomOrFixedCodes, CodeGuessingTest,
                         ::testing::Values(GuessingCase{"RandomCodes", std::nullopt},
                                           GuessingCase{"FixedCode", "246810"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Codes sent are limited per card, whichever session asks: five in ten minutes.
TEST_F(IssuerGuessingTest, FiveCodesAreSentForTheCardInTenMinutes) {
    const auto clients = sessions(2);
    for (int asked = 0; asked < 5; ++asked) {
        EXPECT_FALSE(codeFor(clients[asked % clients.size()]).empty()) << asked;
        pass(std::chrono::seconds(30));
    }
    const auto refused = clients[2].call("generateOTP", now());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->at("result").at("success"), false);
    EXPECT_EQ(refused->at("exception").value("errorCode", ""), error::kTooManyAttempts);
    EXPECT_EQ(refused->at("exception").value("detailMessage", ""),
              "Too many codes were asked for. Please try again in 8 minutes");
    pass(std::chrono::minutes(8));
    EXPECT_FALSE(codeFor(clients[2]).empty()) << "the first code asked for is ten minutes old";
}

// A session holds one live code: a resend replaces it, and codes sent to other sessions leave it.
TEST_F(IssuerGuessingTest, ANewCodeReplacesTheSessionsCodeAndOtherSessionsLeaveItAlone) {
    const auto clients = sessions(1);
    const std::string first = codeFor(clients[0]);
    const std::string resent = codeFor(clients[0]);
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(codeFor(clients[1]).empty());
    }
    if (first != resent) {
        EXPECT_EQ(errorCodeOf(lock(clients[0], first)), error::kInvalidOtp) << "the first code was replaced";
    }
    EXPECT_EQ(lock(clients[0], resent).status, 200);
    EXPECT_EQ(service->state().outstandingOtps.size(), 1u) << "the other session's newest code only";
}

// A permanent block cannot be undone: it needs a code sent to its session, besides the device
// owner's confirmation that the temporary block takes alone.
TEST_F(IssuerGuessingTest, APermanentBlockNeedsACodeSentToItsSession) {
    const auto clients = sessions(1);
    const Json block{{"flag", "BL"}, {"kitNo", "KIT-7700123"}, {"reason", "card manage"}};
    const WireReply withoutCode = clients[0].send("block", block);
    EXPECT_EQ(withoutCode.status, 400);
    EXPECT_EQ(errorCodeOf(withoutCode), error::kInvalidOtp);
    EXPECT_EQ(withoutCode.json().value_or(Json::object()).value("detailMessage", ""),
              "A permanent block needs a one-time password");

    Json elsewhere = block;
    elsewhere["otp"] = codeFor(clients[1]);
    EXPECT_EQ(errorCodeOf(clients[0].send("block", elsewhere)), error::kInvalidOtp);
    EXPECT_EQ(service->state().card.status, card_status::kAllowed);

    Json withCode = block;
    withCode["otp"] = codeFor(clients[0]);
    EXPECT_EQ(clients[0].send("block", withCode).status, 200);
    EXPECT_EQ(service->state().card.status, card_status::kBlocked);
}

// Wrong answers: five per device, ten per card from all devices (made-up device ids included),
// in an hour; past that no answer is compared, and a device sent to its questions is told so.
TEST_F(IssuerGuessingTest, WrongAnswersAreLimitedPerDeviceAndPerCard) {
    startAt("device-unbound");
    for (int guess = 0; guess < 5; ++guess) {
        EXPECT_TRUE(judgedWrong(bind("device-guessing", false))) << guess;
    }
    const WireReply refused = bind("device-guessing", true);
    EXPECT_EQ(refused.status, 403) << "not even the right answers are compared";
    EXPECT_EQ(errorCodeOf(refused), error::kDeviceBindingBlocked);
    EXPECT_EQ(refused.json().value_or(Json::object()).value("detailMessage", ""),
              "Too many wrong answers. Please try again in 30 minutes");
    ServiceClient guessing = linkedClient(client->bitUrl());
    guessing.setDeviceId("device-guessing");
    EXPECT_EQ(errorCodeOf(guessing.send("validateDevice", {})), error::kDeviceBindingBlocked)
        << "the app closes with the message instead of asking again";

    for (int guess = 0; guess < 5; ++guess) {
        EXPECT_TRUE(judgedWrong(bind("made-up-" + std::to_string(guess), false))) << guess;
    }
    EXPECT_EQ(errorCodeOf(bind("device-7f3a", true)), error::kDeviceBindingBlocked) << "the card's limit";
    EXPECT_TRUE(service->state().boundDevices.empty());

    pass(std::chrono::minutes(60));
    EXPECT_EQ(client->open(bind("device-7f3a", true).body), Json({{"result", true}}));
    EXPECT_EQ(service->state().boundDevices, std::set<std::string>{"device-7f3a"});
}

// A cardholder who mistypes an answer, a code or two, and resends the code, binds and changes the
// PIN without meeting a limit.
TEST_F(IssuerGuessingTest, AnOrdinaryCardholderMeetsNoLimit) {
    startAt("device-unbound-otp");
    EXPECT_TRUE(judgedWrong(bind("device-7f3a", false)));
    EXPECT_TRUE(judgedWrong(bind("device-7f3a", false)));
    codeFor(*client);
    const std::string code = codeFor(*client);
    Json binding{{"qna", answers(service->state(), true)}, {"otp", wrongTo(code)}};
    EXPECT_EQ(client->call("bindDevice", binding), Json({{"result", false}}));
    binding["otp"] = code;
    EXPECT_EQ(client->call("bindDevice", binding), Json({{"result", true}}));

    Json pin{{"kitNo", "KIT-7700123"}, {"expiryDate", "0829"}, {"pin", "4321"}, {"dob", "15081990"}};
    pin["otp"] = wrongTo(codeFor(*client));
    EXPECT_EQ(client->call("setPin", pin).value_or(Json())["result"]["status"], false);
    pin["otp"] = codeFor(*client);
    EXPECT_EQ(client->call("setPin", pin).value_or(Json())["result"]["status"], true);
    EXPECT_EQ(service->state().card.pin, "4321");
}

} // namespace
} // namespace cardservice::testing
