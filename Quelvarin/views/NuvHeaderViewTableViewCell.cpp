/*
 * Builds the "NuvHeaderViewTableViewCell" nib in code: a 375×50 cell whose content view holds a
 * main view with an inset label. It stores both views in the cell's weak outlets, then calls
 * `awakeFromNib`, which sets the label's text colour.
 */
#include "Quelvarin/views/NuvHeaderViewTableViewCell.h"

#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"

namespace quelvarin {

namespace {
constexpr double headerCellWidth = 375;
constexpr double headerCellHeight = 50;
constexpr double headerInset = 16;
} // namespace

void NuvHeaderViewTableViewCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        auto cell = makeNibCell<NuvHeaderViewTableViewCell>({headerCellWidth, headerCellHeight});
        auto main = foundation::make<ui::View>(cell->contentView()->bounds());
        main->setAutoresizingMask(flexibleSize);
        cell->contentView()->addSubview(main);
        auto header = foundation::make<ui::Label>(
            ui::Rect{headerInset, 0, headerCellWidth - 2 * headerInset, headerCellHeight});
        header->setFont(ui::Font::systemFont(16, ui::FontWeight::semibold));
        header->setAutoresizingMask(flexibleSize);
        main->addSubview(header);
        // The outlets are weak; the subview hierarchy keeps the views alive.
        cell->mainView = main;
        cell->headerLbl = header;
        // Called after the outlets are set, so `setupHeaderView` finds the label.
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void NuvHeaderViewTableViewCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    setupHeaderView();
}

void NuvHeaderViewTableViewCell::setupHeaderView() {
    // If the label is gone, the colour is left alone.
    if (const auto header = headerLbl.lock()) {
        header->setTextColor(opaqueColorFromHex("#000000"));
    }
}

} // namespace quelvarin
