#pragma once

#include "cardservice/CardService.h"
#include "cardservice/Protocol.h"
#include "cardservice/ServiceClient.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cardservice::testing {

/// A running card service on loopback and a client holding the host settings it printed.
class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { service->stop(); }

    /// (Re)starts the service; `scenario` is applied before it serves.
    void start(const CardService::Options& options = {}, std::string_view scenario = "") {
        // The clients' HTTP library sends its TLS farewell on connections the service dropped:
        // that write must fail, not end the test, whichever fixture starts the service first.
        std::signal(SIGPIPE, SIG_IGN);
        service->stop();
        if (!scenario.empty()) {
            ASSERT_TRUE(service->applyScenario(scenario)) << scenario;
        }
        const auto settings = service->start(options);
        ASSERT_TRUE(settings) << service->lastError();
        client.emplace(*settings);
    }

    /// Options whose clock runs ahead of the system's by what `pass` added.
    CardService::Options onMovableClock() const {
        CardService::Options options;
        options.clock = [elapsed = elapsed] {
            const std::chrono::duration<double> now = std::chrono::system_clock::now().time_since_epoch();
            return foundation::Date(now.count() + *elapsed);
        };
        return options;
    }
    void pass(std::chrono::seconds time) const { *elapsed += static_cast<double>(time.count()); }
    /// `request` made now on that clock (an older "requestId" would be refused).
    foundation::Json now(foundation::Json request = foundation::Json::object()) const {
        const std::chrono::duration<double, std::milli> made =
            std::chrono::system_clock::now().time_since_epoch() + std::chrono::duration<double>(*elapsed);
        request["requestId"] = std::to_string(made.count());
        return request;
    }

    /// Has the service send a one-time password (for `client`'s session), as "generateOTP" does.
    std::string issueOtp() const {
        EXPECT_TRUE(client->call("generateOTP"));
        const auto outstanding = service->state().outstandingOtps;
        return outstanding.empty() ? std::string() : outstanding.back();
    }

    /// A POST head to the host's session with its credentials, framed by `framing` (a
    /// Content-Length, chunked, or any other headers), up to its blank line.
    std::string requestHead(std::string_view framing) const { return requestHeadOf(*client, framing); }

    /// The same to `sender`'s session, with `token` ("randomtoken") in place of its own if given.
    static std::string requestHeadOf(const ServiceClient& sender, std::string_view framing,
                                     std::optional<std::string> token = std::nullopt) {
        return "POST " + sender.escapedTarget() +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\nTENANT: ZEMORAK\r\nrandomtoken: " +
               token.value_or(sender.token()) + "\r\nContent-Type: application/json\r\n" +
               std::string(framing) + "\r\n";
    }

    /// A "bitUrl" head with `lines` (its framing and any other headers) up to its blank line, for
    /// `tenant` ("TENANT" left out when empty).
    static std::string bitUrlHead(std::string_view lines, std::string_view tenant = "ZEMORAK") {
        return "POST " + std::string(protocol::kBitUrlPath) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
               (tenant.empty() ? "" : "TENANT: " + std::string(tenant) + "\r\n") +
               "Content-Type: application/json\r\n" + std::string(lines) + "\r\n";
    }

    /// A client of the newest session ("bitUrl" opened it).
    ServiceClient linkedClient(const WireReply& bitUrlReply) const {
        ServiceClient linked = *client;
        const auto json = bitUrlReply.json();
        linked.adopt(json->at("result").at("publicKey").get<std::string>(),
                     json->at("result").at("url").get<std::string>());
        return linked;
    }

    ui::testing::TestEnvironment environment;
    std::shared_ptr<CardService> service = CardService::create();
    std::optional<ServiceClient> client;
    std::shared_ptr<std::atomic<double>> elapsed = std::make_shared<std::atomic<double>>(0);
};

} // namespace cardservice::testing
