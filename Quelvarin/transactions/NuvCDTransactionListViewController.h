#pragma once

#include "Quelvarin/entry/NuvFlowType.h"
#include "Quelvarin/service/CardServiceRequester.h"
#include "crypto/SecureBytes.h"
#include "ui/controllers/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class Image;
class ImageView;
class Label;
class View;
} // namespace ui

namespace quelvarin {

/// The transaction list, first screen of the statements flow and pushed by the card screen: the
/// scene "NuvCDTransactionListViewController" of the storyboard "NuvCD" in the framework bundle. It
/// copies its key material from the entry object when it is created.
class NuvCDTransactionListViewController : public ui::ViewController {
    FOUNDATION_OBJECT(NuvCDTransactionListViewController)
public:
    /// The scene's identifier in "NuvCD".
    static const char* const storyboardIdentifier;

    /// `statements` when the screen is the root of the statements flow (start-up sets it); empty
    /// when the card screen pushes it.
    std::optional<NuvFlowType> sdkFlowType;
    /// The title the screen shows.
    std::string navTitle;

    /// `dynamicURLString` at creation.
    const std::optional<std::string>& dynamicURLKey() const { return requester_.dynamicURLKey; }
    /// `serverPublicString` at creation.
    const std::optional<std::string>& publicServerString() const { return requester_.publicServerString; }
    /// The bytes of `privateKeyString` at creation; absent when it is unset or holds no hex digit.
    const std::optional<crypto::SecureBytes>& privateKey() const { return requester_.privateKey; }
    /// `brandLogoImage` at creation.
    const std::shared_ptr<ui::Image>& brandLogoImage() const { return brandLogoImage_; }

    /// The back image (an outlet of the scene).
    std::shared_ptr<ui::ImageView> backimage() const { return backimage_.lock(); }
    /// The title label (an outlet of the scene).
    std::shared_ptr<ui::Label> navigationTitle() const { return navigationTitle_.lock(); }

    /// `imageTapped(tapGestureRecognizer:)`: the back image. At the root of the statements flow the
    /// screen dismisses itself (the framework's navigation controller goes, nothing is reported);
    /// otherwise it pops.
    void imageTapped();

protected:
    explicit NuvCDTransactionListViewController(const ui::Coder& coder);
    /// With `statements`: centres the title and takes the module texts from the master
    /// configuration, loaded again. Shows `navTitle` and wires the back image.
    void viewDidLoad() override;

private:
    /// The key material and service URL copied from the entry object at creation.
    CardServiceRequester requester_ = CardServiceRequester::fromEntryObject();
    /// Builds the scene's view and connects its outlets.
    static void buildSceneView(ui::ViewController& controller);
    static const bool sceneRegistered;

    std::weak_ptr<ui::View> navBarView_;
    std::weak_ptr<ui::Label> navigationTitle_;
    std::weak_ptr<ui::ImageView> backimage_;
    std::shared_ptr<ui::Image> brandLogoImage_;
};

} // namespace quelvarin
