#include "Quelvarin/views/HexColor.h"

#include "Quelvarin/environment/NuvCDProtocol.h"
#include "foundation/Scanner.h"

namespace quelvarin {

std::optional<ui::Color> colorFromHex(std::string_view hex) {
    if (!hex.starts_with('#')) {
        return std::nullopt;
    }
    const auto digits = hex.substr(1);
    if (digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    const auto number = foundation::Scanner(digits).scanHexInt64();
    if (!number) {
        return std::nullopt;
    }
    const auto channel = [value = *number](int shift) {
        return static_cast<double>((value >> shift) & 0xFF) / 255.0;
    };
    if (digits.size() == 8) {
        return ui::Color::rgba(channel(24), channel(16), channel(8), channel(0));
    }
    return ui::Color::rgba(channel(16), channel(8), channel(0), 1.0);
}

ui::Color opaqueColorFromHex(const std::optional<std::string>& hex) {
    const auto color = hex ? colorFromHex(*hex) : std::nullopt;
    return color ? color->withAlphaComponent(1.0) : *colorFromHex(defaultThemeColorHex);
}

ui::Color themeColor() {
    return opaqueColorFromHex(NuvCDProtocol::shared()->themeColorHexString());
}

} // namespace quelvarin
