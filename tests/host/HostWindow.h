#pragma once

// What every host test starts with: a key window whose root is the host's own controller.

#include "CardSession.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "foundation/Object.h"
#include "ui/app/Window.h"
#include "ui/controllers/ViewController.h"

#include <cstdio>
#include <memory>

struct HostWindow {
    std::shared_ptr<ui::Window> window = foundation::make<ui::Window>();
    std::shared_ptr<ui::ViewController> host = foundation::make<ui::ViewController>();

    HostWindow() {
        // The framework's console lines are not the test's output.
        foundation::Console::shared().setOutput(std::tmpfile());
        window->setRootViewController(host);
        window->makeKeyAndVisible();
    }

    /// Runs the main queue until the host presents something; false (and a failure line) when it
    /// presented nothing within 10 seconds.
    bool waitForPresented() const {
        if (dispatch::main().runUntil([this] { return host->presentedViewController() != nullptr; }, 10)) {
            return true;
        }
        std::printf("0 passed, 1 failed: the host presented nothing\n");
        return false;
    }
};

/// A session whose card service is a closed port on loopback: the screens come up, their requests
/// fail fast and nothing leaves the machine. Its keys are the shape a back end sends, not a pair.
inline CardSession unreachableSession() {
    return {"04" + std::string(192, 'a'), "04" + std::string(128, 'b'), "http://127.0.0.1:9/card?sid=1|token",
            "http://127.0.0.1:9"};
}
