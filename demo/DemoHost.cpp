#include "DemoHost.h"

#include "EntryObjectSetup.h"
#include "HostOutput.h"
#include "Quelvarin/entry/NuvCD.h"
#include "cardservice/HostSettings.h"
#include "foundation/PrintableText.h"
#include "foundation/Text.h"
#include "ui/app/Application.h"
#include "ui/app/Screen.h"
#include "ui/app/Window.h"

namespace demo {

namespace {

/// The number a tel: address dials ("tel://+18005550100", "tel:+18005550100"); nothing for
/// another address or one without a number.
std::optional<std::string> dialledNumber(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos || foundation::lowercased(address.substr(0, colon)) != "tel") {
        return std::nullopt;
    }
    const auto start = address.find_first_not_of('/', colon + 1);
    return start == std::string::npos ? std::nullopt : std::optional(address.substr(start));
}

} // namespace

DemoHost::DemoHost(const DemoOptions& options, const cardservice::HostSettings& settings)
    : flow_(options.flow)
    , window_(foundation::make<ui::Window>(ui::Screen::main().bounds()))
    , home_(IssuerHomeViewController::create())
    , authenticator_(TerminalAuthenticator::create(options.approveAuth)) {
    auth::Authenticator::shared() = authenticator_;
    fillEntryObject(settings, options, [this](const std::string& reason) {
        say("Host: the framework closed with " + foundation::printableText(reason));
        closeReasons_.push_back(reason);
        home_->showStatus("The card framework closed: " + reason);
    });
    home_->onOpen = [this](quelvarin::NuvFlowType flow) { present(flow); };
    window_->setRootViewController(home_);
    window_->makeKeyAndVisible();
}

DemoHost::~DemoHost() {
    quelvarin::NuvCD::shared()->onSDKClose() = nullptr;
    home_->onOpen = nullptr;
    auth::Authenticator::shared() = nullptr;
    ui::Application::shared().removeAllWindows();
}

void DemoHost::present(quelvarin::NuvFlowType flow) {
    flow_ = flow;
    quelvarin::NuvCD::shared()->flowType() = flow;
    say(std::string("Host: presenting the framework (") +
        (flow == quelvarin::NuvFlowType::card ? "card" : "statements") + " flow)");
    quelvarin::NuvCD::shared()->present(home_);
}

void DemoHost::present() {
    present(flow_);
}

void DemoHost::tellOpenedAddresses() {
    const auto& opened = ui::Application::shared().openedURLs();
    for (; openedAddressesTold_ < opened.size(); ++openedAddressesTold_) {
        const std::string& address = opened[openedAddressesTold_];
        const auto number = dialledNumber(address);
        say("Phone: the app asked to open " + foundation::printableText(address) +
            (number ? "; a phone offers to call " + foundation::printableText(*number) : "") + ".");
    }
}

void DemoHost::close() {
    say("Host: dismissing the framework");
    quelvarin::NuvCD::shared()->dismiss();
}

} // namespace demo
