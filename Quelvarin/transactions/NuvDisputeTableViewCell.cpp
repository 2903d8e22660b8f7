/*
 * Builds the dispute form's transaction row: a title label over a non-scrolling inner table, with
 * the cell itself as that table's data source and delegate. The inner table shows
 * transactionDetailList one line per row through NuvDetailsTableViewCell, so the list must be set
 * before the inner table loads. The inner table cannot scroll, so the outer table has to give the
 * row its full height. heightFor computes that height from the same line measurements.
 */
#include "Quelvarin/transactions/NuvDisputeTableViewCell.h"

#include "Quelvarin/transactions/NuvDetailsTableViewCell.h"
#include "Quelvarin/transactions/StatementsScene.h"
#include "Quelvarin/transactions/TransactionPreferences.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/NuvHeaderViewTableViewCell.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/lists/TableView.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {
constexpr double disputeTitleTop = 8;
// heightFor counts the title as one 20-point line.
constexpr double titleLine = 20;
constexpr double disputeTitleGap = 4;
} // namespace

// The title across the top, the lines under it filling the row.
void NuvDisputeTableViewCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        auto cell = makeNibCell<NuvDisputeTableViewCell>({375, 310});
        const auto content = cell->contentView();
        auto title =
            makeConstrainedLabel(ui::Font::systemFont(16, ui::FontWeight::semibold), ui::Color::black());
        auto table = foundation::make<ui::TableView>();
        table->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Scrolling is off, so every line has to fit inside the row.
        table->setScrollEnabled(false);
        table->setBackgroundColor(ui::Color::white());
        content->addSubview(title);
        content->addSubview(table);
        ui::LayoutConstraint::activate({
            title->topAnchor().equalTo(content->topAnchor(), disputeTitleTop),
            title->leadingAnchor().equalTo(content->leadingAnchor(), 16),
            title->trailingAnchor().equalTo(content->trailingAnchor(), -16),
            table->topAnchor().equalTo(title->bottomAnchor(), disputeTitleGap),
            table->leadingAnchor().equalTo(content->leadingAnchor()),
            table->trailingAnchor().equalTo(content->trailingAnchor()),
            table->bottomAnchor().equalTo(content->bottomAnchor()),
        });
        cell->titleLbl = title;
        cell->nuvDisputeTransTableView = table;
        // The outlets are set first; awakeFromNib fills the title and sets up the inner table.
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

double NuvDisputeTableViewCell::heightFor(const std::vector<TransactionDetailModel>& details, double width) {
    // The title takes 8 + 20 + 4 = 32 above the lines, so four lines of 40 give a row of 32 + 160
    // = 192.
    return disputeTitleTop + titleLine + disputeTitleGap +
           NuvDetailsTableViewCell::linesHeight(details, width);
}

void NuvDisputeTableViewCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    if (const auto title = titleLbl.lock()) {
        // The section with sequence 1 gives the title; without that section the title is cleared.
        const auto section = raiseIssueSection(loadedCardPreferences(), 1);
        title->setText(section ? section->header : std::nullopt);
    }
    if (const auto table = nuvDisputeTransTableView.lock()) {
        NuvDetailsTableViewCell::setUpDetailTable(*table, sharedAs<NuvDisputeTableViewCell>(),
                                                  sharedAs<NuvDisputeTableViewCell>());
    }
}

int NuvDisputeTableViewCell::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(transactionDetailList.size());
}

std::shared_ptr<ui::TableViewCell> NuvDisputeTableViewCell::cellForRowAt(ui::TableView& tableView,
                                                                         const ui::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row past the end of the list yields a plain empty cell.
    return row < transactionDetailList.size()
               ? NuvDetailsTableViewCell::dequeue(tableView, transactionDetailList[row])
               : foundation::make<ui::TableViewCell>();
}

std::optional<double> NuvDisputeTableViewCell::heightForRowAt(ui::TableView&, const ui::IndexPath&) {
    // Automatic height lets each line size itself from its constraints.
    return ui::TableView::automaticDimension;
}

} // namespace quelvarin
