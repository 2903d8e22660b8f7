/*
 * Renders text fields and date pickers at the test scale and reads their text colour back out of
 * the picture. strongestInk scans an area given in points for the pixel furthest from a known
 * background, and that pixel stands for the core of the text there. The placeholder test compares
 * that colour with an expected blend for each interface style. DatePickerRenderTest builds a fresh
 * picker on each call, sets its date at noon in the picker's own time zone and returns the
 * picture. Tests can then compare the middle row, its neighbours and repeated draws.
 */
#include "platform/render/RenderTestSupport.h"

#include "foundation/DateFormatter.h"
#include "ui/controls/DatePicker.h"
#include "ui/text/TextField.h"

#include <cstdlib>

namespace ui::inline quelvarin_platform::render::test {
namespace {

using Pixel = Bitmap::Pixel;

// Sum of the absolute differences of the three colour channels, ignoring alpha, so it ranges from
// 0 to 765.
int distance(Pixel a, Pixel b) {
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

// The pixel inside `area` (in points) furthest from `background`: the core of the text there.
Pixel strongestInk(const Bitmap& bitmap, const Rect& area, Pixel background) {
    Pixel strongest = background;
    // Point coordinates are multiplied by RenderTest::scale and truncated, so the area {10, 5,
    // 100, 50} scans pixel columns 20 to 219 and rows 10 to 109.
    for (int y = static_cast<int>(area.minY() * RenderTest::scale);
         y < static_cast<int>(area.maxY() * RenderTest::scale); ++y) {
        for (int x = static_cast<int>(area.minX() * RenderTest::scale);
             x < static_cast<int>(area.maxX() * RenderTest::scale); ++x) {
            const Pixel pixel = bitmap.pixel(x, y);
            // A strict comparison keeps the first pixel found at the largest distance; if no pixel
            // differs, the background itself is returned.
            if (distance(pixel, background) > distance(strongest, background)) {
                strongest = pixel;
            }
        }
    }
    return strongest;
}

TEST_F(RenderTest, PlaceholdersTakeTheStylesPlaceholderGrey) {
    struct Case {
        UserInterfaceStyle style;
        Pixel background;
        Pixel expected; // 30 % of the placeholder grey over the background
    };
    // Each case sets the root's style and background, and the strongest ink inside the field's
    // frame must match the expected colour within 4 per channel.
    const Case cases[] = {
        {UserInterfaceStyle::light, {255, 255, 255, 255}, {196, 196, 199, 255}},
        {UserInterfaceStyle::dark, {0, 0, 0, 255}, {70, 70, 73, 255}},
    };
    for (const auto& c : cases) {
        auto root = canvas(120, 60);
        root->setOverrideUserInterfaceStyle(c.style);
        root->setBackgroundColor(
            Color::rgba(c.background.red / 255.0, c.background.green / 255.0, c.background.blue / 255.0));
        auto field = add<TextField>(root, {10, 5, 100, 50});
        field->setFont(Font::systemFont(40));
        field->setPlaceholder("\u2588"); // a full block: solid ink to read the colour from

        const auto picture = draw(root);

        EXPECT_TRUE(near(strongestInk(picture, field->frame(), c.background), c.expected, 4))
            << (c.style == UserInterfaceStyle::dark ? "dark" : "light");
    }
}

class DatePickerRenderTest : public RenderTest {
protected:
    // Red is the default so that the middle row's text can be told from dark text by its channels
    // alone; passing std::nullopt leaves the picker with no explicit text colour.
    Bitmap drawPicker(const std::string& day, std::optional<Color> textColor = Color::red()) {
        auto root = canvas(320, 216);
        picker = add<DatePicker>(root, {0, 0, 320, 216});
        picker->setDatePickerMode(DatePicker::Mode::date);
        picker->setLocale(foundation::Locale("en_GB"));
        picker->setTextColor(textColor);
        foundation::DateFormatter formatter;
        formatter.setDateFormat("dd/MM/yyyy HH:mm");
        // Parsing in the picker's calendar time zone, at 12:00, makes the parsed moment fall on
        // the named day as the picker sees it.
        formatter.setTimeZone(picker->calendar().timeZone());
        // formatter.date returns an optional that is dereferenced here, so `day` must match the
        // "dd/MM/yyyy" part of the format.
        picker->setDate(*formatter.date(day + " 12:00"));
        return draw(root);
    }
    std::shared_ptr<DatePicker> picker;
};

TEST_F(DatePickerRenderTest, WheelsShowThePickedDateInItsTextColourWithFadedNeighbours) {
    const auto picture = drawPicker("05/03/1990");
    const Pixel white{255, 255, 255, 255};
    // Three columns across the middle row, each with its value in the text colour.
    for (const Rect column : {Rect{10, 91, 60, 34}, Rect{80, 91, 130, 34}, Rect{220, 91, 90, 34}}) {
        // Red above 200 and green below 40 show that the picked value in this column is drawn in
        // the red text colour.
        const Pixel middle = strongestInk(picture, column, white);
        EXPECT_GT(middle.red, 200) << "column at " << column.x();
        EXPECT_LT(middle.green, 40) << "column at " << column.x();
        // The area one row height (34 points) directly above the middle row holds the wheel's
        // previous value.
        const Rect above{column.x(), column.y() - 34, column.width(), 34};
        const Pixel neighbour = strongestInk(picture, above, white);
        EXPECT_GT(distance(neighbour, white), 0) << "a neighbouring value shows above";
        EXPECT_LT(distance(neighbour, white), distance(middle, white)) << "and is fainter";
    }
    // The three points sit at the left, middle and right of the middle row at y 108; a selection
    // band means they are not all white.
    EXPECT_FALSE(near(at(picture, 5, 108), white, 2) && near(at(picture, 160, 108), white, 2) &&
                 near(at(picture, 315, 108), white, 2))
        << "a selection band behind the middle row";

    // Drawing the same date twice must give identical bitmaps, while a date one day later must
    // change the picture.
    EXPECT_EQ(picture, drawPicker("05/03/1990")) << "the same date draws the same picture";
    EXPECT_NE(picture, drawPicker("06/03/1990"));
}

TEST_F(DatePickerRenderTest, WithoutATextColourTheWheelsTakeTheLabelColour) {
    const auto picture = drawPicker("31/12/2024", std::nullopt);
    const Pixel middle = strongestInk(picture, {80, 91, 130, 34}, {255, 255, 255, 255});
    // Low red and blue in the strongest ink show dark text, not the red that drawPicker uses by
    // default.
    EXPECT_LT(middle.red, 60);
    EXPECT_LT(middle.blue, 60);
}

} // namespace
} // namespace ui::inline quelvarin_platform::render::test
