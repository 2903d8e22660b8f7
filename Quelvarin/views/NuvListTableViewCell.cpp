/*
 * Builds the "NuvListTableViewCell" nib in code: a 375×56 cell holding a white panel inset by 8 at
 * the sides and 4 at the top and bottom, with a title label inset by 8 inside it. `layoutSubviews`
 * rounds the panel after each layout pass.
 */
#include "Quelvarin/views/NuvListTableViewCell.h"

#include "Quelvarin/views/FrameworkNib.h"
#include "ui/graphics/Layer.h"

namespace quelvarin {

namespace {
constexpr double listCellWidth = 375;
constexpr double listCellHeight = 56;
constexpr double listInset = 8;
} // namespace

void NuvListTableViewCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        auto cell = makeNibCell<NuvListTableViewCell>({listCellWidth, listCellHeight});
        auto panel = foundation::make<ui::View>(
            ui::Rect{listInset, listInset / 2, listCellWidth - 2 * listInset, listCellHeight - listInset});
        panel->setBackgroundColor(ui::Color::white());
        panel->setAutoresizingMask(flexibleSize);
        cell->contentView()->addSubview(panel);
        auto title = foundation::make<ui::Label>(
            ui::Rect{listInset, 0, panel->bounds().width() - 2 * listInset, panel->bounds().height()});
        title->setAutoresizingMask(flexibleSize);
        panel->addSubview(title);
        cell->viewContent = panel;
        cell->listTitleLbl = title;
        // Called only after both outlets are set.
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void NuvListTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    if (const auto panel = viewContent.lock()) {
        // Set after the base layout. If the panel is gone, the step is skipped.
        panel->layer()->setCornerRadius(8);
    }
}

} // namespace quelvarin
