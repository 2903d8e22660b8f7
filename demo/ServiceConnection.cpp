/*
 * Opens the card service the host talks to and routes the framework's shared HTTP client to it.
 * With a service URL in the options it adopts that service and trusts the given anchor file;
 * otherwise it starts a card service in this process and trusts the certificate PEM that the
 * service returns on start. Request parameters from `--params` go into the settings either way.
 * The curl transport is wrapped in a no-reply report and then a counting layer before it is
 * installed. The destructor takes the transport off the shared client before it stops a local
 * service.
 */
#include "ServiceConnection.h"

#include "HostOutput.h"
#include "NoReplyReport.h"
#include "Quelvarin/service/ServiceSettings.h"
#include "ScenarioHelp.h"
#include "foundation/Json.h"
#include "net/CurlTransport.h"
#include "net/HttpClient.h"

namespace demo {

std::unique_ptr<ServiceConnection> ServiceConnection::open(const DemoOptions& options, std::string& error) {
    std::unique_ptr<ServiceConnection> connection(new ServiceConnection);
    net::CurlTransport::Settings transport;
    if (options.serviceUrl) {
        connection->adoptExternal(options);
        transport.trustAnchorFile = options.trustAnchor;
    } else {
        if (!connection->startLocal(options, error)) {
            return nullptr;
        }
        // `settings_` is only filled by `startLocal`, so this read must come after it; the local
        // service's own certificate is trusted from memory rather than from a file.
        transport.trustAnchorPem = connection->settings_.certificatePem;
    }
    // The options were checked: the parameters are a JSON object.
    if (const auto params = options.params ? foundation::parseJson(*options.params) : std::nullopt) {
        // Parsed parameters replace whatever `nuvCDParams` the local service's settings already
        // held; without `--params`, a local service keeps its own.
        connection->settings_.nuvCDParams = *params;
    } else if (options.serviceUrl) {
        // Only the local service's card is known here; another service's cards are its issuer's.
        say("Host: no --params, so the requests name no card (no entityId, no kitNo) and the card service "
            "cannot tell which is meant (\"The card is not known\"); name it with --params "
            "'{\"entityId\":\"...\",\"kitNo\":\"...\"}' (a card service's settings line holds them as "
            "nuvCDParams)");
    }
    // The counting layer is outermost, so every request passes through it; the same pointer is
    // kept so that `transport()` can report requests in flight and their time limits.
    connection->transport_ =
        CountingTransport::create(NoReplyReport::create(foundation::make<net::CurlTransport>(transport)));
    net::HttpClient::shared().setTransport(connection->transport_);
    return connection;
}

ServiceConnection::~ServiceConnection() {
    // The shared client is cleared first, so it is not left holding this connection's transport
    // after the connection is gone.
    net::HttpClient::shared().setTransport(nullptr);
    if (service_) {
        service_->stop();
    }
}

bool ServiceConnection::startLocal(const DemoOptions& options, std::string& error) {
    service_ = cardservice::CardService::create();
    if (options.scenario) {
        service_->applyScenario(*options.scenario);
    }
    if (options.otp) {
        service_->updateState([&](cardservice::IssuerState& state) { state.fixedOtp = options.otp; });
    }
    cardservice::CardService::Options serviceOptions;
    serviceOptions.tls = options.tls;
    if (options.tenant) {
        serviceOptions.tenantName = *options.tenant;
    }
    const auto started = service_->start(serviceOptions);
    if (!started) {
        error = "the local card service did not start: " + service_->lastError();
        return false;
    }
    // The started service's settings supply the keys, URL and certificate that the host and the
    // transport use.
    settings_ = *started;
    quelvarin::ServiceSettings::shared().baseURL = service_->baseUrl();
    say("Local card service at " + service_->baseUrl());
    if (const auto note = options.scenario ? scenarioNote(*options.scenario) : std::nullopt) {
        say(*note);
    }
    return true;
}

void ServiceConnection::adoptExternal(const DemoOptions& options) {
    // This relies on the checked options: when a service URL is given, the server public key,
    // private key and base URL are present too, and each is dereferenced without a test.
    settings_.dynamicURLString = *options.serviceUrl;
    settings_.serverPublicString = *options.serverPublicKey;
    settings_.privateKeyString = *options.privateKey;
    // Without `--tenant`, a fixed default tenant name is used.
    settings_.nuvTenantName = options.tenant.value_or("ZEMORAK");
    quelvarin::ServiceSettings::shared().baseURL = *options.baseUrl;
}

} // namespace demo
