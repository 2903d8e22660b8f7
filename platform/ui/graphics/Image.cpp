/*
 * Loads PNG images into shared, read-only assets and hands out Image objects that wrap them.
 * fromFile reads only the first 24 bytes of a file to get the pixel size from the IHDR header,
 * then divides that size by the scale an "@2x" or "@3x" stem sets. named resolves a name in a
 * bundle, tries the plain, "@2x" and "@3x" files in that order, and caches the result per bundle
 * path and stem in a shared ImageCache. Copies made by withRenderingMode or by the right-to-left
 * flip keep the same asset pointer, so sameImage compares assets rather than Image objects.
 */
#include "ui/graphics/Image.h"

#include "foundation/Bundle.h"
#include "foundation/Shared.h"

#include <fstream>
#include <map>

namespace ui::inline quelvarin_platform {

namespace {

// Loaded images per bundle folder and name, so one name gives one asset (reset per test).
struct ImageCache {
    // Keyed by (bundle path string, name without ".png"). Entries are never removed here, so a
    // repeated named call returns the very same Image object. Only successful loads are stored.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Image>> images;
};

std::string readHeader(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Asks for 24 bytes, enough for the signature plus the IHDR width and height. A short or
    // unopenable file yields fewer bytes, and the string is cut to gcount so that pngPixelSize
    // rejects it by size.
    std::string bytes(24, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return bytes;
}

// Reads four bytes at offset as an unsigned big-endian number, most significant byte first; e.g.
// bytes 00 00 01 2C give 300. The caller must ensure offset + 4 <= size.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

} // namespace

std::optional<Size> Image::pngPixelSize(const std::string& bytes) {
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    // Signature, then the IHDR chunk: length (4), type (4), width (4), height (4).
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    // Width sits at bytes 16–19 and height at bytes 20–23, right after the IHDR length and type.
    return Size{static_cast<double>(bigEndian32(bytes, 16)), static_cast<double>(bigEndian32(bytes, 20))};
}

std::shared_ptr<Image> Image::fromFile(const std::filesystem::path& path) {
    std::error_code error;
    // Directories and missing paths give null. The error_code overload reports failure through
    // error instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
        return nullptr;
    }
    const auto pixels = pngPixelSize(readHeader(path));
    if (!pixels) {
        return nullptr;
    }
    const std::string stem = path.stem().string();
    double scale = 1;
    if (stem.ends_with("@2x")) {
        scale = 2;
    } else if (stem.ends_with("@3x")) {
        scale = 3;
    }
    auto asset =
        std::make_shared<Asset>(Asset{"", path, Size{pixels->width / scale, pixels->height / scale}, scale});
    return make<Image>(std::move(asset), RenderingMode::automatic);
}

std::shared_ptr<Image> Image::named(const std::string& name,
                                    const std::shared_ptr<foundation::Bundle>& bundle) {
    // A null bundle falls back to the main bundle; if that is also null, the result is null.
    const auto source = bundle ? bundle : foundation::Bundle::main();
    if (!source || name.empty()) {
        return nullptr;
    }
    // "logo" and "logo.png" name the same asset.
    const std::string stem = name.ends_with(".png") ? name.substr(0, name.size() - 4) : name;
    auto& cache = foundation::sharedInstance<ImageCache>().images;
    const auto key = std::make_pair(source->bundlePath().string(), stem);
    // A cache hit returns the stored object itself, so callers share the same Image (and its
    // asset) across calls.
    if (const auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    // The first suffix whose file exists wins, so "@3x" is used only when neither the plain nor
    // the "@2x" file is present.
    for (const char* suffix : {"", "@2x", "@3x"}) {
        const auto path = source->pathForResource(stem + suffix, "png");
        if (!path) {
            continue;
        }
        auto loaded = fromFile(*path);
        if (!loaded) {
            // A file that exists but is not a readable PNG ends the search with null instead of
            // trying the next suffix. Nothing is cached in that case, so a later call tries again.
            return nullptr;
        }
        // The asset is held as const, so it is copied in order to set its name; the Image returned
        // by fromFile is then discarded.
        auto asset = std::make_shared<Asset>(*loaded->asset_);
        asset->name = stem;
        auto image = make<Image>(std::move(asset), RenderingMode::automatic);
        cache.emplace(key, image);
        return image;
    }
    return nullptr;
}

std::shared_ptr<Image> Image::empty() {
    // A default Asset has an empty name and path, zero size and scale 1. Each call makes a
    // distinct asset, so two empty images are not sameImage.
    return make<Image>(std::make_shared<Asset>(), RenderingMode::automatic);
}

std::shared_ptr<Image> Image::withRenderingMode(RenderingMode mode) const {
    // Shares asset_ rather than copying it, which keeps isSameAsset true between the original and
    // the copy.
    auto copy = make<Image>(asset_, mode);
    copy->flipsForRightToLeft_ = flipsForRightToLeft_;
    return copy;
}

std::shared_ptr<Image> Image::imageFlippedForRightToLeftLayoutDirection() const {
    auto copy = make<Image>(asset_, renderingMode_);
    copy->flipsForRightToLeft_ = true;
    return copy;
}

bool sameImage(const std::shared_ptr<Image>& first, const std::shared_ptr<Image>& second) {
    if (!first || !second) {
        // Both null gives true; exactly one null gives false.
        return !first && !second;
    }
    return first->isSameAsset(*second);
}

} // namespace ui::inline quelvarin_platform
