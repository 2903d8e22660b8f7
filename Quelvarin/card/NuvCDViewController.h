#pragma once

#include "Quelvarin/service/CardServiceRequester.h"
#include "crypto/SecureBytes.h"
#include "ui/controllers/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Image;
class ImageView;
class View;
} // namespace ui

namespace quelvarin {

/// The card details screen, first screen of the card flow: the scene "NuvCDViewController" of the
/// storyboard "NuvCD" in the framework bundle, made only from there. It copies its settings from the
/// entry object when it is created; later changes of the host's settings do not reach it. Its close
/// image ends the framework with "USER_CLOSED".
class NuvCDViewController : public ui::ViewController {
    FOUNDATION_OBJECT(NuvCDViewController)
public:
    /// The scene's identifier in "NuvCD".
    static const char* const storyboardIdentifier;

    /// `nuvViewPageSeconds` at creation, 60 when unset: the start of the auto-close countdown.
    int timerSeconds() const { return timerSeconds_; }
    /// `configurationSettings` at creation.
    const std::optional<std::vector<std::string>>& configurationArray() const { return configurationArray_; }
    /// The bytes of `privateKeyString` at creation; absent when it is unset or holds no hex digit.
    const std::optional<crypto::SecureBytes>& privateKey() const { return requester_.privateKey; }
    /// `serverPublicString` at creation.
    const std::optional<std::string>& publicServerString() const { return requester_.publicServerString; }
    /// `dynamicURLString` at creation.
    const std::optional<std::string>& dynamicURLKey() const { return requester_.dynamicURLKey; }
    /// `brandLogoImage` at creation.
    const std::shared_ptr<ui::Image>& brandLogoImage() const { return brandLogoImage_; }

    /// The close image (an outlet of the scene).
    std::shared_ptr<ui::ImageView> backImageView() const { return backImageView_.lock(); }
    /// The top bar (an outlet of the scene).
    std::shared_ptr<ui::View> navBarView() const { return navBarView_.lock(); }

protected:
    explicit NuvCDViewController(const ui::Coder& coder);
    void viewDidLoad() override;

private:
    /// The key material and service URL copied from the entry object at creation.
    CardServiceRequester requester_ = CardServiceRequester::fromEntryObject();
    /// Builds the scene's view and connects its outlets.
    static void buildSceneView(ui::ViewController& controller);
    static const bool sceneRegistered;

    std::weak_ptr<ui::View> navBarView_;
    std::weak_ptr<ui::ImageView> backImageView_;
    int timerSeconds_ = 60;
    std::optional<std::vector<std::string>> configurationArray_;
    std::shared_ptr<ui::Image> brandLogoImage_;
};

} // namespace quelvarin
