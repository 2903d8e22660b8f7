#pragma once

#include "render/CairoHandles.h"

#include <filesystem>
#include <map>
#include <string>

namespace ui::inline quelvarin_platform::render {

/// Decoded image files by path, kept while a renderer lives so that each file is read once.
class ImageCache {
public:
    /// The decoded file, or null when it is missing or not a readable PNG (remembered as such).
    cairo_surface_t* surface(const std::filesystem::path& path);

private:
    std::map<std::string, CairoSurfaceHandle> surfaces_;
};

} // namespace ui::inline quelvarin_platform::render
