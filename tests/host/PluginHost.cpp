// The card screen of a host built as a shared library (a plugin): linked with the installed
// archives, it shows the card screen as README's host code does when the application calls it, and
// must find every nib and scene the sources declare (below `installedBelow` when it is given).

#include "HostChecks.h"
#include "HostWindow.h"

extern "C" int showCardAndCheck(const char* installedBelow) {
    HostWindow app;
    showCard(app.host, unreachableSession());
    if (!app.waitForPresented()) {
        return 1;
    }
    return hostchecks::checkResources(
        installedBelow != nullptr ? std::optional<std::filesystem::path>(installedBelow) : std::nullopt);
}
