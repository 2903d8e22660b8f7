/*
 * Gives each Cairo and Pango object the renderer creates a `std::unique_ptr` alias. Their single
 * deleter type picks the matching destroy, free or unref call by overloading on the pointer type.
 * A handle only releases and never adds a reference, so it must be given a pointer whose reference
 * the caller already owns.
 */
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>

namespace ui::inline quelvarin_platform::render {

// Owning handles for the C objects the renderer uses, so that every early return releases them.
struct CairoDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
    void operator()(cairo_path_t* path) const { cairo_path_destroy(path); }
    void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
    void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
    void operator()(PangoAttrList* attributes) const { pango_attr_list_unref(attributes); }
    // Pango contexts and layouts are GObjects, so they are released by dropping a reference rather
    // than by a Pango-specific destroy call.
    void operator()(PangoContext* context) const { g_object_unref(context); }
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};

using CairoContextHandle = std::unique_ptr<cairo_t, CairoDeleter>;
using CairoSurfaceHandle = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using CairoPatternHandle = std::unique_ptr<cairo_pattern_t, CairoDeleter>;
using CairoPathHandle = std::unique_ptr<cairo_path_t, CairoDeleter>;
using FontOptionsHandle = std::unique_ptr<cairo_font_options_t, CairoDeleter>;
using FontDescriptionHandle = std::unique_ptr<PangoFontDescription, CairoDeleter>;
using AttrListHandle = std::unique_ptr<PangoAttrList, CairoDeleter>;
using PangoContextHandle = std::unique_ptr<PangoContext, CairoDeleter>;
using PangoLayoutHandle = std::unique_ptr<PangoLayout, CairoDeleter>;

} // namespace ui::inline quelvarin_platform::render
