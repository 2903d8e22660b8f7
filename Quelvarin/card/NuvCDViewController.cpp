#include "Quelvarin/card/NuvCDViewController.h"

#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/entry/NuvCDStoryboard.h"
#include "Quelvarin/service/StringExtension.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "ui/app/Screen.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/view/ImageView.h"

namespace quelvarin {

namespace {
constexpr double navBarHeight = 100;
} // namespace

const char* const NuvCDViewController::storyboardIdentifier = "NuvCDViewController";

const bool NuvCDViewController::sceneRegistered = registerNuvCDScene(
    storyboardIdentifier, {[](const ui::Coder& coder) -> std::shared_ptr<ui::ViewController> {
                               return foundation::make<NuvCDViewController>(coder);
                           },
                           &NuvCDViewController::buildSceneView});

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
    const auto bounds = ui::Screen::main().bounds();
    auto view = foundation::make<ui::View>(bounds);
    view->setBackgroundColor(ui::Color::white());

    auto navBar = foundation::make<ui::View>(ui::Rect{0, 0, bounds.width(), navBarHeight});
    navBar->setAccessibilityIdentifier("navBarView");
    view->addSubview(navBar);
    screen.navBarView_ = navBar;
    screen.backImageView_ = addSceneImageView(*navBar, "close", {16, 56, 24, 24}, "backImageView");
    screen.setView(view);
}

} // namespace quelvarin
