#pragma once

#include "Quelvarin/environment/BiometricIDAuth.h"
#include "Quelvarin/environment/NuvCDProtocol.h"
#include "foundation/Object.h"

#include <cstdint>
#include <memory>

namespace ui::inline quelvarin_platform {
class NavigationController;
class ViewController;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// The framework's own entry object. Every part of the product reads the settings through
/// `NuvCD::shared()`, typed as the protocol, never through an instance it holds itself.
class NuvCD : public foundation::Object, public NuvCDProtocol {
    FOUNDATION_OBJECT(NuvCD)
public:
    /// A new entry object: every setting empty except `configurationSettings`.
    static std::shared_ptr<NuvCD> create();
    /// The shared entry object, created as `NuvCD` on first use; the host may assign its own.
    static std::shared_ptr<NuvCDProtocol>& shared();

    std::optional<NuvFlowType>& flowType() override { return flowType_; }
    std::optional<int>& nuvViewPageSeconds() override { return nuvViewPageSeconds_; }
    std::shared_ptr<ui::Image>& nuvCardBgImage() override { return nuvCardBgImage_; }
    std::optional<bool>& nuvEnableBioMetric() override { return nuvEnableBioMetric_; }
    std::shared_ptr<ui::Image>& nuvCardLogo() override { return nuvCardLogo_; }
    std::optional<std::string>& nuvTenantName() override { return nuvTenantName_; }
    std::optional<std::string>& nuvUserNationalID() override { return nuvUserNationalID_; }
    std::optional<std::string>& nuvUserMobileNo() override { return nuvUserMobileNo_; }
    std::optional<std::string>& nuvUserPhoneCountryCode() override { return nuvUserPhoneCountryCode_; }
    std::optional<foundation::Json>& nuvCDParams() override { return nuvCDParams_; }
    RegistrationResult& onRegistrationResult() override { return onRegistrationResult_; }
    SDKClose& onSDKClose() override { return onSDKClose_; }
    std::optional<std::string>& supportContactNumber() override { return supportContactNumber_; }
    std::optional<std::string>& themeColorHexString() override { return themeColorHexString_; }
    std::optional<std::vector<std::string>>& configurationSettings() override {
        return configurationSettings_;
    }
    std::shared_ptr<ui::Image>& brandLogoImage() override { return brandLogoImage_; }
    std::optional<std::string>& serverPublicString() override { return serverPublicString_; }
    std::optional<std::string>& dynamicURLString() override { return dynamicURLString_; }
    std::optional<crypto::SecretText>& privateKeyString() override { return privateKeyString_; }
    std::optional<std::string>& language() override { return language_; }

    /// Prepares the run at once (the framework's nibs and scenes registered, component colours,
    /// "AppleLang" and the layout direction of views made from now on, the biometric switch: unset
    /// becomes true), then on the next turn of the main queue loads the master configuration, remembers
    /// `from`, dismisses a controller left over from an earlier run and launches: through the biometric gate
    /// when it is switched on, then the first screen of `flowType` presented by `from`. Failures of the gate
    /// show a 2-second alert over `from` and present nothing. A launch still waiting for the gate is
    /// superseded (its prompt goes away). Called from a thread other than the main one, it does
    /// nothing but say so on the console.
    void present(const std::shared_ptr<ui::ViewController>& from) override;
    /// On the next turn of the main queue, cancels a launch still waiting for the device owner (its
    /// prompt goes away, nothing is presented), dismisses the presented navigation controller and
    /// then forgets it and the host controller; nothing else when nothing was presented. Safe from
    /// any thread: called from another one (a network callback), it hands that work to the main
    /// queue, where it runs the same way.
    void dismiss() override;

    /// The biometric wrapper of the start-up gate, made with the object (its reason text is looked
    /// up then, in the language "AppleLang" holds at that moment).
    const std::shared_ptr<BiometricIDAuth>& bioMetricAuth() const { return bioMetricAuth_; }
    /// The navigation controller the framework presented last; kept until the host dismisses.
    std::shared_ptr<ui::ViewController>& presentedViewController() { return presentedViewController_; }
    /// The host controller the framework was last presented from; kept until the host dismisses.
    std::shared_ptr<ui::ViewController>& parentController() { return parentController_; }

protected:
    NuvCD();

private:
    /// The part of `present` that runs on the main queue's next turn.
    void startRun(const std::shared_ptr<ui::ViewController>& from);
    void launchSDK(const std::shared_ptr<ui::ViewController>& from);
    /// Ends the current launch: a gate still asking is withdrawn and its answer ignored.
    void cancelPendingLaunch();
    /// After a gate that passed: presents the first screen over `parentController`.
    void presentAfterGate();
    /// The first screen of `flowType` inside a navigation controller with a hidden bar, full-screen;
    /// null for an unset flow or a missing storyboard or scene. Styles the progress overlay first.
    std::shared_ptr<ui::NavigationController> makeRootNavigationController();
    void configureProgressOverlay();

    std::optional<NuvFlowType> flowType_;
    std::optional<std::string> nuvUserNationalID_;
    std::optional<std::string> nuvUserMobileNo_;
    std::optional<std::string> language_;
    std::optional<int> nuvViewPageSeconds_;
    std::shared_ptr<ui::Image> nuvCardLogo_;
    std::optional<std::string> nuvUserPhoneCountryCode_;
    std::optional<std::string> nuvTenantName_;
    std::optional<foundation::Json> nuvCDParams_;
    std::shared_ptr<ui::Image> nuvCardBgImage_;
    std::optional<bool> nuvEnableBioMetric_;
    std::optional<std::string> supportContactNumber_;
    std::shared_ptr<BiometricIDAuth> bioMetricAuth_;
    std::optional<std::string> themeColorHexString_;
    std::shared_ptr<ui::Image> brandLogoImage_;
    std::optional<std::string> serverPublicString_;
    std::optional<std::string> dynamicURLString_;
    std::optional<crypto::SecretText> privateKeyString_;
    std::optional<std::vector<std::string>> configurationSettings_ =
        std::vector<std::string>{"blockEndPointUrl", "setPinEndPointUrl", "cardDetailsEndPointUrl",
                                 "generateOTPEndPointUrl", "setPreferencesEndPointUrl"};
    std::shared_ptr<ui::ViewController> presentedViewController_;
    std::shared_ptr<ui::ViewController> parentController_;
    /// Numbers the launches, so that a gate's late answer can tell it was cancelled.
    std::uint64_t launch_ = 0;
    RegistrationResult onRegistrationResult_;
    SDKClose onSDKClose_;
};

} // namespace quelvarin
