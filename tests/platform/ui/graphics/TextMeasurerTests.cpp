/*
 * Checks TextMeasurer against the exact advances of the DejaVu Sans faces: single-line widths
 * summed from design units, greedy word wrapping that breaks long words, and the tallest line's
 * height for mixed fonts. It also covers hit-testing by x position and measuring broken UTF-8 or
 * very long text. The last test points FontFace at a missing folder and checks the fallback
 * advance and the console message; a guard then restores the default folder so later tests load
 * real faces.
 */
#include "testing/TestEnvironment.h"
#include "ui/graphics/FontFace.h"
#include "ui/graphics/TextMeasurer.h"

#include <gtest/gtest.h>

namespace {

using ui::Font;
using ui::FontWeight;
using ui::TextMeasurer;

// DejaVu Sans advances in design units (2048 to the em): at 10 and 20 points every advance is a
// whole number of 1/1024 points, so these widths are exact.
double designWidth(double units, double size) {
    // For example, "a" is 1255 units, which at 10 points is 12550 / 2048 = 6.1279296875 points.
    return units * size / 2048;
}

TEST(TextMeasurer, SingleLineWidthIsTheAdvanceOfTheFacesTheRendererDraws) {
    ui::testing::TestEnvironment env;
    struct Case {
        const char* text;
        double size;
        FontWeight weight;
        double units;
    };
    // Medium measures with the regular face, as its units show. Multi-byte characters count once
    // each, and text over several lines measures its widest line. 651 units is the space in "a b".
    const Case cases[] = {
        {"", 10, FontWeight::regular, 0},
        {"abc", 10, FontWeight::regular, 1255 + 1300 + 1126},
        {"abc", 10, FontWeight::bold, 1382 + 1466 + 1214},
        {"abc", 10, FontWeight::semibold, 1382 + 1466 + 1214}, // semibold takes the bold face
        {"abc", 10, FontWeight::medium, 1255 + 1300 + 1126},
        {"a b", 20, FontWeight::regular, 1255 + 651 + 1300},
        {"é€…", 10, FontWeight::regular, 1260 + 1303 + 2048},     // characters, not bytes
        {"ab\nabc", 10, FontWeight::regular, 1255 + 1300 + 1126}, // the widest line
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(TextMeasurer::width(c.text, Font::systemFont(c.size, c.weight)),
                         designWidth(c.units, c.size))
            << c.text;
    }
    // A 10-point font has 12-point lines, so two lines of text are 24 high.
    EXPECT_DOUBLE_EQ(TextMeasurer::size("ab\ncd", Font::systemFont(10)).height, 24);
    EXPECT_DOUBLE_EQ(Font::systemFont(10).lineHeight(), 12);
}

TEST(TextMeasurer, ShapesKerningAndMeasuresBoldWiderThanRegular) {
    ui::testing::TestEnvironment env;
    const Font font = Font::systemFont(17);
    // Kerning narrows the pair "AV", so shaping the pair together measures less than the sum of
    // the two letters alone.
    EXPECT_LT(TextMeasurer::width("AV", font),
              TextMeasurer::width("A", font) + TextMeasurer::width("V", font));
    for (const char* title : {"Open card", "Done", "Continue"}) {
        EXPECT_GT(TextMeasurer::width(title, Font::boldSystemFont(17)),
                  TextMeasurer::width(title, font) * 1.05)
            << title;
    }
}

TEST(TextMeasurer, WrapsWordsGreedilyAndBreaksLongWords) {
    ui::testing::TestEnvironment env;
    const Font font = Font::systemFont(10); // 12-point lines
    const auto w = [&](const char* text) { return TextMeasurer::width(text, font); };
    struct Case {
        const char* text;
        double width;
        int maxLines;
        std::vector<std::string> lines;
    };
    // A width of 0 disables wrapping. At just under the width of five letters, only four letters
    // fit, so ten letters break into 4, 4 and 2. maxLines 2 drops any later lines. An empty line
    // between newlines is kept, while a trailing newline adds no line.
    const Case cases[] = {
        {"hello world", 0, 0, {"hello world"}},
        {"hello world", w("hello world"), 0, {"hello world"}},
        {"hello world", w("hello world") - 0.01, 0, {"hello", "world"}},
        {"hello world again", w("again"), 0, {"hello", "world", "again"}},
        {"aaaaaaaaaa", w("aaaaa"), 0, {"aaaaa", "aaaaa"}},
        {"aaaaaaaaaa", w("aaaaa") - 0.01, 0, {"aaaa", "aaaa", "aa"}},
        {"one two three", w("one two"), 2, {"one two", "three"}},
        {"one two three", w("one"), 2, {"one", "two"}},
        {"a\n\nb", 100, 0, {"a", "", "b"}},
        {"end\n", 100, 0, {"end"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextMeasurer::lines(c.text, font, c.width, c.maxLines), c.lines)
            << c.text << " @" << c.width;
        const auto rect = TextMeasurer::boundingRect(c.text, font, c.width, c.maxLines);
        // Every line of the 10-point font is 12 high, so the height is 12 times the expected line
        // count.
        EXPECT_DOUBLE_EQ(rect.height(), 12.0 * static_cast<double>(c.lines.size())) << c.text;
    }
    // The bounding width is the widest wrapped line, here "world".
    EXPECT_DOUBLE_EQ(TextMeasurer::boundingRect("hello world", font, w("world")).width(), w("world"));
    // A space that ends a line is dropped, also from the single-line width.
    EXPECT_DOUBLE_EQ(w("hello "), w("hello"));
}

TEST(TextMeasurer, RunsOfSeveralFontsTakeTheTallestLine) {
    ui::testing::TestEnvironment env;
    const std::vector<TextMeasurer::Run> runs{{"ab ", Font::systemFont(10)}, {"cd", Font::systemFont(20)}};
    const auto rect = TextMeasurer::boundingRect(runs, 0);
    // The space at the end of "ab " stays in the width because "cd" follows it on the same line.
    EXPECT_DOUBLE_EQ(rect.width(),
                     designWidth(1255 + 1300 + 651, 10) + TextMeasurer::width("cd", Font::systemFont(20)));
    EXPECT_DOUBLE_EQ(rect.height(), 24);
    const auto wrapped = TextMeasurer::boundingRect(runs, TextMeasurer::width("cd", Font::systemFont(20)));
    // Wrapped at the width of the 20-point "cd", the lines are "ab" at 12 points and "cd" at 24.
    EXPECT_DOUBLE_EQ(wrapped.height(), 12 + 24);
    // By character, "ab c" fills the first line before "d" goes to the next.
    const double firstLine =
        TextMeasurer::boundingRect(runs, 0).width() - TextMeasurer::width("d", Font::systemFont(20));
    const auto byCharacter =
        TextMeasurer::boundingRect(runs, firstLine, 0, ui::LineBreakMode::byCharWrapping);
    // Both lines hold 20-point text, one ending with "c" and the other holding "d", so each is 24
    // high.
    EXPECT_DOUBLE_EQ(byCharacter.height(), 24 + 24);
    EXPECT_DOUBLE_EQ(byCharacter.width(), firstLine);
}

TEST(TextMeasurer, CharacterIndexFollowsTheShapedAdvances) {
    ui::testing::TestEnvironment env;
    const Font font = Font::systemFont(20);
    const double a = designWidth(1255, 20);
    const double b = designWidth(1300, 20);
    struct Case {
        double x;
        std::size_t index;
    };
    // The index counts the advances fully passed: below the advance of "a" it is 0 and at it 1.
    // Negative positions clamp to 0, and positions past the end give the length 3.
    for (const auto& c : {Case{-1, 0}, Case{0, 0}, Case{a - 0.01, 0}, Case{a, 1}, Case{a + b - 0.01, 1},
                          Case{a + b + 1, 2}, Case{1000, 3}}) {
        EXPECT_EQ(TextMeasurer::characterIndex("abc", font, c.x), c.index) << c.x;
    }
}

TEST(TextMeasurer, BadInputIsMeasuredWithoutFailing) {
    ui::testing::TestEnvironment env;
    const Font font = Font::systemFont(10);
    // Broken UTF-8 shapes as replacement characters, one per broken sequence.
    EXPECT_GT(TextMeasurer::width("ab\xff\xfe", font), TextMeasurer::width("ab", font));
    const std::string huge(100000, 'x');
    const auto rect = TextMeasurer::boundingRect(huge, font, 300);
    const double perLine = std::floor(300 / TextMeasurer::width("x", font));
    // Each line holds floor(300 / width of x) letters, so the 100000 letters take that many
    // letters per line, rounded up to whole 12-point lines.
    EXPECT_DOUBLE_EQ(rect.height(), 12 * std::ceil(100000 / perLine));
}

// Restores the font folder even when a check fails.
struct FolderGuard {
    ~FolderGuard() { ui::FontFace::setFolder(ui::FontFace::defaultFolder); }
};

TEST(TextMeasurer, AMissingFontFileFallsBackAndSaysSo) {
    ui::testing::TestEnvironment env;
    FolderGuard guard;
    ui::FontFace::setFolder("/nonexistent-fonts");
    // No face file loads from the missing folder, so no face is found for the system font.
    EXPECT_EQ(ui::FontFace::forFont(Font::systemFont(10)), nullptr);
    // Without any face every character advances half the point size.
    EXPECT_DOUBLE_EQ(TextMeasurer::width("abc", Font::boldSystemFont(10)), 15);
    // "abc" is 15 wide and fits in 20, but "abc abc" does not, so it wraps into two 12-point
    // lines.
    EXPECT_DOUBLE_EQ(TextMeasurer::boundingRect("abc abc", Font::systemFont(10), 20).height(), 24);
    // The console names each face file that failed to load, both regular and bold.
    EXPECT_NE(env.consoleText().find("Fonts: cannot load /nonexistent-fonts/DejaVuSans.ttf"),
              std::string::npos);
    EXPECT_NE(env.consoleText().find("DejaVuSans-Bold.ttf"), std::string::npos);
}

} // namespace
