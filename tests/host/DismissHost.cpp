// A host that ends the framework from a thread of its own, as from a network callback, while its
// main run loop keeps turning: the framework's screens must go, and nothing may touch the run loop
// from that thread but what hands work to it. Built as the other hosts (host_dismiss_off_main_thread)
// and, framework and all, under ThreadSanitizer (host_dismiss_off_main_thread_tsan).

#include "HostWindow.h"
#include "Quelvarin/entry/NuvCD.h"
#include "dispatch/RunLoop.h"

#include <atomic>
#include <cstdio>
#include <thread>

int main() {
    HostWindow app;
    showCard(app.host, unreachableSession());
    if (!app.waitForPresented()) {
        return 1;
    }
    std::atomic<bool> called = false;
    std::thread network([&called] {
        quelvarin::NuvCD::shared()->dismiss();
        called = true;
    });
    const bool gone = dispatch::main().runUntil(
        [&] { return called && app.host->presentedViewController() == nullptr; }, 10);
    network.join();
    std::printf(gone ? "1 passed, 0 failed\n" : "0 passed, 1 failed: the framework is still presented\n");
    return gone ? 0 : 1;
}
