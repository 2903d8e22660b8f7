/*
 * Loads up to four DejaVu Sans faces lazily, one per bold/oblique slot, from a folder that
 * setFolder can change. It also shapes text with HarfBuzz over the FreeType face. forFont tries
 * each slot at most once per folder and remembers failures, so a missing file is neither reread
 * nor reported twice; setFolder resets all of that state. shape splits the text into script
 * pieces, shapes each piece with guessed properties, converts positions from 1/1024-point units to
 * points, and caches the result per size and text.
 */
#include "ui/graphics/FontFace.h"

#include "foundation/Console.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <array>
#include <cmath>
#include <set>

namespace ui::inline quelvarin_platform {

namespace {

// Shaped texts kept per face; the cache starts over when it grows past this many.
constexpr std::size_t cacheLimit = 4096;

std::filesystem::path& currentFolder() {
    // A function-local static, so the default folder is in place on first use.
    static std::filesystem::path folder = FontFace::defaultFolder;
    return folder;
}

// Lives as long as the process, like the faces it opened.
FT_Library library() {
    // Initialised once. If FreeType fails to start, instance stays null and load refuses every
    // file.
    static FT_Library instance = [] {
        FT_Library created = nullptr;
        return FT_Init_FreeType(&created) == 0 ? created : nullptr;
    }();
    return instance;
}

// loaded and tried are indexed by slot(); reported holds the paths already printed.
struct Faces {
    std::array<std::unique_ptr<FontFace>, 4> loaded;
    std::array<bool, 4> tried{};
    std::set<std::string> reported;
};

Faces& faces() {
    static Faces instance;
    return instance;
}

std::size_t slot(bool bold, bool italic) {
    // Regular 0, oblique 1, bold 2, bold oblique 3, matching the order of the names in file().
    return (bold ? 2 : 0) + (italic ? 1 : 0);
}

// Where a text changes script (characters common to all scripts join their neighbours), so each
// piece shapes with its own script's rules and direction.
std::vector<std::pair<unsigned, unsigned>> scriptPieces(const hb_glyph_info_t* infos, unsigned count,
                                                        unsigned length) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<std::pair<unsigned, unsigned>> pieces;
    hb_script_t current = HB_SCRIPT_INVALID;
    for (unsigned i = 0; i < count; ++i) {
        const hb_script_t script = hb_unicode_script(unicode, infos[i].codepoint);
        const bool neutral = script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED;
        // A new piece starts at the first character, and wherever a non-neutral character's script
        // differs from the last non-neutral script seen. Leading and neutral characters stay in
        // the current piece. For "abc אבג", the space joins the Latin piece 0…4 and the Hebrew
        // piece runs from byte 4 to the end.
        if (pieces.empty() || (!neutral && current != HB_SCRIPT_INVALID && script != current)) {
            pieces.push_back({infos[i].cluster, length});
            if (pieces.size() > 1) {
                // The previous piece ends where this one starts; the last piece keeps length as
                // its end.
                pieces[pieces.size() - 2].second = infos[i].cluster;
            }
        }
        if (!neutral) {
            current = script;
        }
    }
    return pieces;
}

} // namespace

FontFace::FontFace(FT_Face face, hb_face_t* shaping)
    : face_(face)
    , shaping_(shaping) {}

FontFace::~FontFace() {
    // The shaping face was made from face_, so it is released first.
    hb_face_destroy(shaping_);
    FT_Done_Face(face_);
}

std::unique_ptr<FontFace> FontFace::load(const std::filesystem::path& path) {
    FT_Face face = nullptr;
    if (!library() || FT_New_Face(library(), path.c_str(), 0, &face) != 0) {
        return nullptr;
    }
    // Bitmap-only faces are refused and closed here, because no FontFace owns them yet.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(face, hb_ft_face_create_referenced(face)));
}

std::filesystem::path FontFace::file(bool bold, bool italic) {
    static constexpr std::array names{"DejaVuSans.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-Bold.ttf",
                                      "DejaVuSans-BoldOblique.ttf"};
    return currentFolder() / names[slot(bold, italic)];
}

const std::filesystem::path& FontFace::folder() {
    return currentFolder();
}

void FontFace::setFolder(std::filesystem::path folder) {
    currentFolder() = std::move(folder);
    // Assigning a fresh Faces destroys the loaded faces and clears tried and reported. Files in
    // the new folder are therefore tried, and a failure reported, again.
    faces() = Faces{};
}

const FontFace* FontFace::forFont(const Font& font, bool italic) {
    auto& all = faces();
    const auto attempt = [&](bool bold, bool oblique) -> const FontFace* {
        const std::size_t index = slot(bold, oblique);
        // Once tried is set, a failed load stays final until setFolder.
        if (!all.tried[index]) {
            all.tried[index] = true;
            all.loaded[index] = load(file(bold, oblique));
            // insert().second is true only the first time a path is seen, which limits the message
            // to one per file.
            if (!all.loaded[index] && all.reported.insert(file(bold, oblique).string()).second) {
                foundation::print("Fonts: cannot load " + file(bold, oblique).string() +
                                  "; text takes a fallback face");
            }
        }
        return all.loaded[index].get();
    };
    // Fallback order: bold italic tries slots 3, 2, 0; regular italic tries 1, 0; upright bold
    // tries 2, 0; upright regular tries only 0.
    const bool bold = isBold(font);
    if (const auto* face = attempt(bold, italic)) {
        return face;
    }
    if (const auto* face = italic ? attempt(bold, false) : nullptr) {
        return face;
    }
    return bold ? attempt(false, false) : nullptr;
}

std::vector<FontFace::Glyph> FontFace::shape(std::string_view text, double size) const {
    // The key is the raw bytes of size followed by the text, so each size caches separately and 12
    // and 12.0000001 are different keys.
    std::string key(reinterpret_cast<const char*>(&size), sizeof size);
    key.append(text);
    if (const auto found = shaped_.find(key); found != shaped_.end()) {
        return found->second;
    }
    const auto length = static_cast<unsigned>(text.size());
    // This buffer is only filled, never shaped. Its infos still hold codepoints with byte-offset
    // clusters, which is what scriptPieces needs.
    hb_buffer_t* all = hb_buffer_create();
    hb_buffer_add_utf8(all, text.data(), static_cast<int>(length), 0, static_cast<int>(length));
    unsigned count = 0;
    const hb_glyph_info_t* characters = hb_buffer_get_glyph_infos(all, &count);
    const auto pieces = scriptPieces(characters, count, length);
    hb_buffer_destroy(all);

    hb_font_t* font = hb_font_create(shaping_);
    // The scale is in 1/1024-point units, so 12 points gives 12288, and dividing positions by
    // unitsPerPoint turns them back into points.
    const int scale = static_cast<int>(std::lround(size * unitsPerPoint));
    hb_font_set_scale(font, scale, scale);
    std::vector<Glyph> glyphs;
    for (const auto& [start, end] : pieces) {
        hb_buffer_t* buffer = hb_buffer_create();
        // The whole text is passed as context, with only start…end added. Shaping at piece edges
        // therefore sees the neighbouring characters, and clusters stay byte offsets into the
        // whole text.
        hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(length), start,
                           static_cast<int>(end - start));
        // Script, direction and language are guessed from the piece's own characters.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, nullptr, 0);
        unsigned shapedCount = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &shapedCount);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &shapedCount);
        for (unsigned i = 0; i < shapedCount; ++i) {
            glyphs.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance / unitsPerPoint,
                              positions[i].x_offset / unitsPerPoint, positions[i].y_offset / unitsPerPoint});
        }
        hb_buffer_destroy(buffer);
    }
    hb_font_destroy(font);
    // The whole cache is dropped when it reaches the limit, rather than evicting single entries.
    if (shaped_.size() >= cacheLimit) {
        shaped_.clear();
    }
    shaped_.emplace(std::move(key), glyphs);
    return glyphs;
}

double FontFace::ascender(double size) const {
    // Font units are scaled by size per em. For example, 1500 units on a 2000-unit em at 12 points
    // gives 9.
    return static_cast<double>(face_->ascender) * size / face_->units_per_EM;
}

double FontFace::descender(double size) const {
    // FreeType reports the descender as negative, so the minus sign makes the distance positive.
    return -static_cast<double>(face_->descender) * size / face_->units_per_EM;
}

} // namespace ui::inline quelvarin_platform
