// A host that knows the framework by its protocol alone: of the framework's headers it includes
// only "Quelvarin/entry/NuvCDProtocol.h", never names `NuvCD`, and presents through
// `NuvCDProtocol::shared()`. Linked with the plain archives, the shared value must still be the
// framework's entry object, made when first read, and the card screen must come up with every
// declared nib and scene. Run as `host_protocol_only [folder]`, as host_resources.

#include "HostChecks.h"
#include "HostWindow.h"
#include "Quelvarin/entry/NuvCDProtocol.h"

#include <cstdio>

int main(int argc, char** argv) {
    HostWindow app;
    const auto& sdk = quelvarin::NuvCDProtocol::shared();
    if (!sdk) {
        std::printf("0 passed, 1 failed: NuvCDProtocol::shared() is null\n");
        return 1;
    }
    const auto session = unreachableSession();
    sdk->privateKeyString() = session.appPrivateKeyHex;
    sdk->serverPublicString() = session.servicePublicHex;
    sdk->dynamicURLString() = session.serviceUrlWithToken;
    sdk->flowType() = quelvarin::NuvFlowType::card;
    sdk->language() = "en";
    sdk->nuvEnableBioMetric() = false;
    sdk->present(app.host);
    if (!app.waitForPresented()) {
        return 1;
    }
    return hostchecks::checkResources(hostchecks::installedBelow(argc, argv));
}
