/*
 * Builds a table row holding one NuvButton on a rounded card panel when the nib is loaded, and
 * styles that button from a list item. configureCell takes the button type and its active and
 * inactive colours from the item's design type, and the title from the localized field name. The
 * panel's corner radius is applied again on each layout pass, and the button's radius after each
 * setup.
 */
#include "Quelvarin/controls/ManageCardButtonTableCell.h"

#include "Ostrevalkine/controls/NuvButton.h"
#include "Ostrevalkine/controls/NuvButtonColorConfigModel.h"
#include "Quelvarin/controls/CardControlStyle.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "ui/graphics/Layer.h"

namespace quelvarin {

namespace {
using ostrevalkine::ButtonTypes;

constexpr double rowButtonHeight = 48;
constexpr double buttonRadius = 10;
constexpr double inactiveAlpha = 0.5;
} // namespace

// The button across a panel as wide as the row.
void ManageCardButtonTableCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        // The row is 24 points taller than the 48-point button, leaving 12 above and 12 below to
        // match the panel's top and bottom insets.
        auto cell = makeNibCell<ManageCardButtonTableCell>({375, rowButtonHeight + 24});
        cell->setBackgroundColor(ui::Color::clear());
        auto button = ostrevalkine::NuvButton::create();
        button->setAccessibilityIdentifier("customButton");
        const auto panel = addCardPanelHolding(*cell->contentView(), button,
                                               {12, cardPanelInset, 12, cardPanelInset}, rowButtonHeight);
        cell->outerView = panel;
        cell->customButton = button;
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void ManageCardButtonTableCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    if (const auto panel = outerView.lock()) {
        panel->layer()->setCornerRadius(cardPanelRadius);
    }
}

void ManageCardButtonTableCell::configureCell(const CardItemListModelResponse& item) {
    // In every case the inactive colours are the active theme colour at half alpha. A design type
    // other than the two button types keeps ButtonTypes::none, with a white background and a
    // theme-coloured title.
    const auto theme = themeColor();
    const auto colors = ostrevalkine::NuvButtonColorConfigModel::create();
    colors->backgroundActive = ui::Color::white();
    colors->backgroundInActive = ui::Color::white();
    colors->titleActive = theme;
    colors->titleInActive = theme.withAlphaComponent(inactiveAlpha);
    auto type = ButtonTypes::none;
    if (item.design_type == DesignType::primaryButton) {
        type = ButtonTypes::primary;
        colors->titleActive = ui::Color::white();
        colors->titleInActive = ui::Color::white();
        colors->backgroundActive = theme;
        colors->backgroundInActive = theme.withAlphaComponent(inactiveAlpha);
    } else if (item.design_type == DesignType::secondaryButton) {
        type = ButtonTypes::secondary;
        colors->borderActive = theme;
        colors->borderInActive = theme.withAlphaComponent(inactiveAlpha);
    }
    // With no field_name, the button gets no title at all rather than a localized empty one.
    const auto title = item.field_name ? std::optional(localizedText(*item.field_name)) : std::nullopt;
    const auto config = ostrevalkine::NuvButtonConfigModel::create(title, nullptr, nullptr, colors,
                                                                   ui::Font::systemFont(15), 20);
    // If the weak button is gone, the configuration is built but never applied.
    if (const auto button = customButton.lock()) {
        button->NuvSetupButton(type, ostrevalkine::ButtonStyle::text, config);
        button->layer()->setCornerRadius(buttonRadius);
    }
}

} // namespace quelvarin
