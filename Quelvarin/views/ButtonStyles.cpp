#include "Quelvarin/views/ButtonStyles.h"

#include "Quelvarin/views/Colour.h"
#include "Quelvarin/views/HexColor.h"
#include "ui/controls/Button.h"
#include "ui/graphics/Layer.h"

#include <string>

namespace quelvarin {

namespace {
constexpr const char* styleFontName = "SFProDisplay-Regular";

/// The product's views ask for a named font and take the 16-point system font without it.
ui::Font styleFont() {
    return ui::Font::named(styleFontName, 18).value_or(ui::Font::systemFont(16));
}

ui::Color paletteColor(Colour colour) {
    return opaqueColorFromHex(std::string(rawValue(colour)));
}

/// What both styles share: no highlight tint on the image, 10-point side insets, corners 10 and the
/// shrinking title.
void applyCommonStyle(ui::Button& button) {
    button.setAdjustsImageWhenHighlighted(false);
    button.setContentEdgeInsets({0, 10, 0, 10});
    button.layer()->setCornerRadius(10);
    button.titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button.titleLabel()->setFont(styleFont());
}
} // namespace

void setPrimaryButtonStyle(ui::Button& button, bool withShadow) {
    applyCommonStyle(button);
    button.setBackgroundColor(themeColor());
    button.setTitleColor(ui::Color::white());
    if (withShadow) {
        const auto& layer = button.layer();
        layer->setShadowOffset({0, 5});
        layer->setShadowColor(paletteColor(Colour::lightGrey));
        layer->setShadowOpacity(1.0F);
        layer->setShadowRadius(5);
    }
}

void setSecondaryButtonStyle(ui::Button& button) {
    applyCommonStyle(button);
    button.setTitleColor(themeColor());
    button.layer()->setBorderWidth(1);
    button.layer()->setBorderColor(paletteColor(Colour::primary));
}

} // namespace quelvarin
