/*
 * Keeps a process-wide table of installed font names and weights, reached through
 * foundation::sharedInstance, and builds fonts against it. System fonts never consult the table.
 * named answers a font only for a name found there, with the weight recorded at install.
 */
#include "ui/graphics/Font.h"

#include "foundation/Shared.h"
#include "ui/graphics/TextMeasurer.h"

#include <map>

namespace ui::inline quelvarin_platform {

namespace {
// Installed font names and their weights; empty at the start of every test.
struct InstalledFonts {
    std::map<std::string, FontWeight> names;
};
InstalledFonts& installed() {
    return foundation::sharedInstance<InstalledFonts>();
}
} // namespace

Font Font::systemFont(double size, FontWeight weight) {
    // Always carries systemFontName, whatever name a caller may expect.
    return Font(systemFontName, size, weight, true);
}

std::optional<Font> Font::named(const std::string& name, double size) {
    const auto found = installed().names.find(name);
    if (found == installed().names.end()) {
        return std::nullopt;
    }
    // The weight comes from the install, not the caller; the size is passed through unchanged.
    return Font(name, size, found->second, false);
}

void Font::install(const std::string& name, FontWeight weight) {
    // operator[] means installing a name again replaces its weight.
    installed().names[name] = weight;
}

void Font::uninstallAll() {
    installed().names.clear();
}

bool Font::isInstalled(const std::string& name) {
    return installed().names.count(name) != 0;
}

Font Font::withSize(double size) const {
    // Keeps the name, weight and system flag; only the size changes.
    return Font(name_, size, weight_, system_);
}

double Font::lineHeight() const {
    return TextMeasurer::lineHeight(*this);
}

double Font::weightValue(FontWeight weight) {
    switch (weight) {
    case FontWeight::ultraLight:
        return -0.8;
    case FontWeight::thin:
        return -0.6;
    case FontWeight::light:
        return -0.4;
    case FontWeight::regular:
        return 0;
    case FontWeight::medium:
        return 0.23;
    case FontWeight::semibold:
        return 0.3;
    case FontWeight::bold:
        return 0.4;
    case FontWeight::heavy:
        return 0.56;
    case FontWeight::black:
        return 0.62;
    }
    // Reached only for a value outside the enumerators, such as one produced by a cast.
    return 0;
}

} // namespace ui::inline quelvarin_platform
