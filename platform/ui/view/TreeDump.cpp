/*
 * Writes a view tree depth-first into one string: each view's line, then the lines of its subviews
 * in subview order, one level deeper, with only attributes that differ from a plain visible view.
 */
#include "ui/view/TreeDump.h"

#include "foundation/PrintableText.h"

#include <cstdio>

namespace ui::inline quelvarin_platform {

namespace {

std::string number(double value) {
    char text[32];
    // %g keeps up to six significant digits with no trailing zeros: 320 prints as "320", 0.5 as
    // "0.5".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

void dumpLine(const View& view, int depth, std::string& out) {
    // Two spaces per level: a view at depth 2 starts after four spaces.
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += view.typeName();
    if (!view.accessibilityIdentifier().empty()) {
        out += " #" + foundation::printableText(view.accessibilityIdentifier());
    }
    if (view.tag() != 0) {
        out += " tag=" + std::to_string(view.tag());
    }
    const Rect f = view.frame();
    out += " frame=(" + number(f.x()) + " " + number(f.y()) + "; " + number(f.width()) + " " +
           number(f.height()) + ")";
    if (view.isHidden()) {
        out += " hidden";
    }
    if (view.alpha() != 1) {
        out += " alpha=" + number(view.alpha());
    }
    if (!view.isUserInteractionEnabled()) {
        out += " noInteraction";
    }
    if (const auto text = view.visibleText()) {
        // For a view showing a secret the text is replaced whatever it holds, so neither its
        // content nor its length reaches the dump.
        out += " text=" + (view.showsSecret() ? std::string("\"<secret>\"") : foundation::quotedText(*text));
    }
    if (const auto background = view.backgroundColor()) {
        // Resolved against the view's traits, so a dynamic colour prints as the value it shows in
        // the current style.
        out += " bg=" + background->resolved(view.traitCollection()).hexString();
    }
    for (const auto& attribute : view.dumpAttributes()) {
        out += " " + attribute;
    }
    out += "\n";
    // Recursion follows subview order, back to front.
    for (const auto& child : view.subviews()) {
        dumpLine(*child, depth + 1, out);
    }
}

} // namespace

std::string dumpTree(const std::shared_ptr<View>& view) {
    std::string out;
    // A null view yields an empty string.
    if (view) {
        dumpLine(*view, 0, out);
    }
    return out;
}

} // namespace ui::inline quelvarin_platform
