/*
 * Builds fixed colours by clamping each component into 0…1, and dynamic colours by wrapping a
 * provider function in a shared pointer so that copies of the colour share one provider. Every
 * query (components, model, hue, hex text, equality) first calls cgColor(). That call resolves a
 * dynamic colour against the current traits and returns a fixed colour unchanged, and the query
 * then reads the fixed colour's fields. withAlphaComponent keeps a dynamic colour dynamic by
 * wrapping it in a new provider that resolves first and then sets the alpha. Because equality
 * compares resolved components, comparing dynamic colours depends on the traits that are current
 * at the call.
 */
#include "ui/graphics/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ui::inline quelvarin_platform {

namespace {
// Every stored component passes through here, so out-of-range input such as 1.5 or -0.2 is kept as
// 1 or 0.
double clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}
} // namespace

// The model stays rgb and provider_ stays empty, so the result is a fixed RGB colour.
Color Color::rgba(double red, double green, double blue, double alpha) {
    Color color;
    color.red_ = clamp01(red);
    color.green_ = clamp01(green);
    color.blue_ = clamp01(blue);
    color.alpha_ = clamp01(alpha);
    return color;
}

Color Color::white(double white, double alpha) {
    Color color = rgba(white, white, white, alpha);
    // Set after rgba so that model() reports monochrome and numberOfComponents answers 2 for greys
    // made here.
    color.model_ = Model::monochrome;
    return color;
}

Color Color::hsba(double hue, double saturation, double brightness, double alpha) {
    // Only the fractional part of hue is used, so 1.25 and -0.75 both act as 0.25. Multiplying by
    // 6 gives the position across the six sectors of the colour wheel, for example 0.25 becomes
    // 1.5.
    const double h = (hue - std::floor(hue)) * 6;
    const double s = clamp01(saturation);
    const double v = clamp01(brightness);
    // The % 6 sends an h of exactly 6, which rounding of a tiny negative hue can produce, back to
    // sector 0.
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    // Worked example: hue 0.25, saturation 1, brightness 1 gives h 1.5, sector 1, f 0.5, p 0 and q
    // 0.5, so the result is rgba(0.5, 1, 0).
    switch (sector) {
    case 0:
        return rgba(v, t, p, alpha);
    case 1:
        return rgba(q, v, p, alpha);
    case 2:
        return rgba(p, v, t, alpha);
    case 3:
        return rgba(p, q, v, alpha);
    case 4:
        return rgba(t, p, v, alpha);
    default:
        return rgba(v, p, q, alpha);
    }
}

Color Color::dynamic(std::function<Color(const TraitCollection&)> provider) {
    Color color;
    // The provider is held through a shared pointer to const, so copies share one function. The
    // colour's own components stay at zero and are never read while it is dynamic.
    color.provider_ =
        std::make_shared<const std::function<Color(const TraitCollection&)>>(std::move(provider));
    return color;
}

Color Color::dynamic(const Color& light, const Color& dark) {
    return dynamic([light, dark](const TraitCollection& traits) {
        // Any style other than dark, including unspecified, picks the light colour. Both colours
        // are captured by value.
        return traits.userInterfaceStyle == UserInterfaceStyle::dark ? dark : light;
    });
}

Color Color::clear() {
    // A transparent monochrome black.
    return white(0, 0);
}
Color Color::black() {
    return white(0, 1);
}
Color Color::white() {
    return white(1, 1);
}
Color Color::gray() {
    return white(0.5, 1);
}
Color Color::darkGray() {
    return white(1.0 / 3.0, 1);
}
Color Color::lightGray() {
    return white(2.0 / 3.0, 1);
}
Color Color::red() {
    return rgba(1, 0, 0);
}
Color Color::green() {
    return rgba(0, 1, 0);
}
Color Color::blue() {
    return rgba(0, 0, 1);
}
Color Color::systemBlue() {
    // Light and dark variants, written as 0…255 channel values divided by 255.
    return dynamic(rgba(0, 122.0 / 255, 1), rgba(10.0 / 255, 132.0 / 255, 1));
}
Color Color::systemGray() {
    return rgba(142.0 / 255, 142.0 / 255, 147.0 / 255);
}
Color Color::systemBackground() {
    return dynamic(white(1, 1), white(0, 1));
}
Color Color::label() {
    return dynamic(white(0, 1), white(1, 1));
}

Color Color::resolved(const TraitCollection& traits) const {
    if (!provider_) {
        return *this;
    }
    // A provider may itself answer a dynamic colour; resolve until fixed.
    Color color = (*provider_)(traits);
    // Each dynamic result is resolved again under the same traits, and the recursion stops at the
    // first fixed colour a provider returns.
    return color.provider_ ? color.resolved(traits) : color;
}

Color Color::withAlphaComponent(double alpha) const {
    if (provider_) {
        auto base = *this;
        // The copy carries the old provider. Its resolved result is fixed, so the inner
        // withAlphaComponent call takes the fixed branch below.
        return dynamic([base, alpha](const TraitCollection& traits) {
            return base.resolved(traits).withAlphaComponent(alpha);
        });
    }
    Color color = *this;
    color.alpha_ = clamp01(alpha);
    return color;
}

double Color::redComponent() const {
    // Each accessor resolves on its own. getRed resolves once, so its four values come from a
    // single resolution.
    return cgColor().red_;
}
double Color::greenComponent() const {
    return cgColor().green_;
}
double Color::blueComponent() const {
    return cgColor().blue_;
}
double Color::alphaComponent() const {
    return cgColor().alpha_;
}

void Color::getRed(double& red, double& green, double& blue, double& alpha) const {
    const Color fixed = cgColor();
    red = fixed.red_;
    green = fixed.green_;
    blue = fixed.blue_;
    alpha = fixed.alpha_;
}

int Color::numberOfComponents() const {
    // model() resolves first, so a dynamic colour reports the model of whatever it resolves to
    // now.
    return model() == Model::monochrome ? 2 : 4;
}

Color::Model Color::model() const {
    return cgColor().model_;
}

void Color::getHue(double& hue, double& saturation, double& brightness, double& alpha) const {
    const Color fixed = cgColor();
    // This is the inverse of hsba. For example, (0.5, 1, 0) gives max 1, min 0 and delta 1; green
    // is the max, so sixths is (0 − 0.5) + 2 = 1.5 and hue is 0.25.
    const double maximum = std::max({fixed.red_, fixed.green_, fixed.blue_});
    const double minimum = std::min({fixed.red_, fixed.green_, fixed.blue_});
    const double delta = maximum - minimum;
    brightness = maximum;
    saturation = maximum == 0 ? 0 : delta / maximum;
    alpha = fixed.alpha_;
    // Greys have no hue, so the answer is 0, which also avoids dividing by a zero delta.
    if (delta == 0) {
        hue = 0;
        return;
    }
    double sixths = 0;
    // When channels tie for the maximum, red is checked before green, and green before blue.
    if (maximum == fixed.red_) {
        // Adding 6 before fmod wraps a negative value. For example, (1, 0, 0.5) gives −0.5 + 6 =
        // 5.5, so hue is about 0.917.
        sixths = std::fmod((fixed.green_ - fixed.blue_) / delta + 6, 6);
    } else if (maximum == fixed.green_) {
        sixths = (fixed.blue_ - fixed.red_) / delta + 2;
    } else {
        sixths = (fixed.red_ - fixed.green_) / delta + 4;
    }
    hue = sixths / 6;
}

std::string Color::hexString() const {
    const Color fixed = cgColor();
    // lround rounds halves away from zero, so 0.5 × 255 = 127.5 becomes 128. Clamped components
    // always fit in two hex digits.
    const auto byte = [](double component) { return static_cast<unsigned>(std::lround(component * 255)); };
    // Ten bytes: the '#', eight hex digits and the terminator.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(fixed.red_), byte(fixed.green_),
                  byte(fixed.blue_), byte(fixed.alpha_));
    return text;
}

bool Color::operator==(const Color& other) const {
    const Color mine = cgColor();
    const Color theirs = other.cgColor();
    // Components made from 0…255 values round-trip with small float error; compare at 1/1000.
    const auto near = [](double x, double y) { return std::fabs(x - y) < 1e-3; };
    return near(mine.red_, theirs.red_) && near(mine.green_, theirs.green_) &&
           near(mine.blue_, theirs.blue_) && near(mine.alpha_, theirs.alpha_);
}

bool sameColor(const std::optional<Color>& first, const std::optional<Color>& second) {
    // When either colour is absent, the two are equal only if both are absent.
    if (!first || !second) {
        return !first && !second;
    }
    return *first == *second;
}

} // namespace ui::inline quelvarin_platform
