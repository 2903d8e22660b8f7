#include "Quelvarin/views/DropDownTableViewCell.h"

#include "Quelvarin/views/FrameworkNib.h"

namespace quelvarin {

namespace {
constexpr double dropDownRowHeight = 45;
constexpr double dropDownInset = 16;
} // namespace

void DropDownTableViewCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        auto cell = makeNibCell<DropDownTableViewCell>({300, dropDownRowHeight});
        auto label = foundation::make<ui::Label>(
            ui::Rect{dropDownInset, 0, 300 - 2 * dropDownInset, dropDownRowHeight});
        label->setAutoresizingMask(flexibleSize);
        cell->contentView()->addSubview(label);
        cell->dropDownListLabel = label;
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void DropDownTableViewCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    if (const auto label = dropDownListLabel.lock()) {
        label->setTextColor(ui::Color::black());
        label->setFont(ui::Font::systemFont(14));
    }
}

} // namespace quelvarin
