#pragma once

#include "Quelvarin/card/NuvCDViewController.h"
#include "Quelvarin/service/CopiedKeyMaterial.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// The card screen's state that no view shows, for tests.
class NuvCDViewControllerTestApi {
public:
    explicit NuvCDViewControllerTestApi(const NuvCDViewController& screen)
        : screen_(screen) {}

    /// `nuvViewPageSeconds` at creation, 60 when unset.
    int timerSeconds() const { return screen_.timerSeconds_; }
    /// `configurationSettings` at creation.
    const std::optional<std::vector<std::string>>& configurationArray() const {
        return screen_.configurationArray_;
    }
    /// `brandLogoImage` at creation.
    const std::shared_ptr<ui::Image>& brandLogoImage() const { return screen_.brandLogoImage_; }
    /// The key material copied at creation; the service key and URL are replaced by a "bitUrl" reply.
    servicetest::CopiedKeyMaterial keyMaterial() const {
        return servicetest::CopiedKeyMaterial::of(screen_.requester_);
    }
    /// Whether a "validateDevice" reply said the device is bound.
    bool hasDeviceBinded() const { return screen_.hasDeviceBinded_; }
    /// The recent transactions shown (at most four).
    const std::vector<NuvCDResult>& transactionsList() const { return screen_.transactionsList_; }

private:
    const NuvCDViewController& screen_;
};

} // namespace quelvarin
