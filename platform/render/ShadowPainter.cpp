#include "render/ShadowPainter.h"

#include "render/CairoHandles.h"
#include "render/Drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui::render {

namespace {

// One box pass over `count` samples `step` bytes apart; samples outside the line count as 0.
void boxPass(unsigned char* line, int count, int step, int radius, std::vector<unsigned char>& scratch) {
    scratch.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        scratch[static_cast<std::size_t>(i)] = line[i * step];
    }
    const int width = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i <= radius && i < count; ++i) {
        sum += scratch[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < count; ++i) {
        line[i * step] = static_cast<unsigned char>((sum + width / 2) / width);
        const int entering = i + radius + 1;
        const int leaving = i - radius;
        if (entering < count) {
            sum += scratch[static_cast<std::size_t>(entering)];
        }
        if (leaving >= 0) {
            sum -= scratch[static_cast<std::size_t>(leaving)];
        }
    }
}

} // namespace

void ShadowPainter::blur(cairo_surface_t* surface, double sigma) {
    // Three box passes of width w have the variance of a Gaussian with σ² = (w² − 1) / 4.
    const int radius = static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
    if (radius < 1) {
        return;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            boxPass(data + static_cast<std::ptrdiff_t>(y) * stride, width, 1, radius, scratch);
        }
        for (int x = 0; x < width; ++x) {
            boxPass(data + x, height, stride, radius, scratch);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void ShadowPainter::paint(cairo_t* context, const Rect& extent, Size offset, double radius,
                          const Color& color, const std::function<void(cairo_t*)>& drawShape) {
    cairo_matrix_t matrix;
    cairo_get_matrix(context, &matrix);
    const double userScale = std::sqrt(std::abs(matrix.xx * matrix.yy - matrix.xy * matrix.yx));
    const double sigma = std::max(0.0, radius) / 2;
    const double reach = 3 * sigma + 1;
    const Rect shadowExtent = extent.offsetBy(offset.width, offset.height).insetBy(-reach, -reach);

    double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    cairo_clip_extents(context, &clipLeft, &clipTop, &clipRight, &clipBottom);
    const auto shadowBox = deviceBox(context, shadowExtent);
    const auto clipBox = deviceBox(context, {clipLeft, clipTop, clipRight - clipLeft, clipBottom - clipTop});
    const int left = std::max(shadowBox.x, clipBox.x);
    const int top = std::max(shadowBox.y, clipBox.y);
    const int right = std::min(shadowBox.x + shadowBox.width, clipBox.x + clipBox.width);
    const int bottom = std::min(shadowBox.y + shadowBox.height, clipBox.y + clipBox.height);
    if (right <= left || bottom <= top) {
        return;
    }

    CairoSurfaceHandle coverage(cairo_image_surface_create(CAIRO_FORMAT_A8, right - left, bottom - top));
    {
        CairoContextHandle shape(cairo_create(coverage.get()));
        cairo_translate(shape.get(), -left, -top);
        cairo_transform(shape.get(), &matrix);
        cairo_translate(shape.get(), offset.width, offset.height);
        cairo_set_source_rgba(shape.get(), 0, 0, 0, 1);
        drawShape(shape.get());
    }
    blur(coverage.get(), sigma * userScale);

    cairo_save(context);
    cairo_identity_matrix(context);
    setSourceColor(context, color, TraitCollection::current());
    cairo_mask_surface(context, coverage.get(), left, top);
    cairo_restore(context);
}

} // namespace ui::render
