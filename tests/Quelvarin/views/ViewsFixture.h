#pragma once

#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/environment/HostBundle.h"
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controllers/ViewController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace viewstest {

/// A host screen in a navigation controller, in a shown key window, with an English language folder:
/// where the shared views are placed, presented and pushed.
class ViewsTest : public ::testing::Test {
protected:
    explicit ViewsTest(const std::map<std::string, std::string>& tables = {{"en", ""}}) {
        entrytest::installHostBundle(env.dataFolder() / "Host", "com.example.host", tables);
        window = env.makeKeyWindow();
        host = foundation::make<ui::ViewController>();
        navigation = ui::NavigationController::create(host);
        window->setRootViewController(navigation);
        env.layout();
    }

    /// Puts `view` on the host screen at `frame` and lays the window out.
    void show(const std::shared_ptr<ui::View>& view, const ui::Rect& frame) {
        view->setFrame(frame);
        host->view()->addSubview(view);
        env.layout();
    }

    /// The host's theme colour setting.
    static std::optional<std::string>& themeColorHexString() {
        return quelvarin::NuvCD::shared()->themeColorHexString();
    }

    ui::testing::TestEnvironment env;
    ui::testing::EventGenerator events;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> host;
    std::shared_ptr<ui::NavigationController> navigation;
};

} // namespace viewstest
