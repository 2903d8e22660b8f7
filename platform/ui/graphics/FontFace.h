#pragma once

#include "ui/graphics/Font.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_face_t hb_face_t;

namespace ui::inline quelvarin_platform {

/// One face of the toolkit's font set, DejaVu Sans, read from its file with FreeType and shaped
/// with HarfBuzz. Every font of the toolkit maps to one of four faces (regular or bold, upright
/// or oblique) at its point size; the renderer draws with the very same files, so a width
/// measured here is the width drawn. Glyph positions come from the font's design units scaled
/// to 1/1024 point, never hinted, so they are the same on every machine. Like the rest of the
/// toolkit, faces are used from the main thread only (each keeps a cache of shaped texts).
class FontFace {
public:
    /// Where Debian's fonts-dejavu-core puts the files.
    static constexpr const char* defaultFolder = "/usr/share/fonts/truetype/dejavu";
    /// Shaping precision: positions are whole multiples of 1/unitsPerPoint point.
    static constexpr double unitsPerPoint = 1024;

    /// One shaped glyph: `cluster` is the byte offset of the first character it draws.
    struct Glyph {
        std::uint32_t id = 0;
        std::uint32_t cluster = 0;
        double advance = 0;
        double xOffset = 0;
        double yOffset = 0;
    };

    /// The face `font` is drawn with (bold from semibold up, oblique when `italic`). A face whose
    /// file does not load falls back to the upright face of its weight, then to the regular one;
    /// null when even that fails (the console says which file, once).
    static const FontFace* forFont(const Font& font, bool italic = false);
    /// Whether `font` takes a bold face.
    static bool isBold(const Font& font) { return font.weight() >= FontWeight::semibold; }
    /// The file of a face in the current folder.
    static std::filesystem::path file(bool bold, bool italic);
    static const std::filesystem::path& folder();
    /// Reads the faces from another folder from now on (tests of missing files); drops the
    /// loaded faces.
    static void setFolder(std::filesystem::path folder);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// `text` shaped at `size` points, split where the script changes, each piece in its own
    /// direction; glyphs of a right-to-left piece come in visual order. Broken UTF-8 shapes as
    /// replacement characters.
    std::vector<Glyph> shape(std::string_view text, double size) const;
    /// Distance from the baseline to the top of the tallest glyph's box, at `size` points.
    double ascender(double size) const;
    /// Distance from the baseline down to the bottom of the lowest glyph's box (positive).
    double descender(double size) const;

private:
    FontFace(FT_Face face, hb_face_t* shaping);
    static std::unique_ptr<FontFace> load(const std::filesystem::path& path);

    FT_Face face_;
    hb_face_t* shaping_;
    mutable std::unordered_map<std::string, std::vector<Glyph>> shaped_;
};

} // namespace ui::inline quelvarin_platform
