#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"

#include "Ostrevalkine/theme/NuvComponentsBundle.h"
#include "Quelvarin/environment/NuvCDProtocol.h"
#include "Quelvarin/models/CardTiles.h"
#include "Quelvarin/models/InitialMasterConfig.h"
#include "Quelvarin/transactions/NuvFilterListBottomSheetViewController.h"
#include "Quelvarin/transactions/NuvTransactionDetailsViewController.h"
#include "Quelvarin/transactions/NuvTransactionListTableViewCell.h"
#include "Quelvarin/transactions/StatementsScene.h"
#include "Quelvarin/transactions/TransactionDateRange.h"
#include "Quelvarin/transactions/TransactionPreferences.h"
#include "Quelvarin/views/CardServiceReplies.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "Quelvarin/views/ProgressOverlayStyling.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "Quelvarin/views/ViewDecorations.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "foundation/UserDefaults.h"
#include "keyboard/Manager.h"
#include "ui/controllers/NavigationController.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/graphics/Layer.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/lists/TableView.h"
#include "ui/resources/Storyboard.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
constexpr double historySideInset = 16;
constexpr double filterHeight = 44;

// The sheet grows with its entries: a row each, plus room for its top and bottom.
double sheetHeight(std::size_t entries) {
    return entries < 4
               ? 250
               : NuvFilterListBottomSheetViewController::rowHeight * static_cast<double>(entries + 1) + 25;
}

// The height a row is drawn at, measured on one row: rows not yet on screen count with it, so the
// content height holds still while they scroll in and are measured.
double drawnRowHeight(ui::TableView& table) {
    const auto cell = std::dynamic_pointer_cast<NuvTransactionListTableViewCell>(
        table.dequeueReusableCell(NuvTransactionListTableViewCell::nibName));
    if (!cell) {
        return ui::TableView::automaticDimension;
    }
    NuvCDResult sample;
    sample.description = "Transaction";
    sample.time = 0;
    cell->configureCell(sample);
    const double width = table.bounds().width() > 0 ? table.bounds().width() : cell->bounds().width();
    return cell->systemLayoutSizeFitting({width, 0}).height;
}
} // namespace

const char* const NuvCDTransactionListViewController::storyboardIdentifier =
    "NuvCDTransactionListViewController";

void NuvCDTransactionListViewController::registerScene() {
    registerNuvCDScene<NuvCDTransactionListViewController>(
        &NuvCDTransactionListViewController::buildSceneView);
}

NuvCDTransactionListViewController::NuvCDTransactionListViewController(const ui::Coder& coder)
    : ui::ViewController(coder) {
    auto& settings = *NuvCDProtocol::shared();
    brandLogoImage_ = settings.brandLogoImage();
}

void NuvCDTransactionListViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (sdkFlowType == NuvFlowType::statements) {
        if (const auto title = navigationTitle()) {
            title->setTextAlignment(ui::TextAlignment::center);
        }
        applyMasterConfiguration();
    }
    transactionsEmptyLabel_->setHidden(true);
    if (const auto table = nuvTransactionListTableView()) {
        table->registerNib(frameworkNib(NuvTransactionListTableViewCell::nibName),
                           NuvTransactionListTableViewCell::nibName);
        table->setSeparatorStyle(ui::TableView::SeparatorStyle::none);
        table->setAllowsSelection(true);
        table->setRowHeight(ui::TableView::automaticDimension);
        table->setEstimatedRowHeight(drawnRowHeight(*table));
        table->setDelegate(sharedAs<NuvCDTransactionListViewController>());
        table->setDataSource(sharedAs<NuvCDTransactionListViewController>());
    }
    setOverrideUserInterfaceStyle(ui::UserInterfaceStyle::light);
    if (const auto back = backimage()) {
        back->setUserInteractionEnabled(true);
        back->addGestureRecognizer(foundation::make<ui::TapGestureRecognizer>(
            [weakSelf = weakAs<NuvCDTransactionListViewController>()](auto&) {
                if (const auto self = weakSelf.lock()) {
                    self->imageTapped();
                }
            }));
    }
    auto& keyboard = keyboard::Manager::shared();
    keyboard.setEnable(true);
    keyboard.setShouldResignOnTouchOutside(true);
    keyboard.setPreviousNextDisplayMode(keyboard::PreviousNextDisplayMode::alwaysHide);
    styleProgressOverlay();
    if (const auto title = navigationTitle()) {
        title->setText(navTitle);
    }
    for (std::size_t index = 0; index < filterArrayList.size(); ++index) {
        applyDefaultRange(index, filterArrayList[index]);
    }
    // Until a reply is shown, a failed range goes back to the one the screen opened on (whose own
    // request may still be under way).
    shownRange_ = labelledRange();
    auto& defaults = foundation::UserDefaults::standard();
    defaults.remove("FromDate");
    defaults.remove("Todate");
    if (const auto filter = filterView()) {
        filter->addGestureRecognizer(foundation::make<ui::TapGestureRecognizer>(
            [weakSelf = weakAs<NuvCDTransactionListViewController>()](auto&) {
                if (const auto self = weakSelf.lock()) {
                    self->filterButtonTapped();
                }
            }));
    }
}

void NuvCDTransactionListViewController::viewDidLayoutSubviews() {
    ui::ViewController::viewDidLayoutSubviews();
    if (const auto bar = navBarView()) {
        applyNavBarGradient(*bar);
    }
    if (const auto filter = filterView()) {
        filter->layer()->setCornerRadius(4);
        filter->layer()->setBorderWidth(1);
        filter->layer()->setBorderColor(colorFromHex("#270072"));
    }
}

void NuvCDTransactionListViewController::applyMasterConfiguration() {
    const auto configuration = InitialMasterConfig::shared().loadInitialMasterConfig();
    adoptModuleTexts(configuration);
    auto preferences = cardPreferences(configuration);
    sortBySeqNo(preferences);
    const auto history = firstPreference(preferences, CardHeaderType::history);
    navTitle = history ? history->header.value_or("") : "";
    filterArrayList = history ? history->sectionList.value_or(std::vector<CardSectionListModelResponse>{})
                              : std::vector<CardSectionListModelResponse>{};
    sortBySeqNo(filterArrayList);
}

void NuvCDTransactionListViewController::applyDefaultRange(std::size_t index,
                                                           const CardSectionListModelResponse& section) {
    if (section.month != 0) {
        return;
    }
    selectedFilterIndex = index;
    const auto range = TransactionDateRange::preset(0, foundation::Date::now());
    // Labelled before it is fetched: the request carries the range it was sent for.
    if (const auto label = filterLabel()) {
        label->setText(range->label());
    }
    fetchTransaction(range->serviceFrom(), range->serviceTo());
}

void NuvCDTransactionListViewController::filterButtonTapped() {
    const auto storyboard = nuvCDStoryboard();
    const auto sheet = storyboard
                           ? storyboard->instantiateViewController<NuvFilterListBottomSheetViewController>(
                                 NuvFilterListBottomSheetViewController::storyboardIdentifier)
                           : nullptr;
    const auto navigation = navigationController();
    if (!sheet || !navigation) {
        return;
    }
    NuvBottomSheetModel model;
    model.height = sheetHeight(filterArrayList.size());
    model.topCornerRadius = 20;
    model.presentDuration = 0.5;
    model.dismissDuration = 0.5;
    model.shouldDismissInteractivelty = true;
    model.shouldBeganDismiss = true;
    sheet->applySheetModel(model);
    sheet->filterListArr = filterArrayList;
    // The sheet reads its entries only within the list: with none, it opens empty on index 0.
    sheet->selectedIndex = selectedFilterIndex;
    sheet->selectedItem = [self = sharedAs<NuvCDTransactionListViewController>()](
                              const std::string& label, std::size_t index, const std::string& fromDate,
                              const std::string& toDate) {
        self->applyChosenRange(label, index, fromDate, toDate);
    };
    navigation->present(sheet, true);
}

void NuvCDTransactionListViewController::applyChosenRange(const std::string& label, std::size_t index,
                                                          const std::string& fromDate,
                                                          const std::string& toDate) {
    if (const auto filter = filterLabel()) {
        filter->setText(label);
    }
    selectedFilterIndex = index;
    foundation::print("FromDate--->> " + fromDate + "\nToDate--->> " + toDate);
    fetchTransaction(fromDate, toDate);
    if (const auto navigation = navigationController()) {
        navigation->dismiss(true);
    }
}

void NuvCDTransactionListViewController::fetchTransaction(const std::string& fromDate,
                                                          const std::string& toDate) {
    foundation::Json request{{"parentEntityId", CardServiceRequester::entityId()},
                             {"fromDate", fromDate},
                             {"toDate", toDate},
                             {"pageNumber", 0},
                             {"pageSize", 10},
                             {"corporate", "ZEMORAK"}};
    const auto number = latestRequest_ + 1;
    const auto self = sharedAs<NuvCDTransactionListViewController>();
    const auto outcome = requester_.send(
        fetchTransactionsPath, std::move(request),
        [self, number, range = labelledRange()](auto body, auto error, int status) {
            self->handleReply(number, range,
                              self->requester_.readOutcome<NuvCDTransactionListModel>(fetchTransactionsPath,
                                                                                      body, error, status));
        },
        {.path = fetchTransactionsPath, .onDropped = [self, number] { self->handleNoReply(number); }});
    // Without network or stopped before sending, nothing will answer: the rows stay as they are,
    // and so must their label. A request still in flight stays the one to wait for.
    if (outcome == CardServiceRequester::SendOutcome::sent) {
        latestRequest_ = number;
        awaitedRequest_ = number;
    } else {
        restoreShownRange();
    }
}

void NuvCDTransactionListViewController::handleReply(std::uint64_t request, const ShownRange& range,
                                                     ReplyOutcome<NuvCDTransactionListModel> outcome) {
    // A slower reply to an earlier range must not replace the rows of a range asked for later.
    if (request < shownRequest_) {
        return;
    }
    const bool awaited = awaitedRequest_ == request;
    if (awaited) {
        awaitedRequest_.reset();
    }
    if (!outcome.confirmed()) {
        // Not "no transactions": the rows of the last good reply stay, under their own label.
        printTransactionsFailure(outcome, "Error in fetchTenantConfig");
        if (awaited) {
            restoreShownRange();
        }
        return;
    }
    auto& reply = outcome.record;
    resultModel = std::move(*reply->result);
    reply->result.reset();
    transactionListModel = std::move(reply);
    transactionsEmptyLabel_->setHidden(!resultModel.empty());
    shownRequest_ = request;
    shownRange_ = range;
    // While a later range is still awaited its label stays: the rows change again when it answers,
    // and if it fails these rows' label comes back.
    if (!awaitedRequest_) {
        showRange(range);
    }
    dispatch::main().async([weakSelf = weakAs<NuvCDTransactionListViewController>()] {
        const auto self = weakSelf.lock();
        if (const auto table = self ? self->nuvTransactionListTableView() : nullptr) {
            table->reloadData();
            // Other rows: the list starts at its top, not where the last range was left.
            table->setContentOffset({0, -table->adjustedContentInset().top}, false);
        }
    });
}

void NuvCDTransactionListViewController::handleNoReply(std::uint64_t request) {
    if (awaitedRequest_ == request) {
        awaitedRequest_.reset();
        restoreShownRange();
    }
}

NuvCDTransactionListViewController::ShownRange NuvCDTransactionListViewController::labelledRange() const {
    const auto label = filterLabel();
    return {label ? label->text().value_or("") : "", selectedFilterIndex};
}

void NuvCDTransactionListViewController::restoreShownRange() {
    if (shownRange_) {
        showRange(*shownRange_);
    }
}

void NuvCDTransactionListViewController::showRange(const ShownRange& range) {
    if (const auto label = filterLabel()) {
        label->setText(range.label);
    }
    selectedFilterIndex = range.index;
}

int NuvCDTransactionListViewController::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(resultModel.size());
}

std::shared_ptr<ui::TableViewCell>
NuvCDTransactionListViewController::cellForRowAt(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    const auto cell = std::dynamic_pointer_cast<NuvTransactionListTableViewCell>(
        tableView.dequeueReusableCell(NuvTransactionListTableViewCell::nibName));
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (!cell || row >= resultModel.size()) {
        return foundation::make<ui::TableViewCell>();
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::none);
    cell->configureCell(resultModel[row]);
    return cell;
}

std::optional<double> NuvCDTransactionListViewController::heightForRowAt(ui::TableView&,
                                                                         const ui::IndexPath&) {
    return ui::TableView::automaticDimension;
}

void NuvCDTransactionListViewController::didSelectRowAt(ui::TableView&, const ui::IndexPath&) {
    const auto storyboard = nuvCDStoryboard();
    const auto details = storyboard
                             ? storyboard->instantiateViewController<NuvTransactionDetailsViewController>(
                                   NuvTransactionDetailsViewController::storyboardIdentifier)
                             : nullptr;
    if (const auto navigation = navigationController(); details && navigation) {
        navigation->pushViewController(details, false);
    }
}

void NuvCDTransactionListViewController::imageTapped() {
    if (NuvCDProtocol::shared()->flowType() == NuvFlowType::statements) {
        // Leaves the entry object's controllers remembered: the next start treats them as left over.
        dismiss(true);
    } else {
        navigateToPreviousViewController(sharedAs<ui::ViewController>());
    }
}

void NuvCDTransactionListViewController::buildSceneView(ui::ViewController& controller) {
    auto& screen = dynamic_cast<NuvCDTransactionListViewController&>(controller);
    const auto scene = makeBackTitledSceneRoot("navigationTitle");
    const auto& root = scene.root;
    const auto& view = root.view;
    screen.navBarView_ = root.navBar;
    screen.navigationTitle_ = scene.title;
    screen.backimage_ = scene.back;

    auto filter = foundation::make<ui::View>();
    filter->setAccessibilityIdentifier("filterView");
    filter->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto label = makeConstrainedLabel(ui::Font::systemFont(15, ui::FontWeight::medium),
                                      ui::Color::rgba(0.15, 0.0, 0.45));
    label->setAccessibilityIdentifier("filterLabel");
    auto icon = foundation::make<ui::ImageView>();
    icon->setTranslatesAutoresizingMaskIntoConstraints(false);
    icon->setContentMode(ui::ContentMode::scaleAspectFit);
    if (const auto bundle = ostrevalkine::NuvComponentsBundle::shared()->currentBundle()) {
        icon->setImage(ui::Image::named("calendar", bundle));
    }
    filter->addSubview(label);
    filter->addSubview(icon);
    auto table = foundation::make<ui::TableView>();
    table->setAccessibilityIdentifier("nuvTransactionListTableView");
    table->setTranslatesAutoresizingMaskIntoConstraints(false);
    table->setBackgroundColor(ui::Color::white());
    auto empty = makeConstrainedLabel(ui::Font::systemFont(15), ui::Color::gray());
    empty->setText("No transactions");
    empty->setTextAlignment(ui::TextAlignment::center);
    empty->setAccessibilityIdentifier("transactionsEmptyLabel");
    view->addSubview(filter);
    view->addSubview(table);
    view->addSubview(empty);
    ui::LayoutConstraint::activate({
        filter->topAnchor().equalTo(root.navBar->bottomAnchor(), historySideInset),
        filter->leadingAnchor().equalTo(view->leadingAnchor(), historySideInset),
        filter->trailingAnchor().equalTo(view->trailingAnchor(), -historySideInset),
        filter->heightAnchor().equalToConstant(filterHeight),
        label->leadingAnchor().equalTo(filter->leadingAnchor(), 12),
        label->centerYAnchor().equalTo(filter->centerYAnchor()),
        label->trailingAnchor().lessThanOrEqualTo(icon->leadingAnchor(), -8),
        icon->trailingAnchor().equalTo(filter->trailingAnchor(), -12),
        icon->centerYAnchor().equalTo(filter->centerYAnchor()),
        icon->widthAnchor().equalToConstant(20),
        icon->heightAnchor().equalToConstant(20),
        table->topAnchor().equalTo(filter->bottomAnchor(), 8),
        table->leadingAnchor().equalTo(view->leadingAnchor()),
        table->trailingAnchor().equalTo(view->trailingAnchor()),
        table->bottomAnchor().equalTo(view->bottomAnchor()),
        empty->topAnchor().equalTo(table->topAnchor(), 48),
        empty->leadingAnchor().equalTo(view->leadingAnchor(), historySideInset),
        empty->trailingAnchor().equalTo(view->trailingAnchor(), -historySideInset),
    });
    screen.filterView_ = filter;
    screen.filterLabel_ = label;
    screen.tableView_ = table;
    screen.transactionsEmptyLabel_ = empty;
    screen.setView(view);
}

} // namespace quelvarin
