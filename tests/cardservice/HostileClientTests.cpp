// Clients that attack the service rather than use it: oversized and slow bodies, silent
// connections, bursts, replays and a flood of secure links. Loopback only; every loop is bounded.

#include "ProcessMemory.h"
#include "RawConnection.h"
#include "ServiceFixture.h"
#include "cardservice/Protocol.h"

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace cardservice::testing {
namespace {

using foundation::Json;

// Builds on the fixture's running service and its client; wholeRequest writes raw bytes for the
// tests that need several requests on one connection or many connections at once, where the
// client's own calls cannot be used.
class HostileClientTest : public ServiceFixture {
protected:
    /// A whole request for one operation, with its own request id and `extra` header lines;
    /// `last` closes its connection.
    std::string wholeRequest(std::string_view endPoint, const std::string& requestId, bool last = true,
                             const std::string& extra = "") const {
        // Each caller passes its own requestId, because a sealed request seen before is refused
        // with 409, as the replay test below shows.
        const Json envelope{{"request", {{"entityId", "ENT-100245"}, {"requestId", requestId}}},
                            {"endPoint", endPoint},
                            {"deviceId", "d"}};
        // Sealing comes before the Content-Length is written, so the declared length is the exact
        // size of the sealed body; the dereference assumes sealing succeeds.
        const std::string body = Json{{"encryptedReq", *client->seal(envelope.dump())}}.dump();
        // Without `last` the connection stays open after the reply, so pipelined requests can
        // follow on it; the final request closes it so that readAll returns once the service hangs
        // up.
        return requestHead(extra + (last ? "Connection: close\r\n" : "") +
                           "Content-Length: " + std::to_string(body.size()) + "\r\n") +
               body;
    }
};

/// Splits what arrived on one connection into its replies, in order (each with a Content-Length).
std::vector<std::string> repliesIn(std::string_view received) {
    // Used on pipelined replies, each framed by a Content-Length, never chunked.
    std::vector<std::string> replies;
    // Stops when statusOf finds no further status line at the front of what is left.
    while (RawConnection::statusOf(received) != 0) {
        const std::string body = RawConnection::bodyOf(received);
        // A reply ends after its blank line plus its body; e.g. a blank line found at index 96
        // with a 20-byte body gives end = 96 + 4 + 20 = 120.
        const auto end = received.find("\r\n\r\n") + 4 + body.size();
        replies.emplace_back(received.substr(0, end));
        // Clamped so a reply cut short empties the view instead of stepping past its end.
        received.remove_prefix(std::min(end, received.size()));
    }
    return replies;
}

// Streams chunks until the service answers, and checks that it refused early and kept its memory
// bounded.
TEST_F(HostileClientTest, AChunkedGigabyteIsRefusedWith413OnceItPassesTheLimit) {
    constexpr std::size_t kChunk = 64 * 1024;
    constexpr std::size_t kGigabyte = std::size_t{1} << 30;
    // "10000" is hexadecimal for 65536, the chunk's kChunk bytes, so every chunk's framing is
    // valid and only the total size is at fault.
    const std::string chunk = "10000\r\n" + std::string(kChunk, 'A') + "\r\n";
    resetPeakMemory();
    const long before = peakMemoryKiB();

    RawConnection connection(service->port());
    ASSERT_TRUE(connection.send(requestHead("Transfer-Encoding: chunked\r\n")));
    std::size_t sent = 0;
    // Sending stops at a gigabyte, as soon as a reply can be read, or once the service stops
    // taking bytes.
    while (sent < kGigabyte && !connection.readable() && connection.send(chunk)) {
        sent += kChunk;
    }
    const std::string reply = connection.readAll();

    EXPECT_EQ(RawConnection::statusOf(reply), 413) << reply.substr(0, 2000);
    EXPECT_EQ(foundation::parseJson(RawConnection::bodyOf(reply)).value_or(Json())["errorCode"],
              protocol::error::kTooLarge)
        << reply.substr(0, 2000);
    // The service stopped reading at the first chunk past its limit: the sender could not go on,
    // and memory grew by no more than a few such chunks.
    EXPECT_LT(sent, kGigabyte / 16);
    // Peak resident memory was reset just before, so the difference is what this one request cost,
    // held under 64 MiB.
    EXPECT_LT(peakMemoryKiB() - before, 64 * 1024);
    // The refusal is logged like any other request, as the last entry.
    EXPECT_EQ(service->requestLog().entries().back().status, 413);
    // Ordinary requests still go through.
    EXPECT_TRUE(client->call("fetchTenantConfig"));
}

// Unlike the chunked case the size is known from the head, so the refusal can come before any body
// byte is needed.
TEST_F(HostileClientTest, ADeclaredLengthBeyondTheLimitIsRefusedAt413WithoutReadingTheBody) {
    constexpr std::size_t kChunk = 64 * 1024;
    constexpr std::size_t kDeclared = std::size_t{64} << 20;
    RawConnection connection(service->port());
    ASSERT_TRUE(connection.send(requestHead("Content-Length: " + std::to_string(kDeclared) + "\r\n")));
    const std::string chunk(kChunk, 'A');
    std::size_t sent = 0;
    // Same three stop conditions as above; a refusal sent while the body is still arriving makes
    // the connection readable and ends the loop.
    while (sent < kDeclared && !connection.readable() && connection.send(chunk)) {
        sent += kChunk;
    }
    const std::string reply = connection.readAll();
    EXPECT_EQ(RawConnection::statusOf(reply), 413) << reply.substr(0, 500);
    EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply.substr(0, 500);
    // The refusal came while the body was still on its way: no more than the socket buffers took.
    EXPECT_LT(sent, kDeclared / 4);
    EXPECT_TRUE(client->call("fetchTenantConfig"));
}

// Both heads fail authentication, one by its tenant and one by its token, so any growth would come
// from buffering or parsing a body nobody may use.
TEST_F(HostileClientTest, UnauthenticatedBodiesAreNeitherKeptNorParsed) {
    // A megabyte of JSON that a parser would turn into half a million values, sent from one
    // buffer so that only the service's memory grows.
    std::string body = R"({"endPoint":true,"filler":[)";
    // "0," pairs up to just under a megabyte, about half a million array elements once closed by
    // "0]}".
    while (body.size() < (1 << 20) - 16) {
        body += "0,";
    }
    body += "0]}";
    const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    const std::string heads[] = {
        "POST " + std::string(protocol::kBitUrlPath) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nTENANT: OTHER\r\n" +
            "Connection: close\r\n" + length + "\r\n",
        "POST " + client->escapedTarget() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nTENANT: ZEMORAK\r\n" +
            "randomtoken: x\r\nConnection: close\r\n" + length + "\r\n",
    };
    resetPeakMemory();
    const long before = peakMemoryKiB();
    // i % 2 alternates the two heads, twenty connections each, all expected to be refused with
    // 401.
    for (int i = 0; i < 40; ++i) {
        RawConnection connection(service->port());
        connection.send(heads[i % 2]);
        connection.send(body);
        EXPECT_EQ(RawConnection::statusOf(connection.readAll()), 401) << i;
    }
    const long growth = peakMemoryKiB() - before;
    // The measured growth is recorded on the test's result for later comparison, besides being
    // checked against 64 MiB.
    RecordProperty("peakGrowthKiB", std::to_string(growth));
    EXPECT_LT(growth, 64 * 1024);
    const auto log = service->requestLog().entries();
    ASSERT_EQ(log.size(), 40u);
    for (const auto& entry : log) {
        // A null request in the log means the body was never turned into JSON for the record.
        EXPECT_TRUE(entry.request.is_null());
        EXPECT_EQ(entry.status, 401);
    }
    EXPECT_TRUE(client->call("fetchTenantConfig"));
}

TEST_F(HostileClientTest, RangesAreIgnoredOnEveryReply) {
    // Builds a long list of overlapping one-byte ranges, stopping at 2700 ranges or about 7900
    // characters, whichever comes first.
    std::string ranges = "bytes=0-0";
    for (int i = 1; i < 2700 && ranges.size() < 7900; ++i) {
        ranges += "," + std::to_string(i % 40) + "-" + std::to_string(i % 40);
    }
    const WireReply refused =
        client->post(std::string(protocol::kBitUrlPath), "{}", {{"TENANT", "OTHER"}, {"Range", ranges}});
    EXPECT_EQ(refused.status, 401);
    // A refusal under 512 bytes shows the ranges were not expanded into a multipart reply.
    EXPECT_LT(refused.body.size(), 512u);
    const Json envelope{
        {"request", {{"parentEntityId", "ENT-100245"}, {"requestId", ServiceClient::requestId()}}},
        {"endPoint", "fetchTransactions"},
        {"deviceId", "d"}};
    const WireReply history =
        client->post(client->escapedTarget(), Json{{"encryptedReq", *client->seal(envelope.dump())}}.dump(),
                     {{"TENANT", "ZEMORAK"}, {"randomtoken", client->token()}, {"Range", ranges}});
    EXPECT_EQ(history.status, 200);
    // open succeeds only on the whole sealed reply, so a partial body served for the ranges would
    // fail here.
    EXPECT_TRUE(client->open(history.body)) << "the whole reply, not a part of it";
}

TEST_F(HostileClientTest, PipelinedRequestsAreAnsweredInOrder) {
    RawConnection connection(service->port());
    const std::string id = ServiceClient::requestId();
    // All three requests leave in one send before any reply is read; only the third closes the
    // connection, which ends readAll.
    connection.send(wholeRequest("fetchTenantConfig", id + "1", false) +
                    wholeRequest("fetchQna", id + "2", false) + wholeRequest("cardDetails", id + "3"));
    const auto replies = repliesIn(connection.readAll());
    ASSERT_EQ(replies.size(), 3u);
    // The first reply is checked for its "preferenceConfig" key, the other two for "result",
    // matching the operations in the order they were sent.
    const char* expectedKeys[] = {"preferenceConfig", "result", "result"};
    for (std::size_t i = 0; i < replies.size(); ++i) {
        EXPECT_EQ(RawConnection::statusOf(replies[i]), 200) << i;
        const auto opened = client->open(RawConnection::bodyOf(replies[i]));
        ASSERT_TRUE(opened) << i;
        EXPECT_TRUE(opened->contains(expectedKeys[i])) << i;
    }
    EXPECT_TRUE(client->open(RawConnection::bodyOf(replies[1]))->at("result").contains("question"));
    EXPECT_TRUE(client->open(RawConnection::bodyOf(replies[2]))->at("result").contains("cardNo"));
}

// Of two tenants or two tokens, a reader in front of the service may have judged one and the
// service the other: neither is taken, whichever comes first.
TEST_F(HostileClientTest, ARepeatedTenantOrTokenIsRefused) {
    // One base id with a different suffix per case, so no case is refused as a replay instead of
    // for its repeated header.
    const std::string id = ServiceClient::requestId();
    // Parameters for the bitUrl case, whose body is sent unsealed.
    const std::string parameters = Json{{"endPoint", true}}.dump();
    const struct {
        const char* name;
        std::string request;
    } cases[] = {
        {"the tenant twice", wholeRequest("fetchTenantConfig", id + "1", true, "TENANT: ZEMORAK\r\n")},
        {"another tenant after the right one",
         wholeRequest("fetchTenantConfig", id + "2", true, "TENANT: OTHER\r\n")},
        {"the token twice",
         wholeRequest("fetchTenantConfig", id + "3", true, "randomtoken: " + client->token() + "\r\n")},
        {"another token after the right one",
         wholeRequest("fetchTenantConfig", id + "4", true,
                      "RandomToken: " + std::string(client->token().size(), 'x') + "\r\n")},
        {"a secure link asked for by the tenant twice",
         bitUrlHead("TENANT: ZEMORAK\r\nConnection: close\r\nContent-Length: " +
                    std::to_string(parameters.size()) + "\r\n") +
             parameters},
    };
    for (const auto& c : cases) {
        RawConnection connection(service->port());
        connection.send(c.request);
        const std::string reply = connection.readAll();
        EXPECT_EQ(RawConnection::statusOf(reply), 400) << c.name << ": " << reply.substr(0, 300);
        const Json body = foundation::parseJson(RawConnection::bodyOf(reply)).value_or(Json::object());
        // Error codes may be nested under "exception" or sit at the top of the body; both forms
        // are accepted.
        const Json error = body.contains("exception") ? body["exception"] : body;
        EXPECT_EQ(error.value("errorCode", ""), protocol::error::kMalformedRequest) << c.name;
    }
    const auto log = service->requestLog().entries();
    // One log entry per case, each refused on its head.
    ASSERT_EQ(log.size(), std::size(cases));
    for (const auto& entry : log) {
        EXPECT_EQ(entry.status, 400) << "refused on its head, nothing performed";
    }
    EXPECT_TRUE(client->call("fetchTenantConfig")) << "one tenant and one token are served";
}

// A path is matched as it was sent: an escaped "/" makes it another path to every reader in front.
TEST_F(HostileClientTest, APathWithAnEscapedSlashIsNotTheOperationItSpells) {
    const std::string target = client->escapedTarget();
    // Swaps the leading "/api/v1" for "/api%2Fv1", e.g. "/api/v1/x" becomes "/api%2Fv1/x"; this
    // relies on escapedTarget starting with "/api/v1".
    const std::string escapedOperation = "/api%2Fv1" + target.substr(std::string("/api/v1").size());
    const Json envelope{{"request", {{"entityId", "ENT-100245"}, {"requestId", ServiceClient::requestId()}}},
                        {"endPoint", "fetchTenantConfig"},
                        {"deviceId", "d"}};
    const WireReply operation =
        client->post(escapedOperation, Json{{"encryptedReq", *client->seal(envelope.dump())}}.dump(),
                     {{"TENANT", "ZEMORAK"}, {"randomtoken", client->token()}});
    EXPECT_EQ(operation.status, 401) << escapedOperation << ": " << operation.body;
    const WireReply link =
        client->post("/Zorvik%2FbitUrl/v2/bitUrl", Json{{"endPoint", true}}.dump(), {{"TENANT", "ZEMORAK"}});
    EXPECT_EQ(link.status, 401) << link.body;
    EXPECT_EQ(client->bitUrl().status, 200) << "the path as the app sends it";
    EXPECT_TRUE(client->call("fetchTenantConfig")) << "the operation address as the app sends it";
}

// Each request reads at most the body it can use: an encrypted operation a few parameters in an
// envelope, "bitUrl" (open to anyone who knows the tenant) the parameters alone.
TEST_F(HostileClientTest, BodiesAtAndBeyondTheirOperationsLimitWhateverTheirFraming) {
    // The two limits differ by operation, so each case is checked against its own.
    constexpr std::size_t kOperation = CardService::kOperationBodyLimit;
    constexpr std::size_t kBitUrl = CardService::kBitUrlBodyLimit;
    const auto headOf = [this](bool bitUrl, const std::string& framing) {
        const std::string lines = "Connection: close\r\n" + framing;
        return bitUrl ? bitUrlHead(lines) : requestHead(lines);
    };
    const struct {
        const char* name;
        bool bitUrl;
        std::size_t size;
        bool chunked;
        int status;
    } cases[] = {
        {"an operation's chunked body just past its limit", false, kOperation + 1, true, 413},
        {"an operation's declared body just past its limit", false, kOperation + 1, false, 413},
        {"an operation's chunked body at its limit", false, kOperation, true, 400},
        {"an operation's declared body at its limit", false, kOperation, false, 400},
        {"a secure link's chunked body just past its limit", true, kBitUrl + 1, true, 413},
        {"a secure link's declared body just past its limit", true, kBitUrl + 1, false, 413},
        {"a secure link's chunked body at its limit", true, kBitUrl, true, 400},
        {"a secure link's declared body at its limit", true, kBitUrl, false, 400},
    };
    for (const auto& c : cases) {
        RawConnection connection(service->port());
        const std::string body(c.size, 'A');
        // The same body is framed either by a Content-Length or as a single chunk, so both
        // framings meet the same limit.
        std::string request =
            headOf(c.bitUrl, c.chunked ? "Transfer-Encoding: chunked\r\n"
                                       : "Content-Length: " + std::to_string(c.size) + "\r\n");
        if (c.chunked) {
            char size[32];
            // A chunk's size line is hexadecimal; e.g. a 4097-byte body gives "1001\r\n", followed
            // by the body and the terminating zero chunk.
            std::snprintf(size, sizeof size, "%zx\r\n", c.size);
            request += size + body + "\r\n0\r\n\r\n";
        } else {
            request += body;
        }
        connection.send(request);
        // A body within the limit is read whole, and found not to be JSON.
        EXPECT_EQ(RawConnection::statusOf(connection.readAll()), c.status) << c.name;
    }
    // Bodies within the limit fail as non-JSON, so no case may have changed the link string away
    // from the host's configured one.
    EXPECT_EQ(service->currentSettings().dynamicURLString, service->hostSettings().dynamicURLString)
        << "no link was opened";
}

TEST_F(HostileClientTest, AnOrdinaryRequestIsAnsweredWhileSixtyFourSlowConnectionsHang) {
    // Sixty-four connections held open at once: the even ones send a request line and then dribble
    // headers, the odd ones send nothing.
    std::vector<RawConnection> slow;
    for (int i = 0; i < 64; ++i) {
        slow.emplace_back(service->port());
        ASSERT_TRUE(slow.back().connected());
        // Half send a head a line at a time; the other half say nothing at all.
        if (i % 2 == 0) {
            slow.back().send("POST " + client->escapedTarget() + " HTTP/1.1\r\n");
        }
    }
    // Set once the ordinary request is answered, so the dribbling thread stops early and the test
    // does not sit out its full 20 seconds.
    std::atomic<bool> answered = false;
    std::thread dribble([&] {
        for (int line = 0; line < 100 && !answered; ++line) {
            for (std::size_t i = 0; i < slow.size(); i += 2) {
                // Only the even connections, which began with a request line, get header lines.
                slow[i].send("X-Slow: " + std::to_string(line) + "\r\n");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    // Gives the service time to accept all 64 connections before the ordinary request competes
    // with them.
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let the service take them all
    const auto reply = client->call("fetchTenantConfig");
    answered = true;
    dribble.join();
    EXPECT_TRUE(reply);
    EXPECT_TRUE(reply && reply->contains("preferenceConfig"));
}

TEST_F(HostileClientTest, AnOrdinaryRequestIsAnsweredWithinTheHeadDeadlineWhileThreeHundredSlowHeadsHang) {
    std::vector<RawConnection> slow;
    for (int i = 0; i < 300; ++i) {
        slow.emplace_back(service->port());
        ASSERT_TRUE(slow.back().connected());
        // Every connection opens with the first byte of "POST"; the thread below sends the rest of
        // the head one byte per second.
        slow.back().send("P");
    }
    std::atomic<bool> answered = false;
    std::thread dribble([&] {
        const std::string head = "OST " + client->escapedTarget() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        // One byte to each of the 300 connections per step, then up to a second of waiting in 100
        // ms slices so a set flag stops it quickly.
        for (std::size_t at = 0; at < head.size() && !answered; ++at) {
            for (auto& connection : slow) {
                connection.send(head.substr(at, 1));
            }
            for (int wait = 0; wait < 10 && !answered; ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let the service take them all
    // The client gives up after 10 s, the head deadline: the reply must come before.
    const auto sent = std::chrono::steady_clock::now();
    const auto reply = client->call("fetchTenantConfig");
    // The time to the answer is recorded with the result, so how close it came to the deadline can
    // be seen afterwards.
    RecordProperty("answeredAfterMs", std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                         std::chrono::steady_clock::now() - sent)
                                                         .count()));
    answered = true;
    dribble.join();
    EXPECT_TRUE(reply && reply->contains("preferenceConfig"));
}

TEST_F(HostileClientTest, FiveHundredConcurrentRequestsAreAllAnswered) {
    constexpr int kRequests = 500;
    std::vector<RawConnection> connections;
    // All 500 connections are opened before anything is sent, so the service holds every one of
    // them at once.
    for (int i = 0; i < kRequests; ++i) {
        connections.emplace_back(service->port());
    }
    for (int i = 0; i < kRequests; ++i) {
        connections[i].send(
            wholeRequest("fetchTenantConfig", ServiceClient::requestId() + std::to_string(i)));
    }
    int answered = 0;
    int resets = 0;
    for (auto& connection : connections) {
        answered += RawConnection::statusOf(connection.readAll()) == 200;
        // A reset counts separately: a connection dropped by the service fails this check even
        // when no reply is expected.
        resets += connection.wasReset();
    }
    EXPECT_EQ(answered, kRequests);
    EXPECT_EQ(resets, 0);
}

TEST_F(HostileClientTest, AReplayedRequestIsRefusedWith409AndNotPerformedAgain) {
    const std::string requestId = ServiceClient::requestId();
    const Json atmOff{{"entityId", "ENT-100245"}, {"atm", false}, {"requestId", requestId}};
    const Json envelope{{"request", atmOff}, {"endPoint", "setPreferences"}, {"deviceId", "d"}};
    // The sealed cipher text is built once, so the second send is a byte-for-byte replay of the
    // first.
    const SendOptions sameCipher = SendOptions::cipherText(*client->seal(envelope.dump()));
    // Sets the first channel's flag back to true; a replay that was performed would turn it false
    // again, which the check after the replay would catch.
    const auto atmOn = [this] {
        service->updateState([](IssuerState& state) { state.channels.front().second = true; });
    };
    EXPECT_EQ(client->send("setPreferences", Json::object(), sameCipher).status, 200);
    atmOn();

    const WireReply replay = client->send("setPreferences", Json::object(), sameCipher);
    EXPECT_EQ(replay.status, 409);
    EXPECT_EQ(replay.json().value_or(Json())["errorCode"], protocol::error::kReplayed);
    EXPECT_TRUE(service->state().channels.front().second);

    // A new id is a new request; the same id on another session is that session's own.
    Json again = atmOff;
    // A new suffix makes a new requestId, so the same change is performed again.
    again["requestId"] = requestId + "1";
    EXPECT_EQ(client->send("setPreferences", again).status, 200);
    atmOn();
    const ServiceClient linked = linkedClient(client->bitUrl());
    // The linked client sends the very id already used, yet is served, because ids are kept per
    // session; its change turns the flag false.
    EXPECT_EQ(linked.send("setPreferences", atmOff).status, 200);
    EXPECT_FALSE(service->state().channels.front().second);
}

TEST_F(HostileClientTest, ARequestMadeOutsideTheWindowIsRefusedWith409AndNotPerformed) {
    // Builds a requestId from milliseconds since the epoch plus ".0", shifted by `offset` from
    // now.
    const auto idAt = [](std::chrono::system_clock::duration offset) {
        const auto made = std::chrono::system_clock::now() + offset;
        return std::to_string(
                   std::chrono::duration_cast<std::chrono::milliseconds>(made.time_since_epoch()).count()) +
               ".0";
    };
    const struct {
        const char* name;
        std::string requestId;
    } cases[] = {
        {"captured 605 s ago", idAt(-std::chrono::seconds(605))},
        {"dated five minutes ahead", idAt(std::chrono::minutes(5))},
        {"without a time", "replayed"},
        {"a time followed by other text", idAt(std::chrono::seconds(0)) + "junk"},
        {"a time written in 11,000 characters", idAt(std::chrono::seconds(0)) + std::string(11000, '0')},
    };
    // Each case asks to block the card; a 409 must come before anything is done.
    for (const auto& c : cases) {
        const WireReply reply = client->send(
            "block",
            {{"flag", "L"}, {"kitNo", "KIT-7700123"}, {"reason", "card manage"}, {"requestId", c.requestId}});
        EXPECT_EQ(reply.status, 409) << c.name;
        EXPECT_EQ(reply.json().value_or(Json())["errorCode"], protocol::error::kReplayed) << c.name;
    }
    // The card is still allowed, so no case's block was performed.
    EXPECT_EQ(service->state().card.status, card_status::kAllowed);
    EXPECT_TRUE(client->call("fetchTenantConfig"));
}

// Anyone who knows the tenant may ask for links, but only the app can use one: however many links
// are asked for, a device still gets one that works, and the links devices use stay theirs.
TEST_F(HostileClientTest, AFloodOfSecureLinksTakesNoDevicesLinkAndLeavesRoomForNewOnes) {
    // A device linked before the flood must keep working after it.
    const ServiceClient first = linkedClient(client->bitUrl());
    ASSERT_TRUE(first.call("fetchTenantConfig"));
    std::set<int> statuses;
    // A hundred link requests in a row; each must succeed, none refused for the number already
    // asked.
    for (int i = 0; i < 100; ++i) {
        statuses.insert(client->bitUrl().status);
    }
    EXPECT_EQ(statuses, std::set<int>{200});
    const WireReply asked = client->bitUrl();
    ASSERT_EQ(asked.status, 200);
    EXPECT_TRUE(linkedClient(asked).call("fetchTenantConfig")) << "a link asked for now works";

    // One device that uses many links keeps its newest few; nobody else's go.
    std::vector<ServiceClient> others;
    // Ten links used by one device id; the check below expects its oldest to give way to the newer
    // ones.
    for (int i = 0; i < 10; ++i) {
        others.push_back(linkedClient(client->bitUrl()));
        others.back().setDeviceId("device-other");
        ASSERT_TRUE(others.back().call("fetchTenantConfig")) << i;
    }
    // Its first link is refused with 401, while the newest, the earlier device's link and the
    // host's session still work.
    EXPECT_EQ(others.front().send("fetchTenantConfig", {}).status, 401) << "its oldest gave way";
    EXPECT_TRUE(others.back().call("fetchTenantConfig"));
    EXPECT_TRUE(first.call("fetchTenantConfig"));
    EXPECT_TRUE(client->call("fetchTenantConfig")) << "the host's configured session";
}

} // namespace
} // namespace cardservice::testing
