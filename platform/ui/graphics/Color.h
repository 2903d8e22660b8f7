#pragma once

#include "ui/app/TraitCollection.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {

/// An RGBA colour in sRGB (components 0…1), either fixed or dynamic: a dynamic colour resolves
/// through its provider against a trait collection (light/dark). Equality compares the colours
/// resolved against `TraitCollection::current()`, so a dynamic colour equals the fixed colour it
/// shows now.
class Color {
public:
    /// How the colour was made, as the platform reports its colour-space model.
    enum class Model { rgb, monochrome };

    Color() = default;
    static Color rgba(double red, double green, double blue, double alpha = 1);
    /// A grey: white 0 is black, 1 is white.
    static Color white(double white, double alpha = 1);
    /// Hue, saturation and brightness all 0…1.
    static Color hsba(double hue, double saturation, double brightness, double alpha = 1);
    /// A colour that asks `provider` for its fixed colour under each trait collection.
    static Color dynamic(std::function<Color(const TraitCollection&)> provider);
    /// `light` under the light (and unspecified) style, `dark` under the dark one.
    static Color dynamic(const Color& light, const Color& dark);

    // Named system colours.
    static Color clear();
    static Color black();
    static Color white();
    static Color gray();
    static Color darkGray();
    static Color lightGray();
    static Color red();
    static Color green();
    static Color blue();
    static Color systemBlue();
    static Color systemGray();
    static Color systemBackground();
    static Color label();

    bool isDynamic() const { return static_cast<bool>(provider_); }
    /// The fixed colour under `traits` (a fixed colour answers itself).
    Color resolved(const TraitCollection& traits) const;
    /// The fixed colour under the current traits (the platform's `cgColor`).
    Color cgColor() const { return resolved(TraitCollection::current()); }
    /// The same colour with another alpha (a dynamic colour stays dynamic).
    Color withAlphaComponent(double alpha) const;

    // Components of the colour resolved against the current traits.
    double redComponent() const;
    double greenComponent() const;
    double blueComponent() const;
    double alphaComponent() const;
    /// All four components at once (the platform's getRed).
    void getRed(double& red, double& green, double& blue, double& alpha) const;
    /// 2 for monochrome colours (white, alpha), 4 for RGB ones, as the platform counts them.
    int numberOfComponents() const;
    Model model() const;
    /// Hue, saturation and brightness of the resolved colour, each 0…1.
    void getHue(double& hue, double& saturation, double& brightness, double& alpha) const;
    /// "#RRGGBBAA" of the resolved colour, for dumps and messages.
    std::string hexString() const;

    bool operator==(const Color& other) const;

private:
    double red_ = 0;
    double green_ = 0;
    double blue_ = 0;
    double alpha_ = 0;
    Model model_ = Model::rgb;
    std::shared_ptr<const std::function<Color(const TraitCollection&)>> provider_;
};

/// Equality of optional colours: both absent, or both present and equal.
bool sameColor(const std::optional<Color>& first, const std::optional<Color>& second);

} // namespace ui::inline quelvarin_platform
