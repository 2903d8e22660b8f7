/*
 * Checks how a fault set on one named operation changes the reply the client gets, and whether the
 * operation still runs. Each test uses the fixture's running service and client. It calls setFault
 * for an operation, sends through client->send or client->bitUrl, and then inspects one or more
 * of: the WireReply's answered flag, status, body and headers; the record client->open unseals;
 * service->state(); and the request log. A fault stays in force until another is set or
 * clearFaults runs, unless once or from limits it to certain requests.
 */
#include "ServiceFixture.h"

#include "cardservice/Protocol.h"
#include "crypto/Crypto.h"

#include <atomic>
#include <thread>

namespace cardservice::testing {
namespace {

using foundation::Json;

class FaultTest : public ServiceFixture {
protected:
    // Request body for "block". The tests expect a block that runs to move the card status from
    // ALLOWED to LOCKED.
    const Json lock{
        {"entityId", "ENT-100245"}, {"flag", "L"}, {"kitNo", "KIT-7700123"}, {"reason", "card manage"}};

    /// `request` with a one-time password the service has just sent.
    Json withOtp(Json request) const {
        // issueOtp runs on every call, so each send carries a password issued just before it.
        request["otp"] = issueOtp();
        return request;
    }
};

TEST_F(FaultTest, EachFaultShapesTheReplyTheClientSees) {
    // Chooses which checks the switch below applies to the reply of each case.
    enum class Expect { ErrorBody, EmptyBody, NotBase64, UndecryptableBase64, NoReply, Challenge };
    const struct {
        const char* name;
        Fault fault;
        // Stays 0 for a dropped connection, which gets no HTTP status at all.
        int status;
        Expect expect;
    } cases[] = {
        {"500 with a detail message", Fault::error(500, "QD5001", "Try later"), 500, Expect::ErrorBody},
        {"403 with an error code", Fault::error(403, "QD2001", "Binding blocked"), 403, Expect::ErrorBody},
        {"200 without a body", Fault::emptyBody(200), 200, Expect::EmptyBody},
        {"401 without a body", Fault::emptyBody(401), 401, Expect::EmptyBody},
        {"not Base64", Fault::notBase64(), 200, Expect::NotBase64},
        {"another key", Fault::wrongKey(), 200, Expect::UndecryptableBase64},
        {"dropped connection", Fault::drop(), 0, Expect::NoReply},
        {"unauthenticated", Fault::unauthenticated(), 401, Expect::Challenge},
    };
    for (const auto& c : cases) {
        // Each case puts its own fault on cardDetails before sending, and the checks expect that
        // fault to be the one in force.
        service->setFault("cardDetails", c.fault);
        const WireReply reply = client->send("cardDetails", {{"entityId", "ENT-100245"}});
        // Only a dropped connection leaves the client with no reply.
        EXPECT_EQ(reply.answered, c.expect != Expect::NoReply) << c.name;
        EXPECT_EQ(reply.status, c.status) << c.name;
        switch (c.expect) {
        case Expect::ErrorBody: {
            const auto error = reply.json();
            ASSERT_TRUE(error) << c.name;
            // The error body reaches the client exactly as the fault wrote it, readable as plain
            // JSON without opening.
            EXPECT_EQ(*error, Json::parse(c.fault.body)) << c.name;
            break;
        }
        case Expect::EmptyBody:
        case Expect::NoReply:
            EXPECT_TRUE(reply.body.empty()) << c.name;
            break;
        case Expect::NotBase64:
            EXPECT_FALSE(reply.body.empty());
            // A falsy decode result means the body is not Base64.
            EXPECT_FALSE(crypto::base64Decode(reply.body)) << c.name;
            break;
        case Expect::UndecryptableBase64: {
            EXPECT_TRUE(crypto::base64Decode(reply.body)) << c.name;
            // The body decodes but was sealed under another key, so opening it must not yield a
            // record with a result.
            const auto opened = client->open(reply.body);
            EXPECT_FALSE(opened && opened->is_object() && opened->contains("result")) << c.name;
            break;
        }
        case Expect::Challenge:
            EXPECT_TRUE(reply.body.empty()) << c.name;
            // The WWW-Authenticate header is what tells this 401 apart from the plain empty-body
            // 401 case.
            EXPECT_TRUE(reply.headers.count("WWW-Authenticate")) << c.name;
            break;
        }
    }
    // Once faults are cleared, an ordinary call on the same operation succeeds again.
    service->clearFaults();
    EXPECT_TRUE(client->call("cardDetails", {{"entityId", "ENT-100245"}}));
}

TEST_F(FaultTest, AReplacedReplyLeavesTheStateAloneAndASpoiledOneDoesNot) {
    // These three faults replace the reply without the block running, so the card stays ALLOWED
    // after each one.
    for (const Fault& fault : {Fault::error(500, "QD5000", "x"), Fault::drop(), Fault::unauthenticated()}) {
        service->setFault("block", fault);
        client->send("block", withOtp(lock));
        EXPECT_EQ(service->state().card.status, "ALLOWED");
    }
    // A wrong key only spoils the sealing: the status is still 200 and the block has run.
    service->setFault("block", Fault::wrongKey());
    EXPECT_EQ(client->send("block", withOtp(lock)).status, 200);
    EXPECT_EQ(service->state().card.status, "LOCKED") << "the operation ran; only its reply was spoiled";
}

TEST_F(FaultTest, EveryOperationCanRefuseReadablyOrLeaveOutItsResult) {
    // A refusal is sealed like any reply and carries status false and an exception, with no
    // result. A missing result opens to an empty object.
    for (const auto operation : protocol::kEncryptedOperations) {
        service->setFault(std::string(operation), Fault::refused());
        const WireReply refused = client->send(operation, {{"entityId", "ENT-100245"}});
        EXPECT_EQ(refused.status, 200) << operation;
        const auto record = client->open(refused.body);
        ASSERT_TRUE(record && record->is_object()) << operation << ": sealed like any reply";
        EXPECT_EQ(record->value("status", Json()), Json(false)) << operation;
        EXPECT_TRUE(record->contains("exception")) << operation;
        EXPECT_FALSE(record->contains("result")) << operation;

        service->setFault(std::string(operation), Fault::noResult());
        const WireReply bare = client->send(operation, {{"entityId", "ENT-100245"}});
        EXPECT_EQ(bare.status, 200) << operation;
        EXPECT_EQ(client->open(bare.body), Json::object()) << operation << ": no result, nothing refusing";
    }
}

TEST_F(FaultTest, ARefusalOrAMissingResultLeavesTheStateAlone) {
    // Neither a refusal nor a missing result lets the block run, even though both answer 200.
    for (const Fault& fault : {Fault::refused(), Fault::noResult()}) {
        service->setFault("block", fault);
        EXPECT_EQ(client->send("block", withOtp(lock)).status, 200);
        EXPECT_EQ(service->state().card.status, "ALLOWED");
    }
}

TEST_F(FaultTest, BitUrlCanRefuseReadablyToo) {
    service->setFault("bitUrl", Fault::refused());
    const WireReply refused = client->bitUrl({{"entityId", "ENT-100245"}});
    EXPECT_EQ(refused.status, 200);
    // A bitUrl reply is read as plain JSON, not opened with the client's key as encrypted
    // operations are.
    const auto record = refused.json();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->contains("exception"));
    EXPECT_FALSE(record->contains("result"));
}

TEST_F(FaultTest, AnExceptionOfNullsGoesBesideTheOperationsOwnReply) {
    // The exception holds nulls and sits beside the operation's normal result rather than
    // replacing it.
    const Json nulls{{"detailMessage", nullptr}, {"errorCode", nullptr}};
    service->setFault("cardDetails", Fault::nullException());
    const WireReply card =
        client->send("cardDetails", {{"entityId", "ENT-100245"}, {"kitNo", "KIT-7700123"}});
    ASSERT_EQ(card.status, 200);
    const auto record = client->open(card.body);
    ASSERT_TRUE(record && record->is_object());
    EXPECT_EQ(record->value("exception", Json()), nulls);
    // The result is still the whole card: its number matches the service's state.
    EXPECT_EQ(record->at("result").value("cardNo", ""), service->state().card.cardNumber) << "the card whole";

    service->setFault("block", Fault::nullException());
    ASSERT_EQ(client->send("block", withOtp(lock)).status, 200);
    EXPECT_EQ(service->state().card.status, "LOCKED") << "the operation ran";

    service->setFault("fetchTransactions", Fault::nullException());
    const WireReply page = client->send("fetchTransactions", {{"parentEntityId", "ENT-100245"}});
    const auto transactions = client->open(page.body);
    ASSERT_TRUE(transactions && transactions->is_object());
    EXPECT_EQ(transactions->value("exception", Json()), nulls);
    // fetchTransactions also gets the exception fields, with its result still an array.
    EXPECT_TRUE(transactions->at("result").is_array()) << "a page sent as text takes the fields too";

    service->setFault("bitUrl", Fault::nullException());
    const auto link = client->bitUrl({{"entityId", "ENT-100245"}}).json();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->value("exception", Json()), nulls);
    // The link reply keeps its publicKey next to the null exception.
    EXPECT_TRUE(link->at("result").contains("publicKey"));
}

TEST_F(FaultTest, AFaultForAFewRequestsThenGoesAway) {
    // once(2): the first two fetchPreferences requests get 500 and the third gets 200, while other
    // operations are unaffected.
    service->setFault("fetchPreferences", Fault::error(500, "QD5000", "Busy").once(2));
    EXPECT_EQ(client->send("fetchPreferences", {{"entityId", "ENT-100245"}}).status, 500);
    EXPECT_EQ(client->send("fetchPreferences", {{"entityId", "ENT-100245"}}).status, 500);
    EXPECT_EQ(client->send("fetchPreferences", {{"entityId", "ENT-100245"}}).status, 200);
    EXPECT_EQ(client->send("cardDetails", {{"entityId", "ENT-100245"}}).status, 200)
        << "other operations are untouched";
}

TEST_F(FaultTest, AReshapedReplyIsTheOperationsOwnWithItsResultChanged) {
    const Json card{{"entityId", "ENT-100245"}};
    // Returns the result field of the opened record, or a null Json if the reply can't be opened
    // into an object.
    const auto result = [&](const char* operation) {
        const auto record = client->open(client->send(operation, card).body);
        return record && record->is_object() ? record->value("result", Json()) : Json();
    };
    const Json whole = result("cardDetails");
    ASSERT_TRUE(whole.contains("status") && whole.contains("cardNo"));

    service->setFault("cardDetails", Fault::noStatus());
    Json expected = whole;
    // noStatus removes only the "status" key and leaves every other field of the card as it was.
    expected.erase("status");
    EXPECT_EQ(result("cardDetails"), expected) << "everything but the status";

    service->setFault("fetchPreferences", Fault::emptyResult());
    EXPECT_EQ(result("fetchPreferences"), Json::object());
    service->setFault("fetchPreferences", Fault::partialResult());
    // partialResult keeps just the first field, here atm set to true.
    EXPECT_EQ(result("fetchPreferences"), (Json{{"atm", true}})) << "the first field as the issuer writes it";
    service->setFault("fetchPreferences", Fault::nullFields());
    const Json nulls = result("fetchPreferences");
    ASSERT_TRUE(nulls.contains("atm") && nulls.contains("limitConfig"));
    // nullFields keeps every key but sets each value to null.
    for (const auto& field : nulls.items()) {
        EXPECT_TRUE(field.value().is_null()) << field.key();
    }
}

TEST_F(FaultTest, AReshapedReplyComesFromAnOperationThatRan) {
    // An empty result is still sent after the block ran, so the card is LOCKED.
    service->setFault("block", Fault::emptyResult());
    EXPECT_EQ(client->send("block", withOtp(lock)).status, 200);
    EXPECT_EQ(service->state().card.status, "LOCKED");
}

TEST_F(FaultTest, AFaultFromALaterRequestLeavesTheEarlierOnesAlone) {
    // from(3): requests 1 and 2 get the tenant config, and requests 3 and 4 are refused with
    // status false.
    service->setFault("fetchTenantConfig", Fault::refused().from(3));
    const Json request{{"entityId", "ENT-100245"}};
    for (int answered = 0; answered < 2; ++answered) {
        const auto record = client->open(client->send("fetchTenantConfig", request).body);
        EXPECT_TRUE(record && record->contains("preferenceConfig")) << "request " << answered + 1;
    }
    for (int refused = 0; refused < 2; ++refused) {
        const auto record = client->open(client->send("fetchTenantConfig", request).body);
        EXPECT_TRUE(record && record->value("status", Json()) == Json(false)) << "request " << refused + 3;
    }
}

TEST_F(FaultTest, ADelayLetsALaterRequestBeAnsweredFirst) {
    // The fetchTransactions reply is held back for 1 s, long enough for another request to
    // overtake it.
    service->setFault("fetchTransactions", Fault::delayed(std::chrono::seconds(1)));
    std::atomic<int> slowStatus{-1};
    std::thread slow([&] {
        slowStatus = client->send("fetchTransactions", {{"parentEntityId", "ENT-100245"}}).status;
    });
    // Waits until the slow request is in the log, so the cardDetails request is sure to arrive
    // after it.
    ASSERT_TRUE(environment.runUntil([&] { return service->requestLog().size() == 1; }));

    EXPECT_EQ(client->send("cardDetails", {{"entityId", "ENT-100245"}}).status, 200);
    const auto log = service->requestLog().entries();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].endPoint, "fetchTransactions");
    // A held-back entry is logged with status 0 until its reply goes out.
    EXPECT_EQ(log[0].status, 0) << "still held back";
    EXPECT_EQ(log[1].status, 200);
    // Joins the thread before reading slowStatus so that the delayed reply has arrived.
    slow.join();
    EXPECT_EQ(slowStatus, 200);
}

TEST_F(FaultTest, BitUrlTakesFaultsToo) {
    service->setFault("bitUrl", Fault::error(500, "QD5000", "No link"));
    EXPECT_EQ(client->bitUrl({{"entityId", "ENT-100245"}}).status, 500);
    service->setFault("bitUrl", Fault::notBase64());
    const WireReply spoiled = client->bitUrl({{"entityId", "ENT-100245"}});
    EXPECT_EQ(spoiled.status, 200);
    EXPECT_FALSE(spoiled.json());

    // A wrong key is one the service never installs: requests under it do not get through.
    service->setFault("bitUrl", Fault::wrongKey());
    const WireReply foreign = client->bitUrl({{"entityId", "ENT-100245"}});
    ASSERT_EQ(foreign.status, 200);
    // A client linked through the foreign reply cannot get a 200, because the service never
    // installed that key.
    EXPECT_NE(linkedClient(foreign).send("fetchTenantConfig", {{"entityId", "ENT-100245"}}).status, 200);
    // The wrong-key fault leaves the service's dynamicURLString as the host settings have it.
    EXPECT_EQ(service->currentSettings().dynamicURLString, service->hostSettings().dynamicURLString);
}

} // namespace
} // namespace cardservice::testing
