#include "render/TextPainter.h"

#include "render/FontSystem.h"
#include "render/TextLayout.h"

#include <algorithm>

namespace ui::render {

namespace {

guint16 channel(double value) {
    return static_cast<guint16>(std::clamp(value, 0.0, 1.0) * 65535 + 0.5);
}

void insert(PangoAttrList* list, PangoAttribute* attribute, std::size_t start, std::size_t end) {
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

bool isBold(const Font& font) {
    return font.weight() >= FontWeight::semibold;
}

// The attributes of one line: each piece in its run's font (bold ones in the condensed face when
// asked), colour and underline.
AttrListHandle attributesOf(const TextLayout::Line& line, const TextBlock& block,
                            const TraitCollection& traits, bool condenseBold = false) {
    AttrListHandle list(pango_attr_list_new());
    std::size_t start = 0;
    for (const auto& piece : line.pieces) {
        const auto& run = block.runs[piece.run];
        const std::size_t end = start + piece.text.size();
        auto description = FontSystem::description(run.font, run.italic, condenseBold && isBold(run.font));
        insert(list.get(), pango_attr_font_desc_new(description.get()), start, end);
        double red = 0, green = 0, blue = 0, alpha = 0;
        run.color.value_or(block.color).resolved(traits).getRed(red, green, blue, alpha);
        insert(list.get(), pango_attr_foreground_new(channel(red), channel(green), channel(blue)), start,
               end);
        insert(list.get(), pango_attr_foreground_alpha_new(channel(alpha)), start, end);
        if (run.underline) {
            insert(list.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
        }
        start = end;
    }
    return list;
}

double alignedX(const TextBlock& block, double width) {
    switch (block.alignment) {
    case TextAlignment::center:
        return block.area.x() + (block.area.width() - width) / 2;
    case TextAlignment::right:
        return block.area.maxX() - width;
    default:
        return block.area.x();
    }
}

double layoutWidth(PangoLayout* layout, PangoRectangle& logical) {
    pango_layout_get_extents(layout, nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

bool hasBold(const TextLayout::Line& line, const TextBlock& block) {
    return std::any_of(line.pieces.begin(), line.pieces.end(),
                       [&](const auto& piece) { return isBold(block.runs[piece.run].font); });
}

} // namespace

TextPainter::TextPainter()
    : pango_(FontSystem::createContext()) {}

void TextPainter::draw(cairo_t* context, const TextBlock& block, const TraitCollection& traits) {
    const auto lines = TextLayout::layout(block);
    if (lines.empty()) {
        return;
    }
    double blockHeight = 0;
    for (const auto& line : lines) {
        blockHeight += line.height;
    }
    double top = block.area.y();
    if (block.vertical == TextBlock::VerticalPlacement::center) {
        top += (block.area.height() - blockHeight) / 2;
    }

    pango_context_set_base_dir(pango_.get(), block.rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    pango_cairo_update_context(context, pango_.get());
    PangoLayoutHandle layout(pango_layout_new(pango_.get()));
    pango_layout_set_auto_dir(layout.get(), TRUE);
    for (const auto& line : lines) {
        std::string text = line.text();
        if (!text.empty() && block.area.width() > 0) {
            TextLayout::Line styled = line;
            if (!g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr)) {
                // Broken bytes show as replacement characters; the first run's style covers the line.
                gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
                text = valid;
                g_free(valid);
                styled = {{{text, line.pieces.front().run}}, line.height, line.width};
            }
            auto attributes = attributesOf(styled, block, traits);
            pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
            pango_layout_set_attributes(layout.get(), attributes.get());
            PangoRectangle logical;
            double width = layoutWidth(layout.get(), logical);
            const double available = block.area.width();
            // The model gives bold the width of regular text while the bold face is wider: a line
            // that overflows takes the condensed bold face before it is narrowed.
            if (width > available && hasBold(styled, block)) {
                pango_layout_set_attributes(layout.get(), attributesOf(styled, block, traits, true).get());
                width = layoutWidth(layout.get(), logical);
            }
            const double height = static_cast<double>(logical.height) / PANGO_SCALE;
            const double squeeze = width > available ? available / width : 1.0;
            cairo_save(context);
            cairo_translate(context, alignedX(block, width * squeeze), top + (line.height - height) / 2);
            if (squeeze < 1) {
                cairo_scale(context, squeeze, 1);
            }
            cairo_move_to(context, -static_cast<double>(logical.x) / PANGO_SCALE,
                          -static_cast<double>(logical.y) / PANGO_SCALE);
            pango_cairo_show_layout(context, layout.get());
            cairo_restore(context);
        }
        top += line.height;
    }
}

} // namespace ui::render
