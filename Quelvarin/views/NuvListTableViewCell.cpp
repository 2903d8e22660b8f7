#include "Quelvarin/views/NuvListTableViewCell.h"

#include "Quelvarin/views/FrameworkNib.h"
#include "ui/graphics/Layer.h"

namespace quelvarin {

namespace {
constexpr double cellWidth = 375;
constexpr double cellHeight = 56;
constexpr double inset = 8;

[[maybe_unused]] const bool registered = registerFrameworkNib(NuvListTableViewCell::nibName, [](const auto&) {
    auto cell = makeNibCell<NuvListTableViewCell>({cellWidth, cellHeight});
    auto panel =
        foundation::make<ui::View>(ui::Rect{inset, inset / 2, cellWidth - 2 * inset, cellHeight - inset});
    panel->setBackgroundColor(ui::Color::white());
    panel->setAutoresizingMask(flexibleSize);
    cell->contentView()->addSubview(panel);
    auto title = foundation::make<ui::Label>(
        ui::Rect{inset, 0, panel->bounds().width() - 2 * inset, panel->bounds().height()});
    title->setAutoresizingMask(flexibleSize);
    panel->addSubview(title);
    cell->viewContent = panel;
    cell->listTitleLbl = title;
    cell->awakeFromNib();
    return std::vector<std::shared_ptr<foundation::Object>>{cell};
});
} // namespace

void NuvListTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    if (const auto panel = viewContent.lock()) {
        panel->layer()->setCornerRadius(8);
    }
}

} // namespace quelvarin
