#pragma once

#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/service/CardServiceRequester.h"
#include "Quelvarin/service/ServiceRecorder.h"
#include "Quelvarin/service/ServiceSettings.h"
#include "Quelvarin/service/StringExtension.h"
#include "cardservice/CardService.h"
#include "cardservice/host/EntryObjectSettings.h"
#include "foundation/Console.h"
#include "hud/ProgressOverlay.h"
#include "net/HttpClient.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace endtoend {

using quelvarin::CardServiceRequester;
using SendOutcome = CardServiceRequester::SendOutcome;

/// The framework's request layer against a running local card service, over real HTTP on
/// loopback: the host settings the service printed are what the host configures.
class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // The client's keep-alive connections close first, so the service stops without waiting them out.
    void TearDown() override {
        net::HttpClient::shared().setTransport(nullptr);
        service->stop();
    }

    /// (Re)starts the service and configures the entry object, the request layer and the client's
    /// trust (the service's own certificate, with TLS on) from what it printed.
    void start(const cardservice::CardService::Options& options = {}) {
        service->stop();
        // The client dates its requests by the virtual clock: the service judges them by it.
        auto judged = options;
        if (!judged.clock) {
            judged.clock = foundation::Date::now;
        }
        const auto started = service->start(judged);
        ASSERT_TRUE(started) << service->lastError();
        settings = *started;
        net::CurlTransport::Settings transport;
        transport.trustAnchorPem = settings.certificatePem;
        env.useRealTransport(transport);
        quelvarin::ServiceSettings::shared().baseURL = service->baseUrl();
        cardservice::configureEntryObject(settings);
        requester = CardServiceRequester::fromEntryObject();
    }

    /// Sends one operation and waits for its completion; nothing when it was not sent or no
    /// completion came.
    std::optional<servicetest::TextOutcome> call(std::string_view endPoint, foundation::Json inner,
                                                 quelvarin::CardServiceRequestOptions options = {}) {
        const std::size_t before = recorder.text.size();
        lastOutcome = requester.send(endPoint, std::move(inner), recorder.completion(), options);
        if (lastOutcome != SendOutcome::sent) {
            return std::nullopt;
        }
        if (!env.runUntil([&] { return recorder.text.size() > before; })) {
            return std::nullopt;
        }
        return recorder.text.back();
    }
    /// The shared builder's operations ("entityId" and "requestId").
    std::optional<servicetest::TextOutcome> callShared(std::string_view endPoint) {
        return call(endPoint, foundation::Json{{"entityId", CardServiceRequester::entityId()}});
    }
    /// The host's whole request parameters, as "cardDetails" sends them.
    static foundation::Json hostParameters() { return CardServiceRequester::hostParameters(); }

    /// Waits until the request layer has handled `count` replies (the overlay goes with each).
    bool awaitReplies(int count) {
        return env.runUntil([&] { return hud::ProgressOverlay::shared().dismissCount() >= count; });
    }

    ui::testing::TestEnvironment env;
    std::shared_ptr<cardservice::CardService> service = cardservice::CardService::create();
    cardservice::HostSettings settings;
    CardServiceRequester requester;
    servicetest::Recorder recorder;
    SendOutcome lastOutcome = SendOutcome::sent;
};

} // namespace endtoend
