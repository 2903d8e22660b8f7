#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"

#include "Quelvarin/entry/InitialMasterConfig.h"
#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/entry/NuvCDStoryboard.h"
#include "Quelvarin/service/StringExtension.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "ui/controllers/NavigationController.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

namespace quelvarin {

const char* const NuvCDTransactionListViewController::storyboardIdentifier =
    "NuvCDTransactionListViewController";

const bool NuvCDTransactionListViewController::sceneRegistered =
    registerNuvCDScene<NuvCDTransactionListViewController>(
        &NuvCDTransactionListViewController::buildSceneView);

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
    const auto root = makeSceneRootView();
    auto title = foundation::make<ui::Label>(ui::Rect{56, 56, root.navBar->bounds().width() - 112, 24});
    title->setAccessibilityIdentifier("navigationTitle");
    root.navBar->addSubview(title);
    screen.navBarView_ = root.navBar;
    screen.navigationTitle_ = title;
    screen.backimage_ = addSceneImageView(*root.navBar, "back_arrow", {16, 56, 24, 24}, "backimage");
    screen.setView(root.view);
}

} // namespace quelvarin
