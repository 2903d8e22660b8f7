/*
 * Runs the date-range filter sheet. The table lists `filterListArr`, one
 * `NuvFilterListTableViewCell` per entry, and this controller is both its delegate and its data
 * source. Choosing a row either resolves a preset through `TransactionDateRange::preset` and
 * reports it through `selectedItem`, or opens the chosen row to 110 points so its cell can collect
 * two days and report them through `passDateValue`. The user defaults "FromDate" and "Todate" are
 * shared with the cell: `viewDidLoad` copies them into `fromText` and `toText`, and
 * `viewDidDisappear` writes that copy back unless the open row holds both days. `buildSceneView`
 * supplies the table outlet; while it is empty, every table step is skipped.
 */
#include "Quelvarin/transactions/NuvFilterListBottomSheetViewController.h"

#include "Ostrevalkine/controls/NuvBottomPopupConstants.h"
#include "Ostrevalkine/controls/NuvInputField.h"
#include "Quelvarin/transactions/NuvFilterListTableViewCell.h"
#include "Quelvarin/transactions/TransactionDateRange.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "Quelvarin/views/TableViewScrolling.h"
#include "foundation/UserDefaults.h"
#include "ui/app/Screen.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/lists/TableView.h"

namespace quelvarin {

namespace {
// The height of the open custom-range row. It leaves room for the cell's 55-point title strip plus
// the date panel that the cell lays out below it.
constexpr double openRowHeight = 110;

// Forgets the stored custom range. The keys are spelled exactly as the cell writes them, with a
// lower-case "d" in "Todate".
void removeStoredRange() {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.remove("FromDate");
    defaults.remove("Todate");
}

// Gives "" when the field is gone or holds no value, so callers only need to test `empty()`.
std::string fieldText(const std::weak_ptr<ostrevalkine::NuvInputField>& field) {
    const auto locked = field.lock();
    return locked ? locked->NuvgetTextFieldValue().value_or("") : "";
}
} // namespace

const char* const NuvFilterListBottomSheetViewController::storyboardIdentifier =
    "NuvFilterListBottomSheetViewController";

void NuvFilterListBottomSheetViewController::registerScene() {
    registerNuvCDScene<NuvFilterListBottomSheetViewController>(
        &NuvFilterListBottomSheetViewController::buildSceneView);
}

NuvFilterListBottomSheetViewController::NuvFilterListBottomSheetViewController(const ui::Coder& coder)
    : ostrevalkine::NuvBottomSheetViewController(coder) {}

// Every field is assigned even when it is empty. A model without a height therefore clears an
// earlier one, and `NuvPopupHeight` falls back to 500.
void NuvFilterListBottomSheetViewController::applySheetModel(
    const std::optional<NuvBottomSheetModel>& model) {
    const auto settings = model.value_or(NuvBottomSheetModel{});
    height = settings.height;
    topCornerRadius = settings.topCornerRadius;
    presentDuration = settings.presentDuration;
    dismissDuration = settings.dismissDuration;
    shouldDismissInteractivelty = settings.shouldDismissInteractivelty;
    shouldBeganDismiss = settings.shouldBeganDismiss;
}

double NuvFilterListBottomSheetViewController::NuvPopupDimmingViewAlpha() const {
    return ostrevalkine::NuvBottomPopupConstants::kDimmingViewDefaultAlphaValue;
}

// A bounds-checked lookup: index 3 in a three-entry list gives nullptr instead of reading past the
// end.
const CardSectionListModelResponse* NuvFilterListBottomSheetViewController::entry(std::size_t index) const {
    return index < filterListArr.size() ? &filterListArr[index] : nullptr;
}

void NuvFilterListBottomSheetViewController::viewDidLoad() {
    ostrevalkine::NuvBottomSheetViewController::viewDidLoad();
    if (const auto table = nuvFilterListTableView()) {
        table->registerNib(frameworkNib(NuvFilterListTableViewCell::nibName),
                           NuvFilterListTableViewCell::nibName);
        table->setSeparatorStyle(ui::TableView::SeparatorStyle::none);
        table->setDelegate(sharedAs<NuvFilterListBottomSheetViewController>());
        table->setDataSource(sharedAs<NuvFilterListBottomSheetViewController>());
    }
    // The sheet opens expanded only when the chosen entry (index 0 when none was set) is the
    // custom-range one. Otherwise the stored range is removed before the copy below is taken, so
    // `fromText` and `toText` both end up "".
    const auto* current = entry(chosenIndex());
    if (current && current->month == customRangeMonth) {
        isExpand = true;
    } else {
        isExpand = false;
        removeStoredRange();
    }
    // Taken after any removal above. This is what `viewDidDisappear` restores when the cardholder
    // leaves without completing a new range.
    const auto& defaults = foundation::UserDefaults::standard();
    fromText = defaults.string("FromDate").value_or("");
    toText = defaults.string("Todate").value_or("");
}

void NuvFilterListBottomSheetViewController::viewDidDisappear(bool animated) {
    ostrevalkine::NuvBottomSheetViewController::viewDidDisappear(animated);
    // Looks at the row configured last. If it is a filter cell whose two fields are both filled,
    // the new range stays as the cell stored it. In every other case the days of the opening are
    // written back, which undoes half-picked days.
    const auto table = nuvFilterListTableView();
    const auto cell =
        table ? std::dynamic_pointer_cast<NuvFilterListTableViewCell>(table->cellForRow(indexPath)) : nullptr;
    if (cell && !fieldText(cell->fromDateInputField).empty() && !fieldText(cell->toDateInputField).empty()) {
        return;
    }
    auto& defaults = foundation::UserDefaults::standard();
    defaults.set(fromText, "FromDate");
    defaults.set(toText, "Todate");
}

// One section with one row per entry.
int NuvFilterListBottomSheetViewController::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(filterListArr.size());
}

std::shared_ptr<ui::TableViewCell>
NuvFilterListBottomSheetViewController::cellForRowAt(ui::TableView& tableView, const ui::IndexPath& path) {
    const auto cell = std::dynamic_pointer_cast<NuvFilterListTableViewCell>(
        tableView.dequeueReusableCell(NuvFilterListTableViewCell::nibName));
    const auto row = static_cast<std::size_t>(path.row);
    const auto* section = entry(row);
    // A failed dequeue or a row outside the list yields a plain empty cell instead of a filter
    // row.
    if (!cell || !section) {
        return foundation::make<ui::TableViewCell>();
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::none);
    // The chosen index goes into each cell so it can pick its radio image and decide whether to
    // show its date panel.
    cell->selectedIndexCell = selectedIndex;
    cell->datePresentView = view();
    // The sheet is captured weakly, because the cell lives in the table held by the sheet's view.
    // `reportRange` adds the chosen index to what the cell sends.
    cell->passDateValue = [weakSelf = weakAs<NuvFilterListBottomSheetViewController>()](
                              const std::string& label, const std::string& fromDate,
                              const std::string& toDate) {
        if (const auto self = weakSelf.lock()) {
            self->reportRange(label, fromDate, toDate);
        }
    };
    // `viewDidDisappear` uses this to find the custom row. With several visible rows it holds
    // whichever row was configured last.
    indexPath = path;
    const bool open = isExpand.value_or(false);
    cell->configureCell(section->header.value_or(""), open, row);
    if (const auto divider = cell->dividerLine.lock()) {
        // Hides the divider on the last row only. With four entries, row 3 gives 3 + 1 == 4.
        divider->setHidden(row + 1 == filterListArr.size());
    }
    // Keeps the open custom row in view after each reload.
    if (open && row == chosenIndex()) {
        scrollToBottom(nuvFilterListTableView(), false);
    }
    return cell;
}

std::optional<double> NuvFilterListBottomSheetViewController::heightForRowAt(ui::TableView&,
                                                                             const ui::IndexPath& path) {
    // Only the chosen row grows, and only while `isExpand` is set. For example, with chosen index
    // 2 and `isExpand` true, row 2 is 110 and every other row is 55.
    const bool open = isExpand.value_or(false) && static_cast<std::size_t>(path.row) == chosenIndex();
    return open ? openRowHeight : rowHeight;
}

void NuvFilterListBottomSheetViewController::didSelectRowAt(ui::TableView&, const ui::IndexPath& path) {
    const auto row = static_cast<std::size_t>(path.row);
    const auto* section = entry(row);
    if (!section) {
        return;
    }
    // Set before reporting, so `chosenIndex()` passes the new row. `isExpand` is cleared first, so
    // picking a preset closes any open custom row.
    selectedIndex = row;
    isExpand = false;
    // A preset range clears the stored custom days before reporting. An entry that `preset` cannot
    // resolve is treated as the custom range and opens its row instead.
    if (const auto range = TransactionDateRange::preset(section->month, foundation::Date::now())) {
        removeStoredRange();
        reportRange(range->label(), range->serviceFrom(), range->serviceTo());
    } else {
        isExpand = true;
        scrollToBottom(nuvFilterListTableView(), false);
    }
    // The reload redraws every radio image and row height for the new choice.
    if (const auto table = nuvFilterListTableView()) {
        table->reloadData();
    }
}

void NuvFilterListBottomSheetViewController::reportRange(const std::string& label,
                                                         const std::string& fromDate,
                                                         const std::string& toDate) const {
    // Without a callback the choice is dropped. The index passed is `selectedIndex`, or 0 when it
    // is empty.
    if (selectedItem) {
        selectedItem(label, chosenIndex(), fromDate, toDate);
    }
}

// Builds the scene in code: a full-screen white view, a 40×4 grabber 8 points from the top, and
// the table from 24 points down to the bottom edge. The view holds the table as a subview, which
// keeps the weak outlet valid.
void NuvFilterListBottomSheetViewController::buildSceneView(ui::ViewController& controller) {
    auto& sheet = dynamic_cast<NuvFilterListBottomSheetViewController&>(controller);
    auto view = foundation::make<ui::View>(ui::Screen::main().bounds());
    view->setBackgroundColor(ui::Color::white());
    auto grabber = foundation::make<ui::View>();
    grabber->setBackgroundColor(ui::Color::rgba(0.88, 0.88, 0.9));
    grabber->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto table = foundation::make<ui::TableView>();
    table->setAccessibilityIdentifier("nuvFilterListTableView");
    table->setBackgroundColor(ui::Color::white());
    table->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->addSubview(grabber);
    view->addSubview(table);
    ui::LayoutConstraint::activate({
        grabber->topAnchor().equalTo(view->topAnchor(), 8),
        grabber->centerXAnchor().equalTo(view->centerXAnchor()),
        grabber->widthAnchor().equalToConstant(40),
        grabber->heightAnchor().equalToConstant(4),
        table->topAnchor().equalTo(view->topAnchor(), 24),
        table->leadingAnchor().equalTo(view->leadingAnchor()),
        table->trailingAnchor().equalTo(view->trailingAnchor()),
        table->bottomAnchor().equalTo(view->bottomAnchor()),
    });
    sheet.tableView_ = table;
    sheet.setView(view);
}

} // namespace quelvarin
