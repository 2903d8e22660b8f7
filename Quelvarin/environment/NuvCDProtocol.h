#pragma once

#include "Quelvarin/environment/NuvFlowType.h"
#include "crypto/SecretText.h"
#include "foundation/InstalledPackage.h"
#include "foundation/Json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {
class Image;
class ViewController;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// The host application's door into the framework: the settings it fills before it starts the
/// framework, the two callbacks, and the two operations that start and end it. Each setting is one
/// accessor that reads, writes and updates in place (`NuvCD::shared()->nuvTenantName() = "..."`); none has a
/// side effect and none validates: every reader copes with a missing or malformed value. The host may adopt
/// it with a class of its own and assign that to `NuvCD::shared()`.
class NuvCDProtocol {
public:
    using RegistrationResult = std::function<void(bool, std::optional<std::string>,
                                                  std::optional<std::string>, std::optional<std::string>)>;
    using SDKClose = std::function<void(const std::string& reason)>;

    virtual ~NuvCDProtocol() = default;

    /// The shared entry object; the same value as `NuvCD::shared()`. Made as a `NuvCD` the first time
    /// anything reads it, the host or the framework, and kept until the host assigns its own. Defined
    /// with the entry object (`entry/NuvCD.cpp`), so that every program reading it links `NuvCD`.
    static std::shared_ptr<NuvCDProtocol>& shared();

    /// First screen; unset presents nothing.
    virtual std::optional<NuvFlowType>& flowType() = 0;
    /// Seconds of the card screen's countdown.
    virtual std::optional<int>& nuvViewPageSeconds() = 0;
    /// Background of the card face.
    virtual std::shared_ptr<ui::Image>& nuvCardBgImage() = 0;
    /// Whether the biometric gate runs before the first screen; unset counts as true.
    virtual std::optional<bool>& nuvEnableBioMetric() = 0;
    /// Logo of the card face.
    virtual std::shared_ptr<ui::Image>& nuvCardLogo() = 0;
    /// Sent as the "TENANT" header of every request.
    virtual std::optional<std::string>& nuvTenantName() = 0;
    /// Stored for the host; nothing reads them.
    virtual std::optional<std::string>& nuvUserNationalID() = 0;
    virtual std::optional<std::string>& nuvUserMobileNo() = 0;
    virtual std::optional<std::string>& nuvUserPhoneCountryCode() = 0;
    /// The host's request parameters: a JSON object ("entityId", "kitNo", ...).
    virtual std::optional<foundation::Json>& nuvCDParams() = 0;
    /// Part of the interface; the framework never calls it.
    virtual RegistrationResult& onRegistrationResult() = 0;
    /// Starts the framework over `from`: its first screen, full-screen in a navigation controller of
    /// its own, once the main queue turns (and the biometric gate, when switched on, passes).
    virtual void present(const std::shared_ptr<ui::ViewController>& from) = 0;
    /// Removes what the framework presented, on the next turn of the main queue; reports nothing.
    /// The framework's own (`NuvCD`) takes it from any thread; `present` only from the main one.
    virtual void dismiss() = 0;
    /// Called with "USER_CLOSED", "SESSION_EXPIRED" or "SOMETHING_WENTWORNG" once the framework's
    /// screens have been dismissed.
    virtual SDKClose& onSDKClose() = 0;
    /// The number the support action dials.
    virtual std::optional<std::string>& supportContactNumber() = 0;
    /// Theme colour as hex text; readers use "#4C7DFF" when it is unset.
    virtual std::optional<std::string>& themeColorHexString() = 0;
    /// Keys of the card operations the host allows.
    virtual std::optional<std::vector<std::string>>& configurationSettings() = 0;
    /// Logo of the progress overlay.
    virtual std::shared_ptr<ui::Image>& brandLogoImage() = 0;
    /// The card service's public key, hex of raw X9.63 bytes (04‖X‖Y).
    virtual std::optional<std::string>& serverPublicString() = 0;
    /// The service URL, carrying the request token after a "|".
    virtual std::optional<std::string>& dynamicURLString() = 0;
    /// The application's private key, hex of raw X9.63 bytes (04‖X‖Y‖K); the text wipes itself.
    virtual std::optional<crypto::SecretText>& privateKeyString() = 0;
    /// Language code; start-up writes it to the user default "AppleLang".
    virtual std::optional<std::string>& language() = 0;
};

} // namespace quelvarin
