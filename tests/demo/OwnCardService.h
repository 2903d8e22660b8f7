#pragma once

#include "cardservice/CardService.h"
#include "cardservice/HostSettings.h"
#include "cardservice/IssuerState.h"

#include <memory>
#include <string>
#include <vector>

namespace demo::testing {

/// A card service the test starts itself, so that it knows every secret the demo host is given
/// to talk to it as "another card service".
class OwnCardService {
public:
    explicit OwnCardService(cardservice::IssuerState state,
                            const cardservice::CardService::Options& options = {});
    ~OwnCardService();
    OwnCardService(const OwnCardService&) = delete;
    OwnCardService& operator=(const OwnCardService&) = delete;

    bool started() const { return started_; }
    const cardservice::HostSettings& settings() const { return settings_; }
    std::string baseUrl() const { return service_->baseUrl(); }
    /// The service URL's session token.
    std::string token() const;
    std::string privateKey() const { return std::string(settings_.privateKeyString->view()); }
    /// The demo's options for this service, all but the private key.
    std::vector<std::string> argumentsWithoutKey() const;
    /// The demo's options for this service, the private key given as an argument.
    std::vector<std::string> arguments() const;

private:
    std::shared_ptr<cardservice::CardService> service_;
    cardservice::HostSettings settings_;
    bool started_ = false;
};

} // namespace demo::testing
