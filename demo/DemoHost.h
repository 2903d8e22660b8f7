#pragma once

#include "DemoOptions.h"
#include "IssuerHomeViewController.h"
#include "TerminalAuthenticator.h"

#include <memory>
#include <string>
#include <vector>

namespace cardservice {
struct HostSettings;
}
namespace ui::inline quelvarin_platform {
class Window;
}

namespace demo {

/// The issuer's app around the framework: its own window and home screen, the entry object
/// filled with the card service's settings, the device owner at the terminal, and what the
/// framework reported when it closed.
class DemoHost {
public:
    DemoHost(const DemoOptions& options, const cardservice::HostSettings& settings);
    ~DemoHost();
    DemoHost(const DemoHost&) = delete;
    DemoHost& operator=(const DemoHost&) = delete;

    /// Presents the framework from the home screen, with `flow` as its first screen.
    void present(quelvarin::NuvFlowType flow);
    /// Presents the framework again with the flow it was given last.
    void present();
    /// Dismisses the framework, as a host may at any time (reports nothing).
    void close();

    ui::Window& window() const { return *window_; }
    TerminalAuthenticator& authenticator() const { return *authenticator_; }
    /// The reasons `onSDKClose` received, in order.
    const std::vector<std::string>& closeReasons() const { return closeReasons_; }
    /// Says what the app asked the phone to open since the last call (a tel: address with the
    /// number a phone offers to call): the demo has no dialler or browser to hand it to.
    void tellOpenedAddresses();

private:
    quelvarin::NuvFlowType flow_;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<IssuerHomeViewController> home_;
    std::shared_ptr<TerminalAuthenticator> authenticator_;
    std::vector<std::string> closeReasons_;
    std::size_t openedAddressesTold_ = 0;
};

} // namespace demo
