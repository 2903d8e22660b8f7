/*
 * Runs the raise-dispute screen: a table whose rows follow `cellsList`, drawn from four nibs, with
 * a submit button under it. The reason row reports back through two closures. `tagSelectedName`
 * enables submit and rebuilds the row list through `Dispute::cellIdentifiers`, passing true only
 * for "Other Issues". `tagheight` stores the tags' height, which `heightForRowAt` uses to size
 * that row. Submitting shows a full-screen pop-up whose close dismisses the screen. The outlets
 * come from `buildSceneView`, and each step that reads them is skipped while they are empty.
 */
#include "Quelvarin/transactions/NuvRaiseDisputeViewController.h"

#include "Quelvarin/transactions/Dispute.h"
#include "Quelvarin/transactions/NuvDisputeDescriptionTableViewCell.h"
#include "Quelvarin/transactions/NuvDisputeTableViewCell.h"
#include "Quelvarin/transactions/NuvDisputeTagTableViewCell.h"
#include "Quelvarin/transactions/StatementsScene.h"
#include "Quelvarin/transactions/SuccessFailurePopUpView.h"
#include "Quelvarin/transactions/TransactionPreferences.h"
#include "Quelvarin/views/ButtonStyles.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/NuvHeaderViewTableViewCell.h"
#include "Quelvarin/views/ViewDecorations.h"
#include "foundation/Console.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controls/Button.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/lists/TableView.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
// Added to the tags' laid-out height to size the reason row; tags 90 high give a 152-point row.
constexpr double reasonsRoom = 62;
// The reason row's height until the tags report a height for the first time.
constexpr double reasonsBeforeLayout = 212;
// The one reason that makes `cellIdentifiers` get true.
const char* const otherIssues = "Other Issues";
} // namespace

const char* const NuvRaiseDisputeViewController::storyboardIdentifier = "NuvRaiseDisputeViewController";

void NuvRaiseDisputeViewController::registerScene() {
    registerNuvCDScene<NuvRaiseDisputeViewController>(&NuvRaiseDisputeViewController::buildSceneView);
}

NuvRaiseDisputeViewController::NuvRaiseDisputeViewController(const ui::Coder& coder)
    : ui::ViewController(coder) {}

void NuvRaiseDisputeViewController::didCreate() {
    ui::ViewController::didCreate();
    // A pop-up exists from creation; `submitTapped` replaces it with one sized to the view.
    successFailurePopUpView = SuccessFailurePopUpView::create();
}

void NuvRaiseDisputeViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (const auto table = nuvDisputeTableView()) {
        // All four nibs are registered before the first reload, because `cellForRowAt` dequeues by
        // these names.
        for (const char* name :
             {NuvDisputeTableViewCell::nibName, NuvHeaderViewTableViewCell::nibName,
              NuvDisputeTagTableViewCell::nibName, NuvDisputeDescriptionTableViewCell::nibName}) {
            table->registerNib(frameworkNib(name), name);
        }
        table->setSeparatorStyle(ui::TableView::SeparatorStyle::none);
        table->setDelegate(sharedAs<NuvRaiseDisputeViewController>());
        table->setDataSource(sharedAs<NuvRaiseDisputeViewController>());
    }
    if (const auto back = backButton()) {
        back->addTarget(sharedAs<NuvRaiseDisputeViewController>(), &NuvRaiseDisputeViewController::backTapped,
                        ui::ControlEvents::touchUpInside);
    }
    // Before any reason is chosen, the rows are the ones for false.
    cellsList = Dispute::cellIdentifiers(false);
    transactionDetailList = sampleTransactionDetails();
    reloadTable();
    const auto submit = submitButton();
    if (submit) {
        submit->setTitle("Submit");
        setPrimaryButtonStyle(*submit, false);
    }
    // The title comes from the first raise-issue preference's header. Without one, the title is
    // cleared.
    const auto preference = firstPreference(loadedCardPreferences(), CardHeaderType::raiseIssue);
    if (const auto title = navTitle()) {
        title->setText(preference ? preference->header : std::nullopt);
    }
    // Submit stays disabled until a reason arrives. The disabled title colour and the grey
    // background are set after the primary style, so they override it.
    if (submit) {
        submit->setEnabled(false);
        submit->setTitleColor(colorFromHex("#4E5061"), ui::ControlState::disabled);
        submit->setTitleColor(ui::Color::white());
        submit->setBackgroundColor(colorFromHex("#E1E1E6"));
    }
}

void NuvRaiseDisputeViewController::viewDidLayoutSubviews() {
    ui::ViewController::viewDidLayoutSubviews();
    // Runs on every layout pass, so the gradient follows the bar's current bounds.
    if (const auto bar = navView()) {
        applyNavBarGradient(*bar);
    }
}

void NuvRaiseDisputeViewController::backTapped() {
    // Pops only when the screen sits in a navigation controller; otherwise the tap does nothing.
    if (const auto navigation = navigationController()) {
        navigation->popViewController(true);
    }
}

void NuvRaiseDisputeViewController::submitTapped() {
    const auto bounds = view()->frame();
    // Each tap makes a new pop-up covering the whole view and adds it on top. Its action button
    // does nothing, and closing it dismisses this screen through a weak capture.
    successFailurePopUpView = SuccessFailurePopUpView::create({0, 0, bounds.width(), bounds.height()});
    successFailurePopUpView->configure(
        "Issue raised successfully!",
        "Your issue has been raised under the reference #178390. We will get back to "
        "you within 24 hrs with an update.",
        "alert_tick", "Track Issue");
    successFailurePopUpView->onClick = [] {};
    successFailurePopUpView->onClose = [weakSelf = weakAs<NuvRaiseDisputeViewController>()] {
        if (const auto self = weakSelf.lock()) {
            self->dismiss(true);
        }
    };
    view()->addSubview(successFailurePopUpView);
}

void NuvRaiseDisputeViewController::reasonChosen(const std::string& reason) {
    // Every report, including "Other Issues", enables submit, restyles it and rebuilds the rows.
    if (const auto submit = submitButton()) {
        submit->setEnabled(true);
        setPrimaryButtonStyle(*submit, false);
    }
    cellsList = Dispute::cellIdentifiers(reason == otherIssues);
    reloadTable();
    foundation::print("disputeTagName:" + reason);
}

void NuvRaiseDisputeViewController::tagsLaidOut(double height) {
    // The tags report their height on every layout pass; reloading only on a change lets the
    // table settle instead of laying the row out again forever.
    if (tagHeight == height) {
        return;
    }
    // The first report always differs from the empty optional, so it always reloads.
    tagHeight = height;
    reloadTable();
}

void NuvRaiseDisputeViewController::reloadTable() const {
    if (const auto table = nuvDisputeTableView()) {
        table->reloadData();
    }
}

// One section with one row per identifier.
int NuvRaiseDisputeViewController::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(cellsList.size());
}

std::shared_ptr<ui::TableViewCell>
NuvRaiseDisputeViewController::cellForRowAt(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row past the list gets an empty identifier, which falls through to the description cell.
    const auto identifier = row < cellsList.size() ? cellsList[row] : std::string();
    if (identifier == NuvDisputeTableViewCell::nibName) {
        const auto cell =
            std::dynamic_pointer_cast<NuvDisputeTableViewCell>(tableView.dequeueReusableCell(identifier));
        if (!cell) {
            return foundation::make<ui::TableViewCell>();
        }
        // Each dequeue gives the detail cell the screen's current transaction details.
        cell->transactionDetailList = transactionDetailList;
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::none);
        return cell;
    }
    if (identifier == NuvDisputeTagTableViewCell::nibName) {
        const auto cell =
            std::dynamic_pointer_cast<NuvDisputeTagTableViewCell>(tableView.dequeueReusableCell(identifier));
        if (!cell) {
            return foundation::make<ui::TableViewCell>();
        }
        // The closures are set again on every dequeue and capture the screen weakly, because the
        // table holding the cell belongs to this screen's view.
        cell->tagheight = [weakSelf = weakAs<NuvRaiseDisputeViewController>()](double height) {
            if (const auto self = weakSelf.lock()) {
                self->tagsLaidOut(height);
            }
        };
        cell->tagSelectedName = [weakSelf =
                                     weakAs<NuvRaiseDisputeViewController>()](const std::string& reason) {
            if (const auto self = weakSelf.lock()) {
                self->reasonChosen(reason);
            }
        };
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::none);
        return cell;
    }
    // Any other identifier, including an empty one, gets the description cell; its text is only
    // printed.
    const auto cell = std::dynamic_pointer_cast<NuvDisputeDescriptionTableViewCell>(
        tableView.dequeueReusableCell(NuvDisputeDescriptionTableViewCell::nibName));
    if (!cell) {
        return foundation::make<ui::TableViewCell>();
    }
    cell->onDisputeText = [](const std::string& text) { foundation::print("disputeText:" + text); };
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::none);
    return cell;
}

std::optional<double> NuvRaiseDisputeViewController::heightForRowAt(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    const auto identifier = row < cellsList.size() ? cellsList[row] : std::string();
    if (identifier == NuvDisputeTableViewCell::nibName) {
        // The detail row's height depends on the details and the table's current width.
        return NuvDisputeTableViewCell::heightFor(transactionDetailList, tableView.bounds().width());
    }
    if (identifier == NuvDisputeTagTableViewCell::nibName) {
        // Uses the reported tag height once there is one, and the fixed 212 before that.
        return tagHeight ? *tagHeight + reasonsRoom : reasonsBeforeLayout;
    }
    // The description row sizes itself.
    return ui::TableView::automaticDimension;
}

// Builds on the shared statements scene root: the table runs from 8 points below the nav bar to 12
// points above a bottom submit button. The submit target is set here, while the back button's
// target is set in `viewDidLoad`.
void NuvRaiseDisputeViewController::buildSceneView(ui::ViewController& controller) {
    auto& screen = dynamic_cast<NuvRaiseDisputeViewController&>(controller);
    const auto scene = makeStatementsSceneRoot();
    const auto& view = scene.root.view;
    auto table = foundation::make<ui::TableView>();
    table->setAccessibilityIdentifier("nuvDisputeTableView");
    table->setBackgroundColor(ui::Color::white());
    table->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->addSubview(table);
    const auto submit = addBottomButton(*view, "submitButton", 34);
    ui::LayoutConstraint::activate({
        table->topAnchor().equalTo(scene.root.navBar->bottomAnchor(), 8),
        table->leadingAnchor().equalTo(view->leadingAnchor()),
        table->trailingAnchor().equalTo(view->trailingAnchor()),
        table->bottomAnchor().equalTo(submit->topAnchor(), -12),
    });
    submit->addTarget(screen.sharedAs<NuvRaiseDisputeViewController>(),
                      &NuvRaiseDisputeViewController::submitTapped, ui::ControlEvents::touchUpInside);
    screen.navView_ = scene.root.navBar;
    screen.navTitle_ = scene.title;
    screen.backButton_ = scene.back;
    screen.submitButton_ = submit;
    screen.tableView_ = table;
    screen.setView(view);
}

} // namespace quelvarin
