/*
 * Looks up a decoded PNG by the path's string. On a miss it reads the file once and stores the
 * result, a null handle included, so later calls for that path return it from the map.
 */
#include "render/ImageCache.h"

namespace ui::inline quelvarin_platform::render {

cairo_surface_t* ImageCache::surface(const std::filesystem::path& path) {
    const std::string key = path.string();
    if (const auto found = surfaces_.find(key); found != surfaces_.end()) {
        return found->second.get();
    }
    CairoSurfaceHandle loaded;
    if (!path.empty()) {
        loaded.reset(cairo_image_surface_create_from_png(path.c_str()));
        if (cairo_surface_status(loaded.get()) != CAIRO_STATUS_SUCCESS) {
            loaded.reset();
        }
    }
    return surfaces_.emplace(key, std::move(loaded)).first->second.get();
}

} // namespace ui::inline quelvarin_platform::render
