/*
 * Builds, fills and wires the transaction-details scene. buildSceneView makes the view from the
 * statements root (nav bar, back button, title), adds a table and two stacked bottom buttons,
 * wires the dispute button and keeps weak outlets; viewDidLoad then connects the table, styles the
 * buttons, takes the title from the card preferences and loads the sample rows. The table draws
 * one row per entry of transactionDetailList, with automatic heights and a reused header cell.
 * Every outlet is weak, so each use locks it first and skips the step when the view is gone.
 */
#include "Quelvarin/transactions/NuvTransactionDetailsViewController.h"

#include "Quelvarin/transactions/NuvDetailsTableViewCell.h"
#include "Quelvarin/transactions/NuvRaiseDisputeViewController.h"
#include "Quelvarin/transactions/StatementsScene.h"
#include "Quelvarin/transactions/TransactionPreferences.h"
#include "Quelvarin/views/ButtonStyles.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "Quelvarin/views/NuvHeaderViewTableViewCell.h"
#include "Quelvarin/views/ViewDecorations.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controls/Button.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/lists/TableView.h"
#include "ui/resources/Storyboard.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
// Gap between the two bottom buttons, and between the download button and the table above it.
constexpr double buttonGap = 12;
// Distance from the view's bottom edge to the lower (dispute) button.
constexpr double bottomInset = 34;
// Matches the 48 that addBottomButton gives each button, so the download button sits one button
// and one gap above the dispute button: 34 + 48 + 12 = 94 from the bottom.
constexpr double detailsButtonHeight = 48;
} // namespace

const char* const NuvTransactionDetailsViewController::storyboardIdentifier =
    "NuvTransactionDetailsViewController";

void NuvTransactionDetailsViewController::registerScene() {
    // buildSceneView is the builder handed over for this scene; it makes the view hierarchy in
    // code.
    registerNuvCDScene<NuvTransactionDetailsViewController>(
        &NuvTransactionDetailsViewController::buildSceneView);
}

NuvTransactionDetailsViewController::NuvTransactionDetailsViewController(const ui::Coder& coder)
    : ui::ViewController(coder) {}

void NuvTransactionDetailsViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // The controller inherits both table roles, so it is passed as data source and as delegate.
    if (const auto table = nuvDetailTableView()) {
        NuvDetailsTableViewCell::setUpDetailTable(*table, sharedAs<NuvTransactionDetailsViewController>(),
                                                  sharedAs<NuvTransactionDetailsViewController>());
    }
    if (const auto back = backButton()) {
        // Only the back button is wired here; the dispute button gets its action in
        // buildSceneView.
        back->addTarget(sharedAs<NuvTransactionDetailsViewController>(),
                        &NuvTransactionDetailsViewController::backTapped, ui::ControlEvents::touchUpInside);
    }
    if (const auto download = downloadButton()) {
        download->setTitle("Download Reciept");
        setPrimaryButtonStyle(*download, false);
    }
    if (const auto dispute = disputeButton()) {
        dispute->setTitle("Raise an Issue");
        setSecondaryButtonStyle(*dispute);
    }
    // The title is the header of the first section of the first transactionDetail preference;
    // without a preference, without a section list or with an empty one it is cleared, and the
    // emptiness check keeps front() off an empty list.
    const auto preference = firstPreference(loadedCardPreferences(), CardHeaderType::transactionDetail);
    const bool hasSection = preference && preference->sectionList && !preference->sectionList->empty();
    if (const auto title = navTitle()) {
        title->setText(hasSection ? preference->sectionList->front().header : std::nullopt);
    }
    // Each load replaces the rows with the sample set, then reloads so the table, which may
    // already have asked for rows, shows them.
    transactionDetailList = sampleTransactionDetails();
    if (const auto table = nuvDetailTableView()) {
        table->reloadData();
    }
}

void NuvTransactionDetailsViewController::viewDidLayoutSubviews() {
    ui::ViewController::viewDidLayoutSubviews();
    // Runs after every layout pass, so the gradient is applied again each time the bar is laid
    // out.
    if (const auto bar = navView()) {
        applyNavBarGradient(*bar);
    }
}

void NuvTransactionDetailsViewController::backTapped() {
    if (const auto navigation = navigationController()) {
        navigation->popViewController(true);
    }
}

void NuvTransactionDetailsViewController::raiseAnIssueAction() {
    // A missing storyboard, a failed instantiation or a missing navigation controller each end the
    // action silently.
    const auto storyboard = nuvCDStoryboard();
    const auto dispute = storyboard ? storyboard->instantiateViewController<NuvRaiseDisputeViewController>(
                                          NuvRaiseDisputeViewController::storyboardIdentifier)
                                    : nullptr;
    if (const auto navigation = navigationController(); dispute && navigation) {
        navigation->pushViewController(dispute, false);
    }
}

int NuvTransactionDetailsViewController::numberOfRowsInSection(ui::TableView&, int) {
    // The section is ignored, so every section reports the whole list.
    return static_cast<int>(transactionDetailList.size());
}

std::shared_ptr<ui::TableViewCell>
NuvTransactionDetailsViewController::cellForRowAt(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // A negative row converts to a huge size_t, fails the bounds check and gets a blank cell
    // instead of an out-of-range read.
    const auto row = static_cast<std::size_t>(indexPath.row);
    return row < transactionDetailList.size()
               ? NuvDetailsTableViewCell::dequeue(tableView, transactionDetailList[row])
               : foundation::make<ui::TableViewCell>();
}

std::optional<double> NuvTransactionDetailsViewController::heightForRowAt(ui::TableView&,
                                                                          const ui::IndexPath&) {
    // Each row's height comes from its cell's own constraints.
    return ui::TableView::automaticDimension;
}

std::shared_ptr<ui::View>
NuvTransactionDetailsViewController::viewForHeaderInSection(ui::TableView& tableView, int) {
    // If nothing of type NuvHeaderViewTableViewCell comes back for the nib name, the cast yields
    // null and the section has no header.
    const auto header = std::dynamic_pointer_cast<NuvHeaderViewTableViewCell>(
        tableView.dequeueReusableCell(NuvHeaderViewTableViewCell::nibName));
    if (!header) {
        return nullptr;
    }
    if (const auto label = header->headerLbl.lock()) {
        label->setText("Transaction Details");
    }
    header->setSelectionStyle(ui::TableViewCell::SelectionStyle::none);
    return header;
}

void NuvTransactionDetailsViewController::buildSceneView(ui::ViewController& controller) {
    // The reference cast throws std::bad_cast if the builder is ever given another controller
    // type.
    auto& screen = dynamic_cast<NuvTransactionDetailsViewController&>(controller);
    const auto scene = makeStatementsSceneRoot();
    const auto& view = scene.root.view;
    auto table = foundation::make<ui::TableView>();
    table->setAccessibilityIdentifier("nuvDetailTableView");
    table->setBackgroundColor(ui::Color::white());
    table->setSectionHeaderHeight(48);
    table->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->addSubview(table);
    // The dispute button is 34 from the bottom and the download button 94; the table ends 12 above
    // the download button.
    const auto dispute = addBottomButton(*view, "disputeButton", bottomInset);
    const auto download =
        addBottomButton(*view, "downloadButton", bottomInset + detailsButtonHeight + buttonGap);
    ui::LayoutConstraint::activate({
        table->topAnchor().equalTo(scene.root.navBar->bottomAnchor(), 8),
        table->leadingAnchor().equalTo(view->leadingAnchor()),
        table->trailingAnchor().equalTo(view->trailingAnchor()),
        table->bottomAnchor().equalTo(download->topAnchor(), -buttonGap),
    });
    // touchUpInside on the dispute button pushes the dispute form.
    dispute->addTarget(screen.sharedAs<NuvTransactionDetailsViewController>(),
                       &NuvTransactionDetailsViewController::raiseAnIssueAction,
                       ui::ControlEvents::touchUpInside);
    // Only weak references are kept here; the view set below holds the subviews.
    screen.navView_ = scene.root.navBar;
    screen.navTitle_ = scene.title;
    screen.backButton_ = scene.back;
    screen.tableView_ = table;
    screen.downloadButton_ = download;
    screen.disputeButton_ = dispute;
    screen.setView(view);
}

} // namespace quelvarin
