#pragma once

#include "dispatch/RequiresCpp20.h"

#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {

/// Font weights with the platform's numeric values (−1…1).
enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

/// A font: a name, a point size and a weight. System fonts always exist; a named font exists only
/// when its name is installed (`Font::install`), which nothing does by default, so callers that
/// ask for a named font take their fallback.
class Font {
public:
    /// The platform's system font name, reported by `fontName()` for system fonts.
    static constexpr const char* systemFontName = ".SFUI";

    /// The 17-point regular system font.
    Font() = default;
    static Font systemFont(double size, FontWeight weight = FontWeight::regular);
    static Font boldSystemFont(double size) { return systemFont(size, FontWeight::bold); }
    /// The named font, or nothing when that name is not installed.
    static std::optional<Font> named(const std::string& name, double size);

    /// Makes `name` available to `named` (reset per test).
    static void install(const std::string& name, FontWeight weight = FontWeight::regular);
    static void uninstallAll();
    static bool isInstalled(const std::string& name);

    const std::string& fontName() const { return name_; }
    double pointSize() const { return size_; }
    FontWeight weight() const { return weight_; }
    bool isSystemFont() const { return system_; }
    /// The same font at another size.
    Font withSize(double size) const;
    /// Height of one line of text (see TextMeasurer).
    double lineHeight() const;
    /// The numeric weight the platform uses (regular 0, medium 0.23, semibold 0.3, bold 0.4, …).
    static double weightValue(FontWeight weight);

    bool operator==(const Font&) const = default;

private:
    Font(std::string name, double size, FontWeight weight, bool system)
        : name_(std::move(name))
        , size_(size)
        , weight_(weight)
        , system_(system) {}

    std::string name_ = systemFontName;
    double size_ = 17;
    FontWeight weight_ = FontWeight::regular;
    bool system_ = true;
};

} // namespace ui::inline quelvarin_platform
