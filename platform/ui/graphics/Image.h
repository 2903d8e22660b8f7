#pragma once

#include "foundation/Object.h"
#include "ui/geometry/Size.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace foundation::inline quelvarin_platform {
class Bundle;
}

namespace ui::inline quelvarin_platform {

using foundation::make;

/// A bitmap image loaded from a bundle. Equality is identity of the loaded asset: the same name in
/// the same bundle gives the same asset (cached per bundle and name), and a copy with another
/// rendering mode still shows the same asset.
class Image : public foundation::Object {
    FOUNDATION_OBJECT(Image)
public:
    enum class RenderingMode { automatic = 0, alwaysOriginal = 1, alwaysTemplate = 2 };

    /// The image `name` ("logo" or "logo.png") of `bundle` (the main bundle when null); null
    /// when the bundle or the file is missing or the file is not a readable PNG.
    static std::shared_ptr<Image> named(const std::string& name,
                                        const std::shared_ptr<foundation::Bundle>& bundle = nullptr);
    /// A PNG file by path; null when missing or unreadable. Not cached.
    static std::shared_ptr<Image> fromFile(const std::filesystem::path& path);
    /// An empty image (the platform's `UIImage()`): size zero, a fresh asset.
    static std::shared_ptr<Image> empty();

    /// Size in points (pixels divided by the scale, which an "@2x"/"@3x" file name sets).
    Size size() const { return asset_->size; }
    double scale() const { return asset_->scale; }
    RenderingMode renderingMode() const { return renderingMode_; }
    /// A copy drawing the same asset in `mode`.
    std::shared_ptr<Image> withRenderingMode(RenderingMode mode) const;
    /// A copy that views laid out right to left draw mirrored (a back chevron points back there).
    std::shared_ptr<Image> imageFlippedForRightToLeftLayoutDirection() const;
    /// Whether views laid out right to left draw it mirrored.
    bool flipsForRightToLeftLayoutDirection() const { return flipsForRightToLeft_; }
    /// The name it was asked for, without ".png" ("" for an empty or file image).
    const std::string& name() const { return asset_->name; }
    /// The file it came from (empty for an empty image).
    const std::filesystem::path& path() const { return asset_->path; }
    /// True when both show the same loaded asset.
    bool isSameAsset(const Image& other) const { return asset_ == other.asset_; }

    /// The pixel size in a PNG header, or nothing when `bytes` is not a PNG.
    static std::optional<Size> pngPixelSize(const std::string& bytes);

protected:
    struct Asset {
        std::string name;
        std::filesystem::path path;
        Size size;
        double scale = 1;
    };
    Image(std::shared_ptr<const Asset> asset, RenderingMode mode)
        : asset_(std::move(asset))
        , renderingMode_(mode) {}

private:
    std::shared_ptr<const Asset> asset_;
    RenderingMode renderingMode_ = RenderingMode::automatic;
    bool flipsForRightToLeft_ = false;
};

/// Equality of optional images: both null, or the same asset.
bool sameImage(const std::shared_ptr<Image>& first, const std::shared_ptr<Image>& second);

} // namespace ui::inline quelvarin_platform
