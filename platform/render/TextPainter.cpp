/*
 * Draws a text block with Pango along the lines TextMeasurer::layout gives. One Pango context,
 * made with the painter, and one layout per call are reused line by line: each line's text is set
 * with attributes built from its pieces' runs, then shown centred vertically in the line box the
 * model chose, clipped to the area when wider than it.
 */
#include "render/TextPainter.h"

#include "render/FontSystem.h"
#include "ui/graphics/TextMeasurer.h"

#include <algorithm>

namespace ui::inline quelvarin_platform::render {

namespace {

guint16 channel(double value) {
    // Pango colours are 16-bit: 1.0 gives 65535 and 0.5 gives 32768.
    return static_cast<guint16>(std::clamp(value, 0.0, 1.0) * 65535 + 0.5);
}

void insert(PangoAttrList* list, PangoAttribute* attribute, std::size_t start, std::size_t end) {
    // Indices are byte offsets into the line's text; the list takes ownership of the attribute.
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

// The attributes of one line: each piece in its run's face, colour and underline.
AttrListHandle attributesOf(const TextMeasurer::Line& line, const TextBlock& block,
                            const TraitCollection& traits) {
    AttrListHandle list(pango_attr_list_new());
    std::size_t start = 0;
    for (const auto& piece : line.pieces) {
        const auto& run = block.runs[piece.run];
        // Ranges follow the pieces in order, each starting where the previous one ended.
        const std::size_t end = start + piece.text.size();
        auto description = FontSystem::description(run.font, run.italic);
        insert(list.get(), pango_attr_font_desc_new(description.get()), start, end);
        double red = 0, green = 0, blue = 0, alpha = 0;
        // Pango's foreground colour has no alpha, so alpha goes in its own attribute.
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

// Broken bytes show as replacement characters, in the style of the line's first run.
TextMeasurer::Line valid(const TextMeasurer::Line& line) {
    const std::string text = line.text();
    if (g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr)) {
        return line;
    }
    gchar* repaired = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    // Invalid text becomes one piece in the first piece's run, losing any other run's style on
    // that line; the empty-line check in draw guarantees a first piece.
    TextMeasurer::Line result{{{repaired, line.pieces.front().run, line.frame.width()}}, line.frame};
    g_free(repaired);
    return result;
}

} // namespace

TextPainter::TextPainter()
    : pango_(FontSystem::createContext()) {}

void TextPainter::draw(cairo_t* context, const TextBlock& block, const TraitCollection& traits) {
    // A zero or negative width draws nothing.
    if (block.area.width() <= 0) {
        return;
    }
    const auto lines = TextMeasurer::layout(block);
    pango_context_set_base_dir(pango_.get(), block.rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    // Brings the context's transform and font options in line with the target.
    pango_cairo_update_context(context, pango_.get());
    PangoLayoutHandle layout(pango_layout_new(pango_.get()));
    // Text with a strong direction of its own overrides the base direction.
    pango_layout_set_auto_dir(layout.get(), TRUE);
    for (const auto& modelLine : lines) {
        if (modelLine.pieces.empty()) {
            continue;
        }
        const auto line = valid(modelLine);
        const std::string text = line.text();
        pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
        // The layout keeps its own reference to the list, so the temporary handle can go.
        pango_layout_set_attributes(layout.get(), attributesOf(line, block, traits).get());
        PangoRectangle logical;
        pango_layout_get_extents(layout.get(), nullptr, &logical);
        const double height = static_cast<double>(logical.height) / PANGO_SCALE;
        cairo_save(context);
        // The small tolerance keeps rounding from clipping a line that just fits.
        if (line.frame.width() > block.area.width() + 1e-9) {
            cairo_rectangle(context, block.area.x(), line.frame.y(), block.area.width(), line.frame.height());
            cairo_clip(context);
        }
        // The glyphs sit centred in the model's line box, starting where the model put the line.
        cairo_move_to(context, line.frame.x() - static_cast<double>(logical.x) / PANGO_SCALE,
                      line.frame.y() + (line.frame.height() - height) / 2 -
                          static_cast<double>(logical.y) / PANGO_SCALE);
        pango_cairo_show_layout(context, layout.get());
        cairo_restore(context);
    }
}

} // namespace ui::inline quelvarin_platform::render
