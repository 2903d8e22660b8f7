// Crowds that show no token: heads whose body never comes, refused heads that linger, heads that
// never end. However many, they never take a place a cardholder needs, the oldest give way first,
// and what they hold together is bounded. The service starts under an open-file limit of 256, as a
// small system would run it, so that a few hundred connections fill its table. Loopback only.

#include "OpenFiles.h"
#include "ProcessMemory.h"
#include "RawConnection.h"
#include "ServiceFixture.h"
#include "cardservice/RequestLog.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace cardservice::testing {
namespace {

/// More connections than a table started under 256 open files has places.
constexpr int kCrowd = 256;

class TokenlessCrowdTest : public ServiceFixture {
protected:
    void SetUp() override {
        std::signal(SIGPIPE, SIG_IGN);
        const OpenFileLimit small(256);
        start();
    }

    /// `count` connections, each sent `head` and then left open.
    std::vector<RawConnection> crowd(const std::string& head, int count = kCrowd) const {
        std::vector<RawConnection> connections;
        for (int i = 0; i < count; ++i) {
            connections.emplace_back(service->port());
            EXPECT_TRUE(connections.back().connected()) << i;
            connections.back().send(head);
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
    auto connections = crowd(bitUrlHead("Content-Length: 64\r\n"));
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

TEST_F(TokenlessCrowdTest, ARequestWithATokenKeepsItsPlace) {
    const std::string body(64, 'A');
    auto tokened = crowd(requestHead("Connection: close\r\nContent-Length: 64\r\n"), 100);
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
    auto tokened = crowd(requestHead("Content-Length: 64\r\n"));
    // Until its head is judged, a connection may still give way: every judgement is in by now.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    RawConnection late(service->port());
    late.send(requestHead("Content-Length: 0\r\n"));
    EXPECT_EQ(late.readAll(std::chrono::seconds(2)), "") << "closed unanswered";
    int waiting = 0;
    for (auto& connection : tokened) {
        waiting += !connection.readable();
    }
    EXPECT_GT(waiting, kCrowd / 2) << "those that found a place keep it";
}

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
