/*
 * Builds and drives the label/value row used in transaction detail tables. registerNib assembles
 * the cell in code under nibName and wires two wrapping labels with constraints, keeping them
 * through weak outlets. dequeue takes a reusable cell from a table that setUpDetailTable has
 * prepared and fills it. linesHeight refills one shared prototype detail after detail to measure
 * the lines. The 40-point floor in lineHeight is used both by the constraints and by linesHeight,
 * so both change together.
 */
#include "Quelvarin/transactions/NuvDetailsTableViewCell.h"

#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/NuvHeaderViewTableViewCell.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/lists/TableView.h"
#include "ui/view/Label.h"

#include <algorithm>

namespace quelvarin {

namespace {
// Space between each label and the nearer side of the row.
constexpr double detailSideInset = 16;
// A line is at least 40 points high, as the dispute form counts them: its labels keep 10 above
// and below.
constexpr double lineHeight = 40;
constexpr double labelInset = 10;
} // namespace

// The label on the leading side, the value on the trailing side; a long label or value wraps and
// the row grows with it.
void NuvDetailsTableViewCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        // The 375 by 40 frame is only the starting size; the constraints below decide the real
        // one.
        auto cell = makeNibCell<NuvDetailsTableViewCell>({375, 40});
        const auto content = cell->contentView();
        auto name = foundation::make<ui::Label>();
        name->setFont(ui::Font::systemFont(14));
        name->setTextColor(ui::Color::rgba(0.51, 0.49, 0.53));
        // A caption longer than its column ("Transaction Date & Time") wraps rather than truncate.
        name->setNumberOfLines(0);
        auto value = foundation::make<ui::Label>();
        value->setFont(ui::Font::systemFont(14, ui::FontWeight::medium));
        value->setTextColor(ui::Color::rgba(0.004, 0.012, 0.137));
        value->setNumberOfLines(0);
        // Amounts, dates and references read left to right in every language, set against the
        // trailing edge of the row.
        value->setSemanticContentAttribute(ui::SemanticContentAttribute::forceLeftToRight);
        // In a right-to-left layout the value's trailing edge is its left side, so it aligns left
        // there and right otherwise. The direction is read once, when the cell is built.
        value->setTextAlignment(content->effectiveUserInterfaceLayoutDirection() ==
                                        ui::UserInterfaceLayoutDirection::rightToLeft
                                    ? ui::TextAlignment::left
                                    : ui::TextAlignment::right);
        for (const auto& label : {name, value}) {
            label->setTranslatesAutoresizingMaskIntoConstraints(false);
            content->addSubview(label);
        }
        // In a 375-point row the name column is 0.45 × 375 = 168.75 wide and the value gets 375 −
        // 16 − 168.75 − 8 − 16 = 166.25. Both labels keep 10 from the top and bottom, so the
        // taller one sets the row height. The name's 20-point minimum keeps the row at 10 + 20 +
        // 10 = 40.
        ui::LayoutConstraint::activate({
            name->leadingAnchor().equalTo(content->leadingAnchor(), detailSideInset),
            name->topAnchor().equalTo(content->topAnchor(), labelInset),
            name->bottomAnchor().equalTo(content->bottomAnchor(), -labelInset),
            name->widthAnchor().equalTo(content->widthAnchor(), 0.45, 0),
            value->leadingAnchor().equalTo(name->trailingAnchor(), 8),
            value->trailingAnchor().equalTo(content->trailingAnchor(), -detailSideInset),
            value->topAnchor().equalTo(content->topAnchor(), labelInset),
            value->bottomAnchor().equalTo(content->bottomAnchor(), -labelInset),
            name->heightAnchor().greaterThanOrEqualToConstant(lineHeight - 2 * labelInset),
        });
        cell->nameLbl = name;
        cell->valueLbl = value;
        // The outlets are set first so that awakeFromNib sees the labels.
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

std::shared_ptr<ui::TableViewCell> NuvDetailsTableViewCell::dequeue(ui::TableView& table,
                                                                    const TransactionDetailModel& detail) {
    // A cell of another class under this identifier yields a fresh empty cell, left unfilled.
    const auto cell = std::dynamic_pointer_cast<NuvDetailsTableViewCell>(table.dequeueReusableCell(nibName));
    if (!cell) {
        return foundation::make<ui::TableViewCell>();
    }
    cell->setSelectionStyle(SelectionStyle::none);
    cell->fill(detail);
    return cell;
}

void NuvDetailsTableViewCell::fill(const TransactionDetailModel& detail) {
    // The outlets are weak, so a label that no longer exists is skipped.
    if (const auto name = nameLbl.lock()) {
        name->setText(detail.name);
    }
    if (const auto value = valueLbl.lock()) {
        value->setText(detail.value);
    }
}

double NuvDetailsTableViewCell::linesHeight(const std::vector<TransactionDetailModel>& details,
                                            double width) {
    // Without a prototype each line counts as 40.
    const auto prototype = firstFrameworkNibObject<NuvDetailsTableViewCell>(nibName);
    double height = 0;
    for (const auto& detail : details) {
        double line = lineHeight;
        if (prototype) {
            // The same prototype is refilled for every detail, so afterwards it holds the last
            // one's texts.
            prototype->fill(detail);
            // Fitting at height 0 gives the smallest height the constraints allow at that width.
            // Three lines where one wraps to 56 give 40 + 56 + 40 = 136.
            line = std::max(line, prototype->systemLayoutSizeFitting({width, 0}).height);
        }
        height += line;
    }
    return height;
}

void NuvDetailsTableViewCell::setUpDetailTable(ui::TableView& table,
                                               const std::shared_ptr<ui::TableViewDataSource>& dataSource,
                                               const std::shared_ptr<ui::TableViewDelegate>& delegate) {
    table.registerNib(frameworkNib(nibName), nibName);
    // The header nib is registered too, so a table set up here can also dequeue header rows.
    table.registerNib(frameworkNib(NuvHeaderViewTableViewCell::nibName), NuvHeaderViewTableViewCell::nibName);
    // The estimate matches the 40-point floor; the actual heights come from each cell's
    // constraints.
    table.setEstimatedRowHeight(40);
    table.setRowHeight(ui::TableView::automaticDimension);
    table.setSeparatorStyle(ui::TableView::SeparatorStyle::none);
    table.setDelegate(delegate);
    table.setDataSource(dataSource);
}

} // namespace quelvarin
