/*
 * Converts hex colour text or a packed 0xRRGGBB integer to a ui::Color, and a colour back to
 * "#RRGGBB" text. Text is normalised, checked against a three-or-six-digit pattern, expanded, and
 * split into byte pairs that are each scanned and scaled to 0...1.
 */
#include "Ostrevalkine/theme/ColorFromHex.h"

#include "foundation/Regex.h"
#include "foundation/Scanner.h"
#include "foundation/Text.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace ostrevalkine {

namespace {
bool isHexColorText(std::string_view text) {
    static const auto pattern = foundation::Regex::make("(^[0-9A-Fa-f]{6}$)|(^[0-9A-Fa-f]{3}$)");
    return pattern && pattern->firstMatch(text).has_value();
}

double hexComponent(std::string_view digits) {
    foundation::Scanner scanner(digits);
    return static_cast<double>(scanner.scanHexInt64().value_or(0)) / 255.0;
}
} // namespace

ui::Color colorFromHex(std::string_view hex, double alpha) {
    std::string text = foundation::uppercased(foundation::trimmed(hex));
    if (text.starts_with('#')) {
        text.erase(0, 1);
    }
    // One or two characters are tripled, so "A" becomes "AAA" and "AB" becomes "ABABAB"; empty
    // text stays empty and fails the check.
    if (text.size() < 3) {
        text = text + text + text;
    }
    if (!isHexColorText(text)) {
        return ui::Color::rgba(0, 0, 0, 0);
    }
    // Each of the three digits doubles: "F0A" becomes "FF00AA".
    if (text.size() == 3) {
        text = {text[0], text[0], text[1], text[1], text[2], text[2]};
    }
    const std::string_view digits(text);
    return ui::Color::rgba(hexComponent(digits.substr(0, 2)), hexComponent(digits.substr(2, 2)),
                           hexComponent(digits.substr(4, 2)), alpha);
}

ui::Color colorFromHex(std::int64_t value, double alpha) {
    const auto component = [value](int shift) {
        // Each byte is masked after the shift: 0x336699 gives 0x33, 0x66, 0x99, that is 0.2, 0.4,
        // 0.6.
        return static_cast<double>((value >> shift) & 0xFF) / 255.0;
    };
    return ui::Color::rgba(component(16), component(8), component(0), alpha);
}

std::optional<std::string> hexValue(const ui::Color& color) {
    // A grey reports the same value for red, green and blue, as its RGB form does.
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;
    color.getRed(red, green, blue, alpha);
    const std::array<double, 3> components{red * 255, green * 255, blue * 255};
    std::array<int, 3> whole{};
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!std::isfinite(components[i])) {
            return std::nullopt;
        }
        // The cast truncates toward zero: a red of 0.5 gives 127.5, then 127, written as 7F.
        whole[i] = static_cast<int>(components[i]);
    }
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X", whole[0], whole[1], whole[2]);
    return std::string(text.data());
}

} // namespace ostrevalkine
