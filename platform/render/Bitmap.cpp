/*
 * Keeps a bitmap's pixels as premultiplied ARGB words and converts to and from straight channels
 * in `pixel` and `setPixel`. Whole bitmaps move to and from PNG files through a Cairo surface
 * built over those same words.
 */
#include "render/Bitmap.h"

#include "render/CairoHandles.h"

#include <algorithm>

namespace ui::inline quelvarin_platform::render {

namespace {

// Undoes premultiplication with rounding, capped at 255; alpha must be nonzero. E.g. channel 64 at
// alpha 128 gives (16320 + 64) / 128 = 128.
std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

// Rounds channel × alpha / 255 to the nearest whole number: 200 at alpha 128 gives (25600 + 127) /
// 255 = 100.
std::uint32_t premultiply(std::uint8_t channel, std::uint8_t alpha) {
    return (static_cast<std::uint32_t>(channel) * alpha + 127) / 255;
}

// A Cairo surface drawing into (or reading from) the bitmap's own words.
CairoSurfaceHandle surfaceOver(const Bitmap& bitmap) {
    // Cairo takes a mutable pointer even when it only reads, as when writing a PNG; the surface
    // does not own the words, so it must not outlive the bitmap.
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.data()));
    return CairoSurfaceHandle(cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, bitmap.width(),
                                                                  bitmap.height(), bitmap.stride()));
}

} // namespace

Bitmap::Bitmap(int width, int height)
    : width_(std::max(0, width))
    , height_(std::max(0, height))
    , words_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

Bitmap::Pixel Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    const std::uint32_t word = words_[static_cast<std::size_t>(y) * width_ + x];
    const std::uint32_t alpha = word >> 24;
    // A fully transparent word decodes to the all-zero pixel, which also keeps `unpremultiply`
    // from dividing by zero.
    if (alpha == 0) {
        return {};
    }
    return {unpremultiply((word >> 16) & 0xFF, alpha), unpremultiply((word >> 8) & 0xFF, alpha),
            unpremultiply(word & 0xFF, alpha), static_cast<std::uint8_t>(alpha)};
}

void Bitmap::setPixel(int x, int y, Pixel pixel) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    words_[static_cast<std::size_t>(y) * width_ + x] =
        (static_cast<std::uint32_t>(pixel.alpha) << 24) | (premultiply(pixel.red, pixel.alpha) << 16) |
        (premultiply(pixel.green, pixel.alpha) << 8) | premultiply(pixel.blue, pixel.alpha);
}

std::optional<Bitmap> Bitmap::readPng(const std::filesystem::path& path) {
    CairoSurfaceHandle png(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) {
        return std::nullopt;
    }
    Bitmap bitmap(cairo_image_surface_get_width(png.get()), cairo_image_surface_get_height(png.get()));
    // A zero-sized image returns an empty bitmap without making a surface over its empty storage.
    if (bitmap.isEmpty()) {
        return bitmap;
    }
    // Painting converts whatever format the file had into premultiplied ARGB.
    auto target = surfaceOver(bitmap);
    CairoContextHandle context(cairo_create(target.get()));
    cairo_set_operator(context.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(context.get(), png.get(), 0, 0);
    cairo_paint(context.get());
    cairo_surface_flush(target.get());
    return bitmap;
}

bool Bitmap::writePng(const std::filesystem::path& path) const {
    if (isEmpty()) {
        return false;
    }
    auto surface = surfaceOver(*this);
    return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace ui::inline quelvarin_platform::render
