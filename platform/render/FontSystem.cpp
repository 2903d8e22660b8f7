#include "render/FontSystem.h"

#include "ui/graphics/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

namespace ui::inline quelvarin_platform::render {

namespace {

struct PrivateFonts {
    PangoFontMap* map = nullptr;
    bool complete = false;

    PrivateFonts() {
        // A configuration made from nothing reads no configuration file, so neither the user's
        // settings nor the system's substitution rules reach the renderer.
        FcConfig* config = FcConfigCreate();
        for (const bool bold : {false, true}) {
            for (const bool italic : {false, true}) {
                const auto path = FontFace::file(bold, italic);
                const bool added =
                    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()));
                complete = complete || (added && !bold && !italic);
            }
        }
        map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
        FcConfigDestroy(config);
    }
};

// Lives as long as the process: fontconfig and Pango keep caches tied to the font map that they
// only partly release when it is finalised, so the map is never finalised.
PrivateFonts& privateFonts() {
    static auto* fonts = new PrivateFonts;
    return *fonts;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig stores the pointers inside its patterns as offsets, so the leak checker cannot see
// that the font set still holds them and reports them as lost.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

PangoFontMap* FontSystem::fontMap() {
    return privateFonts().map;
}

bool FontSystem::hasFonts() {
    return privateFonts().complete;
}

PangoContextHandle FontSystem::createContext() {
    PangoContextHandle context(pango_font_map_create_context(fontMap()));
    FontOptionsHandle options(cairo_font_options_create());
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context.get(), options.get());
    // Glyphs sit where the metrics put them, whatever the scale.
    pango_context_set_round_glyph_positions(context.get(), FALSE);
    return context;
}

FontDescriptionHandle FontSystem::description(const Font& font, bool italic) {
    FontDescriptionHandle description(pango_font_description_new());
    pango_font_description_set_family_static(description.get(), family);
    pango_font_description_set_weight(description.get(),
                                      FontFace::isBold(font) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description.get(), italic ? PANGO_STYLE_OBLIQUE : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(description.get(), font.pointSize() * PANGO_SCALE);
    return description;
}

} // namespace ui::inline quelvarin_platform::render
