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

// The attributes of one line: each piece in its run's font, colour and underline.
AttrListHandle attributesOf(const TextLayout::Line& line, const TextBlock& block,
                            const TraitCollection& traits) {
    AttrListHandle list(pango_attr_list_new());
    std::size_t start = 0;
    for (const auto& piece : line.pieces) {
        const auto& run = block.runs[piece.run];
        const std::size_t end = start + piece.text.size();
        auto description = FontSystem::description(run.font, run.italic);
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
            auto attributes = attributesOf(line, block, traits);
            if (!g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr)) {
                // Broken bytes show as replacement characters; the first run's style covers the line.
                gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
                text = valid;
                g_free(valid);
                TextLayout::Line whole{{{text, line.pieces.front().run}}, line.height, line.width};
                attributes = attributesOf(whole, block, traits);
            }
            pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
            pango_layout_set_attributes(layout.get(), attributes.get());
            PangoRectangle logical;
            pango_layout_get_extents(layout.get(), nullptr, &logical);
            const double width = static_cast<double>(logical.width) / PANGO_SCALE;
            const double height = static_cast<double>(logical.height) / PANGO_SCALE;
            const double available = block.area.width();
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
