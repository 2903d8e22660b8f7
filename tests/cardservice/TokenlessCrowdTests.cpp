// Crowds that show no token: heads whose body never comes, refused heads that linger, heads that
// never end; and crowds under one made-up device's token. However many, they never take a place a
// cardholder needs, the oldest give way first, and what they hold together is bounded. The service starts
// under an open-file limit of 256, as a small system would run it, so that a few hundred connections fill its
// table. Loopback only.

#include "ConnectionFlood.h"
#include "OpenFiles.h"
#include "ProcessMemory.h"
#include "RawConnection.h"
#include "RedialCrowd.h"
#include "ServiceFixture.h"
#include "cardservice/ConnectionTable.h"
#include "cardservice/Fault.h"
#include "cardservice/RequestLog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace cardservice::testing {
namespace {

using foundation::Json;

/// More connections than a table started under 256 open files has places.
constexpr int kCrowd = 256;

class TokenlessCrowdTest : public ServiceFixture {
protected:
    void SetUp() override {
        const OpenFileLimit small(256);
        start();
    }

    /// `count` connections, each sent `head` and then left open, `pause` after each.
    std::vector<RawConnection> crowd(const std::string& head, int count = kCrowd,
                                     std::chrono::milliseconds pause = {}) const {
        return crowdOf(
            static_cast<std::size_t>(count), [&](std::size_t) -> const std::string& { return head; }, pause);
    }
    /// A connection for each of `heads`, sent it and then left open.
    std::vector<RawConnection> crowd(const std::vector<std::string>& heads) const {
        return crowdOf(heads.size(), [&](std::size_t i) -> const std::string& { return heads[i]; });
    }
    /// The client of a new secure link that `deviceId` used.
    ServiceClient usedLink(const std::string& deviceId) const {
        ServiceClient device = linkedClient(client->bitUrl());
        device.setDeviceId(deviceId);
        EXPECT_TRUE(device.call("fetchTenantConfig")) << deviceId;
        return device;
    }
    /// `count` clients that hold heads whose bodies never come, a link's few each under made-up
    /// devices' links of their own, redialling when the service closes their connection.
    RedialCrowd madeUpHolders(std::size_t count) const {
        std::vector<std::string> madeUp;
        for (std::size_t i = 0; i < count / ConnectionTable::kPlacesPerLink; ++i) {
            madeUp.push_back(
                requestHeadOf(usedLink("made-up-" + std::to_string(i)), "Content-Length: 16000\r\n"));
        }
        return RedialCrowd(service->port(), static_cast<int>(count), holding(std::move(madeUp)));
    }
    /// `devices` made-up devices that keep two heads each, whose bodies never come, each client
    /// redialling with its own device's head when the service closes its connection.
    RedialCrowd madeUpPairs(std::size_t devices) const {
        std::vector<std::string> heads;
        for (std::size_t i = 0; i < devices; ++i) {
            heads.push_back(
                requestHeadOf(usedLink("made-up-" + std::to_string(i)), "Content-Length: 16000\r\n"));
        }
        return RedialCrowd(service->port(), static_cast<int>(2 * devices), holding(std::move(heads)));
    }
    /// A request for `endPoint` with `fields` on `link`'s session, from `deviceId`, sealed as the
    /// app seals it: its head (with `lines` besides its framing), and its body after it.
    static std::pair<std::string, std::string> sealed(const ServiceClient& link, const std::string& deviceId,
                                                      const std::string& endPoint, Json fields,
                                                      const std::string& lines = "") {
        fields[endPoint == "fetchTransactions" ? "parentEntityId" : "entityId"] =
            link.settings().nuvCDParams.value("entityId", Json(""));
        const Json envelope{{"request", std::move(fields)}, {"endPoint", endPoint}, {"deviceId", deviceId}};
        std::string body = Json{{"encryptedReq", *link.seal(envelope.dump())}}.dump();
        return {requestHeadOf(link, lines + "Content-Length: " + std::to_string(body.size()) + "\r\n"),
                std::move(body)};
    }
    /// What each client of a crowd does: sends `heads[client % size]` and holds the connection
    /// until the service closes it.
    static RedialCrowd::Use holding(std::vector<std::string> heads) {
        return [heads = std::move(heads)](int client, int fd, const std::atomic<bool>& stop) {
            sendAndHold(fd, heads[static_cast<std::size_t>(client) % heads.size()], nullptr, stop);
        };
    }

    /// `count` connections sent `head` (which asks for a 100 Continue), `pause` apart, each once the
    /// service has judged the one before (answered its 100 Continue) or closed it. Sent at the
    /// crowd's own pace, a service the machine holds back would take them in as one burst, heads
    /// still being judged or within their body's grace, which outlast a connection that sent nothing.
    std::vector<RawConnection> judgedCrowd(const std::string& head, int count,
                                           std::chrono::milliseconds pause) const {
        std::vector<RawConnection> connections;
        for (int i = 0; i < count; ++i) {
            connections.emplace_back(service->port());
            EXPECT_TRUE(connections.back().connected()) << i;
            connections.back().send(head);
            const auto due = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!connections.back().readable() && std::chrono::steady_clock::now() < due) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            std::this_thread::sleep_for(pause);
        }
        return connections;
    }

private:
    /// `count` connections, the i-th sent `head(i)`; the memory tests' heads are large.
    std::vector<RawConnection> crowdOf(std::size_t count,
                                       const std::function<const std::string&(std::size_t)>& head,
                                       std::chrono::milliseconds pause = {}) const {
        std::vector<RawConnection> connections;
        for (std::size_t i = 0; i < count; ++i) {
            connections.emplace_back(service->port());
            EXPECT_TRUE(connections.back().connected()) << i;
            connections.back().send(head(i));
            std::this_thread::sleep_for(pause);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the service took them all
        return connections;
    }
};

enum class Tokenless {
    SecureLinkWithoutItsBody,
    UnusedLinkWithoutItsBody,
    RefusedTokenLingering,
    RefusedTenantLingering,
    HeadThatNeverEnds,
};

class TokenlessKindTest : public TokenlessCrowdTest, public ::testing::WithParamInterface<Tokenless> {
protected:
    std::string head() const {
        const std::string framing = "Content-Length: 64\r\n";
        switch (GetParam()) {
        case Tokenless::SecureLinkWithoutItsBody:
            return bitUrlHead(framing);
        case Tokenless::UnusedLinkWithoutItsBody:
            // The token of a link anyone who knows the tenant may ask for, before a device used it.
            return requestHeadOf(linkedClient(client->bitUrl()), framing);
        case Tokenless::RefusedTokenLingering:
            return requestHeadOf(*client, framing, "wrong");
        case Tokenless::RefusedTenantLingering:
            return bitUrlHead(framing, "");
        case Tokenless::HeadThatNeverEnds:
            return "POST " + client->escapedTarget() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        }
        return {};
    }
};

TEST_P(TokenlessKindTest, AnOrdinaryRequestIsAnsweredWhileTheyFillEveryPlace) {
    const auto connections = crowd(head());
    EXPECT_TRUE(client->call("fetchTenantConfig"));
    EXPECT_TRUE(client->call("fetchQna")) << "and the next";
}

constexpr const char* kTokenlessNames[] = {"SecureLinkWithoutItsBody", "UnusedLinkWithoutItsBody",
                                           "RefusedTokenLingering", "RefusedTenantLingering",
                                           "HeadThatNeverEnds"};

INSTANTIATE_TEST_SUITE_P(Kinds, TokenlessKindTest,
                         ::testing::Values(Tokenless::SecureLinkWithoutItsBody,
                                           Tokenless::UnusedLinkWithoutItsBody,
                                           Tokenless::RefusedTokenLingering,
                                           Tokenless::RefusedTenantLingering, Tokenless::HeadThatNeverEnds),
                         [](const auto& info) { return kTokenlessNames[static_cast<int>(info.param)]; });

TEST_F(TokenlessCrowdTest, TheOldestGiveWayFirst) {
    // A connection's age counts from when its head was judged, on the service's workers: heads
    // sent a moment apart are judged in the order they came, however busy the processors.
    auto connections = crowd(bitUrlHead("Content-Length: 64\r\n"), kCrowd, std::chrono::milliseconds(3));
    ASSERT_TRUE(client->call("fetchTenantConfig"));
    // Closed by the service, they can be read (to their end); the rest wait for their bodies.
    std::size_t closed = 0;
    while (closed < connections.size() && connections[closed].readable()) {
        ++closed;
    }
    EXPECT_GT(closed, 0u);
    for (std::size_t i = closed; i < connections.size(); ++i) {
        EXPECT_FALSE(connections[i].readable())
            << i << " is open while " << closed - 1 << " older was closed";
    }
}

// A cardholder's connection made while heads without a token fill every place, whose head comes only
// once as many more have come, each judged before the next: each of them gives way before it, however old
// it has grown.
TEST_F(TokenlessCrowdTest, AConnectionWhoseHeadIsOnItsWayOutlastsHeadsWithoutAToken) {
    const ServiceClient cardholder = usedLink("device-cardholder");
    const std::string tokenless = bitUrlHead("Content-Length: 64\r\nExpect: 100-continue\r\n");
    const auto before = judgedCrowd(tokenless, kCrowd, {});
    RawConnection slow(service->port());
    ASSERT_TRUE(slow.connected());
    const auto after = judgedCrowd(tokenless, kCrowd, std::chrono::milliseconds(3));

    const auto [head, body] = sealed(cardholder, "device-cardholder", "fetchTenantConfig",
                                     {{"requestId", ServiceClient::requestId()}}, "Connection: close\r\n");
    EXPECT_FALSE(slow.readable()) << "closed before its head came";
    slow.send(head + body);
    EXPECT_EQ(RawConnection::statusOf(slow.readAll(std::chrono::seconds(5))), 200);
}

TEST_F(TokenlessCrowdTest, ARequestWithATokenKeepsItsPlace) {
    const std::string body(64, 'A');
    // A link keeps a few places: a hundred requests come from the links of as many devices.
    std::vector<std::string> heads;
    for (int i = 0; i < 25; ++i) {
        const std::string head = requestHeadOf(usedLink("device-" + std::to_string(i)),
                                               "Connection: close\r\nContent-Length: 64\r\n");
        heads.insert(heads.end(), ConnectionTable::kPlacesPerLink, head);
    }
    auto tokened = crowd(heads);
    const auto tokenless = crowd(bitUrlHead("Content-Length: 64\r\n"));
    ASSERT_TRUE(client->call("fetchTenantConfig"));
    // Each request with the token was waiting for its body all along: it comes, and is read.
    for (auto& connection : tokened) {
        EXPECT_FALSE(connection.readable());
        connection.send(body);
        const std::string reply = connection.readAll(std::chrono::seconds(5));
        EXPECT_EQ(RawConnection::statusOf(reply), 400) << reply.substr(0, 300);
        EXPECT_NE(reply.find("The request could not be read"), std::string::npos);
    }
}

TEST_F(TokenlessCrowdTest, ANewConnectionIsRefusedOnlyWhenEveryPlaceIsKept) {
    // Requests read whole keep their places while they are served: these are served slowly.
    service->setFault("bitUrl", Fault::delayed(std::chrono::seconds(5)));
    const std::string body = R"({"endPoint":true})";
    auto served = crowd(bitUrlHead("Content-Length: " + std::to_string(body.size()) + "\r\n") + body);
    RawConnection late(service->port());
    late.send(requestHead("Content-Length: 0\r\n"));
    EXPECT_EQ(late.readAll(std::chrono::seconds(2)), "") << "unanswered while every place is kept";
    int waiting = 0;
    for (auto& connection : served) {
        waiting += !connection.readable();
    }
    EXPECT_GT(waiting, kCrowd / 2) << "those that found a place keep it";
}

// With the app's key anyone may make up a device and use a link of its own. However many requests
// carry its token, the link keeps only a few places, and the device only a few over all its links:
// the rest give way as requests without a token do, the oldest first.
class OneDeviceCrowdTest : public TokenlessCrowdTest, public ::testing::WithParamInterface<int> {};

TEST_P(OneDeviceCrowdTest, KeepsOnlyAFewPlacesAndOrdinaryRequestsAreAnswered) {
    const int links = GetParam();
    std::vector<std::string> linkHeads;
    for (int i = 0; i < links; ++i) {
        linkHeads.push_back(requestHeadOf(usedLink("made-up"), "Content-Length: 16000\r\n"));
    }
    std::vector<std::string> heads;
    for (int i = 0; i < kCrowd; ++i) {
        heads.push_back(linkHeads[static_cast<std::size_t>(i % links)]);
    }
    auto connections = crowd(heads);
    std::this_thread::sleep_for(std::chrono::seconds(1)); // every head judged
    EXPECT_TRUE(client->call("fetchTenantConfig")) << "the host's session";
    EXPECT_TRUE(client->call("fetchQna")) << "and the next";

    // A crowd without a token pushes out every connection that may give way: those that keep
    // their places stay (the service takes the crowd in its own time).
    const std::size_t kept = std::min<std::size_t>(
        ConnectionTable::kPlacesPerLink * static_cast<std::size_t>(links), ConnectionTable::kPlacesPerDevice);
    const auto tokenless = crowd(bitUrlHead("Content-Length: 64\r\n"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::size_t waiting = connections.size();
    while (waiting > kept && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        waiting = 0;
        for (auto& connection : connections) {
            waiting += !connection.readable();
        }
    }
    EXPECT_EQ(waiting, kept);
}

INSTANTIATE_TEST_SUITE_P(Links, OneDeviceCrowdTest, ::testing::Values(1, 4),
                         [](const auto& info) { return info.param == 1 ? "OneLink" : "FourLinks"; });

// Made-up devices hold the whole of the tokens' share with heads whose bodies never come, while a
// crowd without a token redials as fast as the service closes its connections. A cardholder's
// request and the host's, past the share, compete as connections that arrived when their heads
// were judged, and once read whole they are served and answered. What the service promises is
// that: a request it read is answered. One whose head had not come before the connections after it
// filled the last quarter (a head held back by busy processors) is closed unread, which the app
// tells as not answered, and nothing was done.
TEST_F(TokenlessCrowdTest, ACardholdersAndTheHostsRequestsAreAnsweredUnderBothCrowds) {
    // Three quarters of the 192 places a service under 256 open files has: a link's few each.
    constexpr std::size_t kShare = 144;
    const ServiceClient cardholder = usedLink("device-cardholder");
    const RedialCrowd holders = madeUpHolders(kShare);
    std::this_thread::sleep_for(std::chrono::seconds(1)); // every head judged
    const RedialCrowd tokenless(service->port(), 2 * kCrowd, holding({bitUrlHead("Content-Length: 64\r\n")}));
    std::this_thread::sleep_for(std::chrono::seconds(1)); // the crowd turns the last quarter over

    constexpr int kRequests = 12;
    std::vector<std::string> unanswered;
    int cardholders = 0;
    int hosts = 0;
    for (int i = 0; i < kRequests; ++i) {
        using Sender = std::pair<const ServiceClient*, int*>;
        for (auto [sender, answered] : {Sender{&cardholder, &cardholders}, Sender{&*client, &hosts}}) {
            const std::string id = ServiceClient::requestId();
            if (sender->call("fetchTenantConfig", {{"requestId", id}})) {
                ++*answered;
            } else {
                unanswered.push_back(id);
            }
        }
    }
    for (const auto& entry : service->requestLog().entries("fetchTenantConfig")) {
        const bool dropped = entry.request.is_object() &&
                             std::ranges::count(unanswered, entry.request.value("requestId", "")) > 0;
        EXPECT_FALSE(dropped) << "read and left unanswered: " << entry.request.dump();
    }
    EXPECT_GE(cardholders, kRequests / 2) << "the cardholder's link";
    EXPECT_GE(hosts, kRequests / 2) << "the host's session";
}

// Connections that send nothing, coming faster than the 32 places of a service under 64 open
// files could turn over if each waited its time for a head: the service takes them in as they come,
// and the app's request for a secure link, which carries no token, and the host's request are
// answered at once, neither waiting behind the flood nor pushed out by it.
class SilentFloodTest : public TokenlessCrowdTest {
protected:
    void SetUp() override {
        const OpenFileLimit small(64);
        start();
    }
};

TEST_F(SilentFloodTest, TheAppsRequestWithoutATokenAndTheHostsAreAnsweredWithinASecond) {
    // Three times the 320 a second the table would take if each new connection kept its place for
    // 0.1 s, and a sixth of what the service takes in under the sanitizers on two cores.
    ConnectionFlood flood(service->port(), 1000);
    std::this_thread::sleep_for(std::chrono::seconds(1)); // every place taken, again and again
    for (int i = 0; i < 5; ++i) {
        auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(client->bitUrl().status, 200) << "the app's request for a secure link, " << i;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << i;
        started = std::chrono::steady_clock::now();
        EXPECT_TRUE(client->call("fetchTenantConfig")) << "the host's request, " << i;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << i;
    }
    const auto outcome = flood.stop();
    EXPECT_GT(outcome.made, 900 * outcome.seconds) << "a flood, as meant";
    EXPECT_GT(outcome.closed, outcome.made / 2) << "the service took the flood in as it came";
}

// The cardholder's request whose body comes 3 s after its head, while made-up devices want twice
// the tokens' share for heads whose bodies never come, and redial as soon as one is closed: the keepers
// holding the most places give theirs up first, so the cardholder's one is kept until its body comes.
TEST_F(TokenlessCrowdTest, ACardholdersBodyThatTrailsItsHeadIsAwaitedUnderMadeUpDevices) {
    // Twice the 144 places of the tokens' share under 256 open files: a link's few each.
    constexpr std::size_t kHeads = 288;
    const ServiceClient cardholder = usedLink("device-cardholder");
    const RedialCrowd holders = madeUpHolders(kHeads);
    std::this_thread::sleep_for(std::chrono::seconds(1)); // every head judged

    const auto [head, body] = sealed(cardholder, "device-cardholder", "fetchTenantConfig",
                                     {{"requestId", ServiceClient::requestId()}}, "Connection: close\r\n");
    RawConnection trailing(service->port());
    trailing.send(head);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    trailing.send(body);
    EXPECT_EQ(RawConnection::statusOf(trailing.readAll(std::chrono::seconds(5))), 200);
}

// Made-up devices keep the whole of the tokens' share, two places each, while the cardholder has two
// requests in flight: the first takes a place of theirs, the second finds none while its body comes
// (no device keeps two more than the cardholder would). Read whole, it takes the place of a body
// that has not come, and once carried out it keeps that place: a crowd of new connections coming
// while its handler runs pushes out others, and its reply is written.
TEST_F(TokenlessCrowdTest, ACardholdersSecondRequestInFlightIsAnsweredOnceCarriedOut) {
    const ServiceClient cardholder = usedLink("device-cardholder");
    // Three quarters of the 192 places a service under 256 open files has.
    const RedialCrowd holders = madeUpPairs(72);
    std::this_thread::sleep_for(std::chrono::seconds(1)); // every head judged
    // The second's handler runs long enough for the crowd to come in meanwhile.
    service->setFault("fetchTenantConfig", Fault::delayed(std::chrono::seconds(3)));

    const auto [firstHead, firstBody] =
        sealed(cardholder, "device-cardholder", "fetchQna", {{"requestId", ServiceClient::requestId()}},
               "Connection: close\r\n");
    const std::string secondId = ServiceClient::requestId();
    const auto [secondHead, secondBody] = sealed(cardholder, "device-cardholder", "fetchTenantConfig",
                                                 {{"requestId", secondId}}, "Connection: close\r\n");
    RawConnection first(service->port());
    first.send(firstHead);
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // its head judged: it has a place
    RawConnection second(service->port());
    second.send(secondHead + secondBody);
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // read whole
    first.send(firstBody);
    EXPECT_EQ(RawConnection::statusOf(first.readAll(std::chrono::seconds(5))), 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the second is carried out

    const auto tokenless = crowd(bitUrlHead("Content-Length: 64\r\n"));
    const std::string reply = second.readAll(std::chrono::seconds(10));
    EXPECT_EQ(RawConnection::statusOf(reply), 200) << reply.substr(0, 300);
    const auto carriedOut = service->requestLog().entries("fetchTenantConfig");
    EXPECT_TRUE(std::ranges::any_of(carriedOut, [&](const auto& entry) {
        return entry.request.is_object() && entry.request.value("requestId", "") == secondId;
    })) << "its handler ran";
}

/// Made-up devices keeping two heads each, the cardholder's requests in flight at once, and how
/// long after their heads their bodies come.
struct LateBodies {
    std::size_t devices;
    int inFlight;
    std::chrono::seconds bodiesAfter;
};

class LateBodiesTest : public TokenlessCrowdTest, public ::testing::WithParamInterface<LateBodies> {};

// Made-up devices that keep two heads each, whose bodies never come, redialling with their own head
// as soon as one is closed, while the cardholder has requests whose bodies trail their heads: a
// device that keeps a place takes another only from one that keeps more than it would, so no two
// take turns at pushing out the place held longest, while the cardholder, keeping none, takes one,
// and its requests are answered when their bodies come.
TEST_P(LateBodiesTest, ACardholdersLateBodiesAreAwaitedUnderDevicesThatRedialWithTheirOwnHeads) {
    const ServiceClient cardholder = usedLink("device-cardholder");
    const RedialCrowd holders = madeUpPairs(GetParam().devices);
    std::this_thread::sleep_for(std::chrono::seconds(1)); // every head judged

    std::vector<std::pair<RawConnection, std::string>> requests;
    requests.reserve(static_cast<std::size_t>(GetParam().inFlight));
    for (int i = 0; i < GetParam().inFlight; ++i) {
        auto [head, body] = sealed(cardholder, "device-cardholder", "fetchTenantConfig",
                                   {{"requestId", ServiceClient::requestId()}}, "Connection: close\r\n");
        requests.emplace_back(RawConnection(service->port()), std::move(body));
        requests.back().first.send(head);
    }
    std::this_thread::sleep_for(GetParam().bodiesAfter);
    for (auto& [connection, body] : requests) {
        connection.send(body);
    }
    for (auto& [connection, body] : requests) {
        EXPECT_EQ(RawConnection::statusOf(connection.readAll(std::chrono::seconds(5))), 200);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Crowds, LateBodiesTest,
    ::testing::Values(
        // 180 heads: more than the 144 places of the tokens' share under 256 open files, yet fewer
        // than the 192 places, so that every head past the share waits without pushing out another.
        LateBodies{90, 2, std::chrono::seconds(3)},
        // As many devices as the share has places: each keeps one, the cardholder's request takes
        // one of theirs, and the rest of their heads turn the last quarter over. A device whose
        // place was taken takes the place kept longest in turn, and so on round the share, so the
        // cardholder's comes round again after about as many redials as places: its body comes a
        // second after its head, as scripts/cardservice-crowd's late-bodies sends it.
        LateBodies{144, 1, std::chrono::seconds(1)}),
    [](const auto& info) {
        return std::to_string(info.param.devices) + "DevicesAnd" + std::to_string(info.param.inFlight) +
               "InFlight";
    });

// Clients that send requests and never read the replies, on connections whose window takes 2 KB:
// each reply stops where the kernel's buffers end. Under made-up devices' links, long pages of
// transactions; without a token, "bitUrl" after "bitUrl" on each connection. The table is small
// (16 places under 32 open files) and the crowd a few more than it: every place would be held by a
// reply nobody reads for the reply's 30 s, the cardholder's and the host's requests waiting
// behind them. A token's requests keep no more places answering than reading, and a reply that
// makes no progress gives way.
enum class Unread { UnderMadeUpLinks, WithoutAToken };

class UnreadRepliesTest : public TokenlessCrowdTest, public ::testing::WithParamInterface<Unread> {
protected:
    static constexpr int kPlaces = 16;
    static constexpr int kWindow = 2048;

    void SetUp() override {
        const OpenFileLimit small(2 * kPlaces);
        start();
    }

    /// What each client of the crowd sends at once.
    std::vector<std::string> requests(int count) const {
        std::vector<std::string> sent;
        if (GetParam() == Unread::WithoutAToken) {
            // Answered 400 without a link made: a reply as small as one that opens a link, cheaper.
            const std::string body = R"({"endPoint":false})";
            std::string pipelined;
            // Replies well past what the kernel takes for the connection.
            for (int i = 0; i < 250; ++i) {
                pipelined += bitUrlHead("Content-Length: " + std::to_string(body.size()) + "\r\n") + body;
            }
            sent.assign(static_cast<std::size_t>(count), pipelined);
            return sent;
        }
        std::vector<ServiceClient> links;
        for (int i = 0; i < 3; ++i) {
            links.push_back(usedLink("made-up-" + std::to_string(i)));
        }
        const std::string made = ServiceClient::requestId();
        for (int i = 0; i < count; ++i) {
            // Every transaction there is: some 50 KB.
            const auto [head, body] =
                sealed(links[static_cast<std::size_t>(i % 3)], "made-up-" + std::to_string(i % 3),
                       "fetchTransactions",
                       {{"requestId", made.substr(0, made.find('.')) + "." + std::to_string(i)},
                        {"pageNumber", 0},
                        {"pageSize", 1000},
                        {"corporate", "ZEMORAK"}});
            sent.push_back(head + body);
        }
        return sent;
    }
};

TEST_P(UnreadRepliesTest, ACardholdersAndTheHostsRequestsAreAnswered) {
    const ServiceClient cardholder = usedLink("device-cardholder");
    std::vector<RawConnection> crowd;
    for (const auto& request : requests(kPlaces + 4)) {
        crowd.emplace_back(service->port(), kWindow);
        crowd.back().send(request);
    }
    std::this_thread::sleep_for(std::chrono::seconds(2)); // the replies stopped
    EXPECT_TRUE(cardholder.call("fetchTenantConfig")) << "the cardholder's link";
    EXPECT_TRUE(client->call("fetchTenantConfig")) << "the host's session";
}

INSTANTIATE_TEST_SUITE_P(Crowds, UnreadRepliesTest,
                         ::testing::Values(Unread::UnderMadeUpLinks, Unread::WithoutAToken),
                         [](const auto& info) {
                             return info.param == Unread::UnderMadeUpLinks ? "UnderMadeUpLinks"
                                                                           : "WithoutAToken";
                         });

// Memory: a few hundred connections that hold as much as a request without a token may have the
// service hold. The limit of the whole process's heap is what 64 MiB is to a table of 1,024.
enum class Holding { DeclaredBody, ChunkedBody, HeadOfShortLines };

class TokenlessMemoryTest : public TokenlessCrowdTest, public ::testing::WithParamInterface<Holding> {};

TEST_P(TokenlessMemoryTest, WhatTheCrowdHoldsIsBoundedAndGoesWithIt) {
    constexpr std::size_t kSent = 256 * 1024;
    std::string request;
    switch (GetParam()) {
    case Holding::DeclaredBody:
        request = bitUrlHead("Content-Length: 1000000\r\n") + std::string(kSent, 'A');
        break;
    case Holding::ChunkedBody:
        request = bitUrlHead("Transfer-Encoding: chunked\r\n");
        for (std::size_t sent = 0; sent < kSent; sent += 1024) {
            request += "400\r\n" + std::string(1024, 'A') + "\r\n";
        }
        break;
    case Holding::HeadOfShortLines: {
        // A whole head within the head's limit, refused for its tenant: the crowd lingers.
        std::string lines;
        while (lines.size() + 16 < HttpLimits().head - 200) {
            lines += "X-a: b\r\n";
        }
        request = bitUrlHead(lines, "");
        break;
    }
    }
    const std::size_t before = heapBytesInUse();
    {
        const HeapPeakWatch watch;
        auto connections = crowd(request);
        const std::size_t held = watch.peak() - before;
        RecordProperty("peakKiB", std::to_string(held / 1024));
        EXPECT_LT(held, std::size_t{12} << 20) << held / 1024 << " KiB";
        EXPECT_TRUE(client->call("fetchTenantConfig"));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the service saw them close
    // What is left is the log's account of their refusals.
    const std::size_t left = heapBytesInUse() - std::min(before, heapBytesInUse());
    EXPECT_LT(left, RequestLog::kByteCapacity + (std::size_t{1} << 20)) << left / 1024 << " KiB";
}

constexpr const char* kHoldingNames[] = {"DeclaredBody", "ChunkedBody", "HeadOfShortLines"};

INSTANTIATE_TEST_SUITE_P(Kinds, TokenlessMemoryTest,
                         ::testing::Values(Holding::DeclaredBody, Holding::ChunkedBody,
                                           Holding::HeadOfShortLines),
                         [](const auto& info) { return kHoldingNames[static_cast<int>(info.param)]; });

} // namespace
} // namespace cardservice::testing
