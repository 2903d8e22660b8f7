/*
 * Registers every nib and scene the framework and the component library build by name, then names
 * on the console any declared resource the registries still cannot find.
 * `registerFrameworkResources` runs `registerAll` once per process through a function-local
 * static, but calls `reportMissing` on every call. `isFound` decides the lookup from whether a
 * resource names a storyboard. A process-wide set remembers which names were already printed, so
 * each missing resource appears at most once however often start-up runs.
 */
#include "Quelvarin/entry/FrameworkResources.h"

#include "DeclaredResources.h"
#include "Ostrevalkine/extras/ComponentNibs.h"
#include "Quelvarin/card/NuvCDViewController.h"
#include "Quelvarin/card/NuvQuestionsViewController.h"
#include "Quelvarin/card/Nuv_QuestiosnTableViewCell.h"
#include "Quelvarin/controls/CustomHeaderView.h"
#include "Quelvarin/controls/CustomSwitchView.h"
#include "Quelvarin/controls/ManageCardButtonTableCell.h"
#include "Quelvarin/controls/ManageCardInputFieldTableCell.h"
#include "Quelvarin/controls/ManageCardToggleTableCell.h"
#include "Quelvarin/controls/ManageCardViewController.h"
#include "Quelvarin/controls/Nuv_BlockCardTableViewCell.h"
#include "Quelvarin/controls/Nuv_CardSettingsTableViewCell.h"
#include "Quelvarin/controls/Nuv_SetLimitTableViewCell.h"
#include "Quelvarin/controls/Nuv_SetPinTableViewCell.h"
#include "Quelvarin/controls/OTPStyleInputFieldTableViewCell.h"
#include "Quelvarin/controls/TransactionLimitViewController.h"
#include "Quelvarin/controls/nuv_ManageCardCollectionViewCell.h"
#include "Quelvarin/controls/nuv_TransactionLimitCollectionViewCell.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"
#include "Quelvarin/transactions/NuvDetailsTableViewCell.h"
#include "Quelvarin/transactions/NuvDisputeDescriptionTableViewCell.h"
#include "Quelvarin/transactions/NuvDisputeTableViewCell.h"
#include "Quelvarin/transactions/NuvDisputeTagTableViewCell.h"
#include "Quelvarin/transactions/NuvFilterListBottomSheetViewController.h"
#include "Quelvarin/transactions/NuvFilterListTableViewCell.h"
#include "Quelvarin/transactions/NuvRaiseDisputeViewController.h"
#include "Quelvarin/transactions/NuvTransactionDetailsViewController.h"
#include "Quelvarin/transactions/NuvTransactionListTableViewCell.h"
#include "Quelvarin/transactions/SuccessFailurePopUpView.h"
#include "Quelvarin/views/CheckBoxWithTextView.h"
#include "Quelvarin/views/CustomDatePicker.h"
#include "Quelvarin/views/DropDownPopUpViewController.h"
#include "Quelvarin/views/DropDownTableViewCell.h"
#include "Quelvarin/views/GenericAlertView.h"
#include "Quelvarin/views/NuvHeaderViewTableViewCell.h"
#include "Quelvarin/views/NuvListTableViewCell.h"
#include "Quelvarin/views/OTPView.h"
#include "Quelvarin/views/OptionView.h"
#include "Quelvarin/views/OptionalButtonCell.h"
#include "Quelvarin/views/WebViewController.h"
#include "foundation/Console.h"
#include "foundation/Shared.h"
#include "ui/resources/NibRegistry.h"
#include "ui/resources/StoryboardRegistry.h"

#include <set>
#include <string>

namespace quelvarin {

namespace {

/// The declared resources already named on the console.
struct ReportedMissing {
    // Keys carry a "nib " or "scene " prefix, so a nib and a scene with the same name are tracked
    // apart.
    std::set<std::string> names;
};

// Each call adds builders to the nib or storyboard registries that `isFound` later searches.
// Running it twice is prevented only by the static in `registerFrameworkResources`.
void registerAll() {
    ostrevalkine::registerComponentNibs();

    CheckBoxWithTextView::registerNib();
    CustomDatePicker::registerNib();
    DropDownPopUpViewController::registerNib();
    DropDownTableViewCell::registerNib();
    GenericAlertView::registerNib();
    NuvHeaderViewTableViewCell::registerNib();
    NuvListTableViewCell::registerNib();
    OTPView::registerNib();
    OptionView::registerNib();
    OptionalButtonCell::registerNib();
    WebViewController::registerNib();

    NuvDetailsTableViewCell::registerNib();
    NuvDisputeDescriptionTableViewCell::registerNib();
    NuvDisputeTableViewCell::registerNib();
    NuvDisputeTagTableViewCell::registerNib();
    NuvFilterListTableViewCell::registerNib();
    NuvTransactionListTableViewCell::registerNib();
    SuccessFailurePopUpView::registerNib();

    CustomHeaderView::registerNib();
    CustomSwitchView::registerNib();
    ManageCardButtonTableCell::registerNib();
    ManageCardInputFieldTableCell::registerNib();
    ManageCardToggleTableCell::registerNib();
    Nuv_BlockCardTableViewCell::registerNib();
    Nuv_CardSettingsTableViewCell::registerNib();
    Nuv_SetLimitTableViewCell::registerNib();
    Nuv_SetPinTableViewCell::registerNib();
    OTPStyleInputFieldTableViewCell::registerNib();
    nuv_ManageCardCollectionViewCell::registerNib();
    nuv_TransactionLimitCollectionViewCell::registerNib();

    Nuv_QuestiosnTableViewCell::registerNib();

    // Scenes go through `registerScene`, so `isFound` finds them only through the storyboard
    // lookup.
    NuvCDTransactionListViewController::registerScene();
    NuvFilterListBottomSheetViewController::registerScene();
    NuvRaiseDisputeViewController::registerScene();
    NuvTransactionDetailsViewController::registerScene();
    ManageCardViewController::registerScene();
    TransactionLimitViewController::registerScene();
    NuvCDViewController::registerScene();
    NuvQuestionsViewController::registerScene();
}

// A resource with no storyboard is treated as a nib and looked up by bundle and name. Otherwise it
// is a scene looked up inside its storyboard.
bool isFound(const declared::Resource& resource) {
    if (resource.storyboard == nullptr) {
        return static_cast<bool>(ui::NibRegistry::find(resource.bundle, resource.name));
    }
    return ui::StoryboardRegistry::find(resource.bundle, resource.storyboard, resource.name).has_value();
}

/// One console line naming the declared nibs and scenes that cannot be found and were not named
/// before; nothing when there are none.
void reportMissing() {
    // The set belongs to a shared instance, so what one call reports stays recorded for every
    // later call.
    auto& reported = foundation::sharedInstance<ReportedMissing>().names;
    std::string line;
    for (const auto& resource : declared::resources) {
        const std::string name = std::string(resource.storyboard ? "scene " : "nib ") + resource.name;
        // Found resources are skipped before insertion, so they never enter the set. A failed
        // insert means the name was printed before. Example: nib "A" missing on two calls is
        // reported the first time, then skipped on the second because the insert returns false.
        if (isFound(resource) || !reported.insert(name).second) {
            continue;
        }
        // The first name gets no separator, giving lines such as "nib A, scene B".
        line += (line.empty() ? "" : ", ") + name;
    }
    if (!line.empty()) {
        foundation::print("Framework resources missing: " + line);
    }
}

} // namespace

void registerFrameworkResources() {
    // The static initialiser runs once and is thread-safe under C++11. The comma expression calls
    // `registerAll` and yields true, so later calls go straight to the check.
    [[maybe_unused]] static const bool registered = (registerAll(), true);
    // This runs on every call, so a resource that is still absent after registration gets its one
    // report here.
    reportMissing();
}

} // namespace quelvarin
