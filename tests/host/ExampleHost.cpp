// README's host code run as a host: `showCard` presents the card screen in a navigation controller;
// the same settings with `nuvEnableBioMetric` left unset, in a host that installs no authenticator,
// show the alert "Touch ID not available" over the host instead, and the framework presents nothing.
// Run as `host_example framework` or `host_example unset-biometric`.

#include "HostWindow.h"
#include "Quelvarin/entry/NuvCD.h"
#include "ui/controllers/AlertController.h"
#include "ui/controllers/NavigationController.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

std::shared_ptr<quelvarin::NuvCD> entry() {
    return std::dynamic_pointer_cast<quelvarin::NuvCD>(quelvarin::NuvCD::shared());
}

int report(bool passed, const char* failure) {
    std::printf(passed ? "1 passed, 0 failed\n" : "0 passed, 1 failed: %s\n", failure);
    return passed ? 0 : 1;
}

int showsFramework() {
    HostWindow app;
    showCard(app.host, unreachableSession());
    if (!app.waitForPresented()) {
        return 1;
    }
    const auto navigation =
        std::dynamic_pointer_cast<ui::NavigationController>(app.host->presentedViewController());
    return report(navigation && navigation == entry()->presentedViewController(),
                  "the host shows something other than the framework");
}

int showsAlertWithoutBiometricSetting() {
    HostWindow app;
    configureFramework(unreachableSession());
    auto& sdk = *quelvarin::NuvCD::shared();
    sdk.nuvEnableBioMetric().reset();
    sdk.present(app.host);
    if (!app.waitForPresented()) {
        return 1;
    }
    const auto alert = std::dynamic_pointer_cast<ui::AlertController>(app.host->presentedViewController());
    const bool alerted = alert && alert->title() == std::optional<std::string>("Touch ID not available");
    return report(alerted && !entry()->presentedViewController(),
                  "the host did not get the alert \"Touch ID not available\" instead of the framework");
}

} // namespace

int main(int argc, char** argv) {
    const std::string scenario = argc > 1 ? argv[1] : "";
    if (scenario == "framework") {
        return showsFramework();
    }
    if (scenario == "unset-biometric") {
        return showsAlertWithoutBiometricSetting();
    }
    std::printf("usage: host_example framework|unset-biometric\n");
    return 2;
}
