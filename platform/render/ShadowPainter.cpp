/*
 * Paints blurred shadows in device pixels. paint bounds the shadow's reach, intersects it with the
 * current clip, draws the caller's shape as alpha coverage into an A8 surface covering just that
 * box, blurs it with three box passes each way, then masks the colour through it with an identity
 * matrix. When the blur reaches 4 device pixels, coverage is drawn at half resolution, blurred
 * with half the deviation and widened again by doubled. blur and doubled write surface bytes
 * directly, so each flushes first and marks the surface dirty after.
 */
#include "render/ShadowPainter.h"

#include "render/CairoHandles.h"
#include "render/Drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ui::inline quelvarin_platform::render {

namespace {

// The rounded mean of a box of 2·radius + 1 samples, by a fixed-point multiplication.
struct Average {
    // The factor is 2^24 over the window size, plus one: without the extra one, a full window of
    // radius 1 (sum 765) would come out as 254 instead of 255.
    explicit Average(int radius)
        : factor((std::uint32_t{1} << 24) / static_cast<std::uint32_t>(2 * radius + 1) + 1) {}
    unsigned char operator()(int sum) const {
        return static_cast<unsigned char>(
            std::min<std::uint32_t>(255, (static_cast<std::uint32_t>(sum) * factor) >> 24));
    }
    std::uint32_t factor;
};

// One horizontal box pass over a row; samples outside the row count as 0.
void boxRow(unsigned char* row, int count, int radius, std::vector<unsigned char>& scratch) {
    // Reads come from this copy because the row is overwritten as the window moves.
    scratch.assign(row, row + count);
    const Average average(radius);
    int sum = 0;
    // The first window holds samples 0 to radius only; those left of the row count as zero.
    for (int i = 0; i <= radius && i < count; ++i) {
        sum += scratch[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < count; ++i) {
        row[i] = average(sum);
        // After pixel i is written, sample i + radius + 1 enters and sample i − radius leaves;
        // with radius 2 over five samples, pixel 0 averages samples 0–2 and pixel 4 samples 2–4.
        if (i + radius + 1 < count) {
            sum += scratch[static_cast<std::size_t>(i + radius + 1)];
        }
        if (i - radius >= 0) {
            sum -= scratch[static_cast<std::size_t>(i - radius)];
        }
    }
}

// One vertical box pass over all columns at once, row by row, so memory is read in order.
void boxColumns(unsigned char* data, int width, int height, int stride, int radius,
                std::vector<unsigned char>& copy, std::vector<int>& sums) {
    // The whole image is copied, since rows are overwritten before their samples leave the window.
    copy.assign(data, data + static_cast<std::ptrdiff_t>(height) * stride);
    sums.assign(static_cast<std::size_t>(width), 0);
    const auto row = [&](int y) { return copy.data() + static_cast<std::ptrdiff_t>(y) * stride; };
    for (int y = 0; y <= radius && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            sums[static_cast<std::size_t>(x)] += row(y)[x];
        }
    }
    const Average average(radius);
    for (int y = 0; y < height; ++y) {
        unsigned char* out = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            out[x] = average(sums[static_cast<std::size_t>(x)]);
        }
        if (y + radius + 1 < height) {
            const unsigned char* entering = row(y + radius + 1);
            for (int x = 0; x < width; ++x) {
                sums[static_cast<std::size_t>(x)] += entering[x];
            }
        }
        if (y - radius >= 0) {
            const unsigned char* leaving = row(y - radius);
            for (int x = 0; x < width; ++x) {
                sums[static_cast<std::size_t>(x)] -= leaving[x];
            }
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
    std::vector<int> sums;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            boxRow(data + static_cast<std::ptrdiff_t>(y) * stride, width, radius, scratch);
        }
        boxColumns(data, width, height, stride, radius, scratch, sums);
    }
    cairo_surface_mark_dirty(surface);
}

void ShadowPainter::paint(cairo_t* context, const Rect& extent, Size offset, double radius,
                          const Color& color, const std::function<void(cairo_t*)>& drawShape) {
    cairo_matrix_t matrix;
    cairo_get_matrix(context, &matrix);
    // The square root of the determinant is the matrix's area scale, so under a 2× scale a shadow
    // radius spans twice as many device pixels.
    const double userScale = std::sqrt(std::abs(matrix.xx * matrix.yy - matrix.xy * matrix.yx));
    const double sigma = std::max(0.0, radius) / 2;
    // Past three deviations the blur adds almost nothing; the extra unit keeps one more pixel of
    // margin.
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
    // A shadow wholly outside the clip draws nothing.
    if (right <= left || bottom <= top) {
        return;
    }

    // A wide blur loses nothing when it runs at half the resolution, at a quarter of the cost.
    const double deviceSigma = sigma * userScale;
    const int step = deviceSigma >= 4 ? 2 : 1;
    // Sizes round up, so 101 device pixels at step 2 need 51 samples.
    CairoSurfaceHandle coverage(cairo_image_surface_create(CAIRO_FORMAT_A8, (right - left + step - 1) / step,
                                                           (bottom - top + step - 1) / step));
    {
        CairoContextHandle shape(cairo_create(coverage.get()));
        // A point goes through these in reverse: the offset moves the shape, the saved matrix
        // takes it to device space, the box's corner becomes the origin and the step shrinks it to
        // the coverage grid.
        cairo_scale(shape.get(), 1.0 / step, 1.0 / step);
        cairo_translate(shape.get(), -left, -top);
        cairo_transform(shape.get(), &matrix);
        cairo_translate(shape.get(), offset.width, offset.height);
        // Opaque black, so the coverage holds only the shape's alpha.
        cairo_set_source_rgba(shape.get(), 0, 0, 0, 1);
        drawShape(shape.get());
    }
    // The deviation is counted in coverage samples, halved with the grid.
    blur(coverage.get(), deviceSigma / step);
    if (step > 1) {
        coverage = doubled(coverage.get(), right - left, bottom - top);
    }

    cairo_save(context);
    // The mask sits at the box's device corner, so the caller's matrix is set aside here and
    // restored, with its source, afterwards.
    cairo_identity_matrix(context);
    setSourceColor(context, color, TraitCollection::current());
    cairo_mask_surface(context, coverage.get(), left, top);
    cairo_restore(context);
}

CairoSurfaceHandle ShadowPainter::doubled(cairo_surface_t* half, int width, int height) {
    // Each sample covers two by two pixels: after the blur neighbours differ too little to show
    // steps, and an untransformed mask composites much faster than a scaled one.
    CairoSurfaceHandle full(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    cairo_surface_flush(full.get());
    const unsigned char* source = cairo_image_surface_get_data(half);
    const int sourceStride = cairo_image_surface_get_stride(half);
    unsigned char* target = cairo_image_surface_get_data(full.get());
    const int targetStride = cairo_image_surface_get_stride(full.get());
    // Each pixel reads the sample at half its coordinates: with width 101, pixel 100 reads sample
    // 50, the last of the 51 the half-size surface holds.
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = source + static_cast<std::ptrdiff_t>(y / 2) * sourceStride;
        unsigned char* out = target + static_cast<std::ptrdiff_t>(y) * targetStride;
        for (int x = 0; x < width; ++x) {
            out[x] = in[x / 2];
        }
    }
    cairo_surface_mark_dirty(full.get());
    return full;
}

} // namespace ui::inline quelvarin_platform::render
