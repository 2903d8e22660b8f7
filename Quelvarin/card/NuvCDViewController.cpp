#include "Quelvarin/card/NuvCDViewController.h"

#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/entry/NuvCDStoryboard.h"
#include "Quelvarin/service/StringExtension.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/view/ImageView.h"

namespace quelvarin {

const char* const NuvCDViewController::storyboardIdentifier = "NuvCDViewController";

const bool NuvCDViewController::sceneRegistered =
    registerNuvCDScene<NuvCDViewController>(&NuvCDViewController::buildSceneView);

NuvCDViewController::NuvCDViewController(const ui::Coder& coder)
    : ui::ViewController(coder) {
    auto& settings = *NuvCD::shared();
    timerSeconds_ = settings.nuvViewPageSeconds().value_or(60);
    configurationArray_ = settings.configurationSettings();
    brandLogoImage_ = settings.brandLogoImage();
}

void NuvCDViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (const auto close = backImageView()) {
        close->addGestureRecognizer(
            foundation::make<ui::TapGestureRecognizer>([weakSelf = weakAs<NuvCDViewController>()](auto&) {
                if (const auto self = weakSelf.lock()) {
                    closeSDK_onClickClose(self);
                }
            }));
    }
}

void NuvCDViewController::buildSceneView(ui::ViewController& controller) {
    auto& screen = dynamic_cast<NuvCDViewController&>(controller);
    const auto root = makeSceneRootView();
    screen.navBarView_ = root.navBar;
    screen.backImageView_ = addSceneImageView(*root.navBar, "close", {16, 56, 24, 24}, "backImageView");
    screen.setView(root.view);
}

} // namespace quelvarin
