// A host's view of the framework: linked as a host links it (the `quelvarin` target, the installed
// package, or the plain archives pkg-config names, without any whole-archive flag), it shows the
// card screen as README's host code does and must then find every nib and scene the sources
// declare, naming none of their classes. The framework registers them itself when it starts.
// Run as `host_resources [folder]`: given a folder, the framework's bundles must be found below it
// (an installed host: where it keeps them, never the build's source tree).

#include "HostChecks.h"
#include "HostWindow.h"

int main(int argc, char** argv) {
    HostWindow app;
    showCard(app.host, unreachableSession());
    if (!app.waitForPresented()) {
        return 1;
    }
    return hostchecks::checkResources(hostchecks::installedBelow(argc, argv));
}
