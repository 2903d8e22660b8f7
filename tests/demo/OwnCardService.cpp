#include "demo/OwnCardService.h"

namespace demo::testing {

OwnCardService::OwnCardService(cardservice::IssuerState state,
                               const cardservice::CardService::Options& options)
    : service_(cardservice::CardService::create(std::move(state))) {
    if (const auto settings = service_->start(options); settings && settings->privateKeyString) {
        settings_ = *settings;
        started_ = true;
    }
}

OwnCardService::~OwnCardService() {
    service_->stop();
}

std::string OwnCardService::token() const {
    return settings_.dynamicURLString.substr(settings_.dynamicURLString.find('|') + 1);
}

std::vector<std::string> OwnCardService::argumentsWithoutKey() const {
    return {"--service-url",
            settings_.dynamicURLString,
            "--server-public-key",
            settings_.serverPublicString,
            "--base-url",
            service_->baseUrl(),
            "--tenant",
            settings_.nuvTenantName,
            "--params",
            settings_.nuvCDParams.dump()};
}

std::vector<std::string> OwnCardService::arguments() const {
    auto list = argumentsWithoutKey();
    list.insert(list.end(), {"--private-key", privateKey()});
    return list;
}

} // namespace demo::testing
