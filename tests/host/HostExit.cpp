// A host that shows the framework and returns from `main` with its window open, the framework's
// screen presented and its animations under way: the process must end with status 0 and nothing
// for the sanitizers to report. The shared objects are freed in order at exit (foundation/Shared.h):
// the windows while the animator and the run loop their views reach still exist.

#include "Quelvarin/entry/NuvCD.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "ui/app/Window.h"
#include "ui/controllers/ViewController.h"
#include "ui/view/View.h"

#include <cstdio>
#include <memory>

int main() {
    // The framework's console lines are not this test's output.
    foundation::Console::shared().setOutput(std::tmpfile());

    // A splash the host fades out and shrinks before its window is up, keeping the window until the
    // second step ends: the animator exists before the application, and at exit an animation that
    // is not the first one holds the window.
    const auto splash = foundation::make<ui::View>(ui::Rect{0, 0, 375, 667});
    const auto keptWindow = std::make_shared<std::shared_ptr<ui::Window>>();
    ui::View::animate(0.3, [&] { splash->setAlpha(0); });
    ui::View::animate(
        0.3,
        [&] {
            splash->setFrame({0, 0, 1, 1});
        },
        [keptWindow](bool) { keptWindow->reset(); });

    const auto window = foundation::make<ui::Window>();
    *keptWindow = window;
    const auto host = foundation::make<ui::ViewController>();
    window->setRootViewController(host);
    window->makeKeyAndVisible();

    auto& sdk = *quelvarin::NuvCD::shared();
    sdk.flowType() = quelvarin::NuvFlowType::card;
    sdk.nuvEnableBioMetric() = false;
    sdk.language() = "en";
    sdk.present(host);
    if (!dispatch::main().runUntil([&] { return host->presentedViewController() != nullptr; }, 10)) {
        std::printf("0 passed, 1 failed: the framework presented nothing\n");
        return 1;
    }
    std::printf("1 passed, 0 failed\n");
    return 0;
}
