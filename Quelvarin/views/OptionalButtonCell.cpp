/*
 * Draws one chip of the option list: a button filling the cell's content view, set up as filled
 * (primary) or outlined (secondary) by `configure` and repainted chosen or unchosen by
 * `updateSelectionStyle`. The stored `buttonType` decides the border width that both
 * `setupButtonAppearance` and the unchosen style apply. `configure` must therefore run before a
 * selection style for an outlined chip to get its outline. Cells are built in code under the nib
 * name and awoken by the builder.
 */
#include "Quelvarin/views/OptionalButtonCell.h"

#include "Ostrevalkine/controls/NuvButtonColorConfigModel.h"
#include "Ostrevalkine/controls/NuvButtonConfigModel.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "ui/graphics/Layer.h"

namespace quelvarin {

namespace {
constexpr double outlineWidth = 1.5;
constexpr double chipIconSize = 20;

ui::Font chipFont() {
    return ui::Font::systemFont(14, ui::FontWeight::semibold);
}
} // namespace

void OptionalButtonCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        // A 100 by 40 cell; autoresizing keeps the button at the content view's size when the list
        // resizes the cell.
        auto cell = makeNibCell<OptionalButtonCell>({100, 40});
        auto button = ostrevalkine::NuvButton::create(cell->contentView()->bounds());
        button->setAutoresizingMask(flexibleSize);
        cell->contentView()->addSubview(button);
        cell->optionBtn = button;
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void OptionalButtonCell::awakeFromNib() {
    ui::CollectionViewCell::awakeFromNib();
    setupButtonAppearance();
}

// 1.5 only for secondary chips; primary or not yet configured chips get no border.
double OptionalButtonCell::borderWidth() const {
    return buttonType == ostrevalkine::ButtonTypes::secondary ? outlineWidth : 0;
}

void OptionalButtonCell::setupButtonAppearance() {
    const auto button = optionBtn.lock();
    if (!button) {
        return;
    }
    button->layer()->setCornerRadius(8);
    button->layer()->setBorderWidth(borderWidth());
    button->titleLabel()->setNumberOfLines(0);
    button->setContentEdgeInsets({5, 10, 5, 10});
    button->titleLabel()->setFont(chipFont());
    button->titleLabel()->sizeToFit();
    // The chips are amounts ("₹ 5,000"), which read left to right in every language.
    button->titleLabel()->setSemanticContentAttribute(ui::SemanticContentAttribute::forceLeftToRight);
    // Taps belong to the cell, so that the list selects the item.
    button->setUserInteractionEnabled(false);
}

void OptionalButtonCell::configure(DesignType designType, const std::optional<std::string>& title) {
    // Only `secondaryButton` is outlined; every other design type is drawn filled.
    const bool outlined = designType == DesignType::secondaryButton;
    auto colors = ostrevalkine::NuvButtonColorConfigModel::create();
    if (outlined) {
        colors->titleActive = opaqueColorFromHex(unselectedTitleColor);
        colors->backgroundActive = ui::Color::white();
        colors->borderActive = opaqueColorFromHex(unselectedOptionBorderColor);
    } else {
        colors->titleActive = ui::Color::white();
        colors->backgroundActive = opaqueColorFromHex(unselectedOptionBorderColor);
    }
    const auto content =
        ostrevalkine::NuvButtonConfigModel::create(title, nullptr, nullptr, colors, chipFont(), chipIconSize);
    // Set before `setupButtonAppearance` so the border follows the new type.
    buttonType = outlined ? ostrevalkine::ButtonTypes::secondary : ostrevalkine::ButtonTypes::primary;
    if (const auto button = optionBtn.lock()) {
        button->NuvSetupButton(*buttonType, ostrevalkine::ButtonStyle::text, content);
    }
    // Reapplies the radius, border, insets and font over the button's own setup.
    setupButtonAppearance();
}

void OptionalButtonCell::updateSelectionStyle(bool isSelected) {
    const auto button = optionBtn.lock();
    if (!button) {
        return;
    }
    // A chosen chip is drawn filled with no border; an unchosen one returns to white with its
    // type's border.
    if (isSelected) {
        button->titleLabel()->setTextColor(ui::Color::white());
        button->setBackgroundColor(opaqueColorFromHex(selectedOptionBGColor));
        button->layer()->setBorderWidth(0);
    } else {
        button->titleLabel()->setTextColor(opaqueColorFromHex(unselectedTitleColor));
        button->setBackgroundColor(ui::Color::white());
        button->layer()->setBorderWidth(borderWidth());
    }
}

} // namespace quelvarin
