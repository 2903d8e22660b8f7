// README: begin
#include "CardSession.h"

#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/service/ServiceSettings.h"
#include "foundation/Json.h"
#include "ui/controllers/ViewController.h"

#include <cstdio>

void configureFramework(const CardSession& session) {
    auto& sdk = *quelvarin::NuvCD::shared();
    sdk.nuvTenantName() = "ZEMORAK";
    // The cardholder the request parameters name: here the local card service's own.
    sdk.nuvCDParams() = foundation::Json{{"entityId", "ENT-100245"}, {"kitNo", "KIT-7700123"}};
    sdk.privateKeyString() = session.appPrivateKeyHex;
    sdk.serverPublicString() = session.servicePublicHex;
    sdk.dynamicURLString() = session.serviceUrlWithToken;
    sdk.flowType() = quelvarin::NuvFlowType::card;
    sdk.language() = "en";
    // Unset or true: the device owner confirms first, through the authenticator the host installs
    // (auth::Authenticator::shared()). Without one the host gets the alert "Touch ID not available"
    // instead of the framework.
    sdk.nuvEnableBioMetric() = false;
    // "USER_CLOSED", "SESSION_EXPIRED" or "SOMETHING_WENTWORNG".
    sdk.onSDKClose() = [](const std::string& reason) {
        std::printf("card screen closed: %s\n", reason.c_str());
    };
    quelvarin::ServiceSettings::shared().baseURL = session.serviceHost;
}

void showCard(const std::shared_ptr<ui::ViewController>& from, const CardSession& session) {
    configureFramework(session);
    quelvarin::NuvCD::shared()->present(from);
}
// README: end
