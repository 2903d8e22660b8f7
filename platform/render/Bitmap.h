#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace ui::inline quelvarin_platform::render {

/// A picture in memory, as Cairo draws it: one 32-bit word per pixel holding premultiplied alpha,
/// red, green and blue (from the high byte down), rows one after another without padding.
class Bitmap {
public:
    /// One pixel with straight (not premultiplied) 8-bit channels.
    struct Pixel {
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        std::uint8_t alpha = 0;
        bool operator==(const Pixel&) const = default;
    };

    Bitmap() = default;
    /// A transparent picture; a negative side counts as 0.
    Bitmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    /// Bytes from one row to the next.
    int stride() const { return width_ * 4; }
    std::uint32_t* data() { return words_.data(); }
    const std::uint32_t* data() const { return words_.data(); }

    /// The pixel at column `x`, row `y` (transparent outside the picture).
    Pixel pixel(int x, int y) const;
    /// Sets the pixel at (`x`, `y`); ignored outside the picture.
    void setPixel(int x, int y, Pixel pixel);

    /// Reads a PNG file; nothing when it is missing or not a readable PNG.
    static std::optional<Bitmap> readPng(const std::filesystem::path& path);
    /// Writes a PNG file (the folder must exist); false when it cannot be written.
    bool writePng(const std::filesystem::path& path) const;

    bool operator==(const Bitmap&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> words_;
};

} // namespace ui::inline quelvarin_platform::render
