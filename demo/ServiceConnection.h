#pragma once

#include "CountingTransport.h"
#include "DemoOptions.h"
#include "cardservice/CardService.h"
#include "cardservice/HostSettings.h"

#include <memory>
#include <optional>
#include <string>

namespace demo {

/// The card service the host talks to: the local one, started in this process, or another one
/// named on the command line. Opening it installs the HTTP transport the framework uses; closing
/// removes it and stops the local service.
class ServiceConnection {
public:
    /// Starts or adopts the service (the options were checked); nothing, with `error` saying why,
    /// when the local service does not start.
    static std::unique_ptr<ServiceConnection> open(const DemoOptions& options, std::string& error);
    ~ServiceConnection();
    ServiceConnection(const ServiceConnection&) = delete;
    ServiceConnection& operator=(const ServiceConnection&) = delete;

    /// What the issuer hands its app: keys, service URL, tenant and request parameters.
    const cardservice::HostSettings& settings() const { return settings_; }
    /// The transport in use, which knows whether a request is on the wire.
    const CountingTransport& transport() const { return *transport_; }

private:
    ServiceConnection() = default;
    bool startLocal(const DemoOptions& options, std::string& error);
    void adoptExternal(const DemoOptions& options);

    std::shared_ptr<cardservice::CardService> service_;
    cardservice::HostSettings settings_;
    std::shared_ptr<CountingTransport> transport_;
};

} // namespace demo
