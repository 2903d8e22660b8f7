#pragma once

#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/environment/HostBundle.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controllers/ViewController.h"
#include "ui/resources/Storyboard.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace entrytest {

/// A host application as an issuer's app embeds the framework: its main bundle with an English
/// folder, a key window whose root controller is the one it presents from, and the closing reasons
/// its `onSDKClose` received.
struct HostApp {
    /// How long a test waits for animated presentations and dismissals to end.
    static constexpr double settle = 1.0;

    explicit HostApp(ui::testing::TestEnvironment& env,
                     const std::map<std::string, std::string>& tables = {{"en", ""}}) {
        installHostBundle(env.dataFolder() / "Host", "com.example.host", tables);
        window = env.makeKeyWindow();
        host = foundation::make<ui::ViewController>();
        window->setRootViewController(host);
        quelvarin::NuvCD::shared()->onSDKClose() = [this](const std::string& reason) {
            closings.push_back(reason);
        };
    }

    /// The framework's own entry object behind `NuvCD::shared()`.
    static std::shared_ptr<quelvarin::NuvCD> entry() {
        return std::dynamic_pointer_cast<quelvarin::NuvCD>(quelvarin::NuvCD::shared());
    }

    /// Sets the flow and the biometric gate of the shared settings; an empty value stays unset.
    static void configure(std::optional<quelvarin::NuvFlowType> flow, std::optional<bool> gate = false) {
        if (flow) {
            quelvarin::NuvCD::shared()->flowType() = flow;
        }
        if (gate) {
            quelvarin::NuvCD::shared()->nuvEnableBioMetric() = gate;
        }
    }

    /// Presents the framework from the host, lets it settle and returns what it presented.
    std::shared_ptr<ui::NavigationController> presentAndSettle(ui::testing::TestEnvironment& env) const {
        quelvarin::NuvCD::shared()->present(host);
        env.advance(settle);
        return presentedNavigation();
    }

    /// `configure` then `presentAndSettle`: the usual start of a flow with the gate switched off.
    std::shared_ptr<ui::NavigationController> launch(ui::testing::TestEnvironment& env,
                                                     std::optional<quelvarin::NuvFlowType> flow,
                                                     std::optional<bool> gate = false) const {
        configure(flow, gate);
        return presentAndSettle(env);
    }

    /// The navigation controller the framework presented over the host; null when there is none.
    std::shared_ptr<ui::NavigationController> presentedNavigation() const {
        return std::dynamic_pointer_cast<ui::NavigationController>(host->presentedViewController());
    }

    /// The top screen of `presentedNavigation()` when it is a `Screen`; null otherwise.
    template <class Screen>
    std::shared_ptr<Screen> presentedScreen() const {
        const auto navigation = presentedNavigation();
        return navigation ? std::dynamic_pointer_cast<Screen>(navigation->topViewController()) : nullptr;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> host;
    std::vector<std::string> closings;
};

/// A new `Screen` made from its scene of "NuvCD", outside any flow; null when the scene is missing.
template <class Screen>
std::shared_ptr<Screen> makeScene() {
    const auto storyboard = quelvarin::nuvCDStoryboard();
    return storyboard ? storyboard->instantiateViewController<Screen>(Screen::storyboardIdentifier) : nullptr;
}

} // namespace entrytest
