#pragma once

#include "HostBundle.h"
#include "Quelvarin/entry/NuvCD.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controllers/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace entrytest {

/// A host application as an issuer's app embeds the framework: its main bundle with an English
/// folder, a key window whose root controller is the one it presents from, and the closing reasons
/// its `onSDKClose` received.
struct HostApp {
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

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> host;
    std::vector<std::string> closings;
};

} // namespace entrytest
