// The demo host: embeds the framework the way an issuer's app would, against the local card
// service (or any card service that speaks the protocol).

#include "CardFlowWalk.h"
#include "DemoOptions.h"
#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/service/ServiceSettings.h"
#include "cardservice/CardService.h"
#include "cardservice/Scenario.h"
#include "foundation/Bundle.h"
#include "foundation/Console.h"
#include "foundation/UserDefaults.h"
#include "net/CurlTransport.h"
#include "net/HttpClient.h"

#include <cstdio>

namespace {

/// Fills the entry object as the issuer's app does before it starts the framework.
void configureHost(const cardservice::HostSettings& settings, const std::string& language) {
    auto& entry = *quelvarin::NuvCD::shared();
    entry.nuvTenantName() = settings.nuvTenantName;
    entry.nuvCDParams() = settings.nuvCDParams;
    entry.serverPublicString() = settings.serverPublicString;
    entry.dynamicURLString() = settings.dynamicURLString;
    entry.privateKeyString() = settings.privateKeyString;
    entry.language() = language;
    entry.flowType() = quelvarin::NuvFlowType::card;
    entry.supportContactNumber() = "+18005550100";
    entry.themeColorHexString() = "#4C7DFF";
    entry.onSDKClose() = [](const std::string& reason) {
        foundation::print("Host: framework closed: " + reason);
    };
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = demo::parseOptions({argv + 1, argv + argc}, error);
    if (!options || options->help) {
        std::fputs((options ? "" : error + "\n").c_str(), stderr);
        std::fputs(demo::usage().c_str(), options ? stdout : stderr);
        return options ? 0 : 2;
    }

    foundation::Bundle::setMain(foundation::Bundle::atPath(QUELVARIN_DEMO_HOST_BUNDLE));
    foundation::UserDefaults::standard().set(foundation::Json(options->language), "AppleLang");

    std::shared_ptr<cardservice::CardService> service;
    cardservice::HostSettings settings;
    net::CurlTransport::Settings transport;
    if (options->serviceUrl) {
        settings.dynamicURLString = *options->serviceUrl;
        settings.serverPublicString = *options->serverPublicKey;
        settings.privateKeyString = *options->privateKey;
        settings.nuvTenantName = options->tenant.value_or("ZEMORAK");
        const auto params = foundation::parseJson(options->params.value_or("{}"));
        if (!params || !params->is_object()) {
            std::fputs("--params must be a JSON object\n", stderr);
            return 2;
        }
        settings.nuvCDParams = *params;
        quelvarin::ServiceSettings::shared().baseURL = *options->baseUrl;
        transport.trustAnchorFile = options->trustAnchor;
    } else {
        cardservice::IssuerState state;
        std::optional<cardservice::Scenario> scenario;
        if (options->scenario) {
            scenario = cardservice::Scenario::parse(*options->scenario);
            if (!scenario) {
                std::fputs(("unknown scenario: " + *options->scenario + "\n").c_str(), stderr);
                return 2;
            }
        }
        service = cardservice::CardService::create(state);
        if (scenario) {
            service->applyScenario(*options->scenario);
        }
        cardservice::CardService::Options serviceOptions;
        serviceOptions.tls = options->tls;
        const auto started = service->start(serviceOptions);
        if (!started) {
            std::fputs(("the local card service did not start: " + service->lastError() + "\n").c_str(),
                       stderr);
            return 1;
        }
        settings = *started;
        transport.trustAnchorPem = settings.certificatePem;
        quelvarin::ServiceSettings::shared().baseURL = service->baseUrl();
        foundation::print("Local card service at " + service->baseUrl());
    }
    net::HttpClient::shared().setTransport(foundation::make<net::CurlTransport>(transport));

    configureHost(settings, options->language);
    foundation::print("Host: entry object filled (tenant " + settings.nuvTenantName +
                      ", flow card, language " + options->language + ")");

    demo::CardFlowWalk walk(quelvarin::CardServiceRequester::fromEntryObject());
    const bool ok = walk.run();

    net::HttpClient::shared().setTransport(nullptr);
    if (service) {
        service->stop();
    }
    return ok ? 0 : 1;
}
