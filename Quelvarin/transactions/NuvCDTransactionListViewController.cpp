#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"

#include "Quelvarin/entry/InitialMasterConfig.h"
#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/entry/NuvCDStoryboard.h"
#include "Quelvarin/service/StringExtension.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "ui/app/Screen.h"
#include "ui/controllers/NavigationController.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
constexpr double navBarHeight = 100;
} // namespace

const char* const NuvCDTransactionListViewController::storyboardIdentifier =
    "NuvCDTransactionListViewController";

const bool NuvCDTransactionListViewController::sceneRegistered = registerNuvCDScene(
    storyboardIdentifier, {[](const ui::Coder& coder) -> std::shared_ptr<ui::ViewController> {
                               return foundation::make<NuvCDTransactionListViewController>(coder);
                           },
                           &NuvCDTransactionListViewController::buildSceneView});

NuvCDTransactionListViewController::NuvCDTransactionListViewController(const ui::Coder& coder)
    : ui::ViewController(coder) {
    auto& settings = *NuvCD::shared();
    brandLogoImage_ = settings.brandLogoImage();
}

void NuvCDTransactionListViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (sdkFlowType == NuvFlowType::statements) {
        if (const auto title = navigationTitle()) {
            title->setTextAlignment(ui::TextAlignment::center);
        }
        adoptModuleTexts(InitialMasterConfig::shared().loadInitialMasterConfig());
    }
    if (const auto title = navigationTitle()) {
        title->setText(navTitle);
    }
    if (const auto back = backimage()) {
        back->setUserInteractionEnabled(true);
        back->addGestureRecognizer(foundation::make<ui::TapGestureRecognizer>(
            [weakSelf = weakAs<NuvCDTransactionListViewController>()](auto&) {
                if (const auto self = weakSelf.lock()) {
                    self->imageTapped();
                }
            }));
    }
}

void NuvCDTransactionListViewController::imageTapped() {
    if (NuvCD::shared()->flowType() == NuvFlowType::statements) {
        // Leaves the entry object's controllers remembered: the next start treats them as left over.
        dismiss(true);
    } else {
        navigateToPreviousViewController(sharedAs<ui::ViewController>());
    }
}

void NuvCDTransactionListViewController::buildSceneView(ui::ViewController& controller) {
    auto& screen = dynamic_cast<NuvCDTransactionListViewController&>(controller);
    const auto bounds = ui::Screen::main().bounds();
    auto view = foundation::make<ui::View>(bounds);
    view->setBackgroundColor(ui::Color::white());

    auto navBar = foundation::make<ui::View>(ui::Rect{0, 0, bounds.width(), navBarHeight});
    navBar->setAccessibilityIdentifier("navBarView");
    view->addSubview(navBar);
    auto title = foundation::make<ui::Label>(ui::Rect{56, 56, bounds.width() - 112, 24});
    title->setAccessibilityIdentifier("navigationTitle");
    navBar->addSubview(title);
    screen.navBarView_ = navBar;
    screen.navigationTitle_ = title;
    screen.backimage_ = addSceneImageView(*navBar, "back_arrow", {16, 56, 24, 24}, "backimage");
    screen.setView(view);
}

} // namespace quelvarin
