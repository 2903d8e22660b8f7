/*
 * Tests the renderer end to end. Each test builds a small view tree, usually on a white canvas,
 * and draws it at scale 2. It then checks chosen pixels through `at` or ink boxes through `ink`,
 * both taking point coordinates. Most tests also compare the whole bitmap with a stored golden
 * picture through matchesGolden. The cases cover blending, corners, borders, shadows, gradients,
 * shapes and masks, custom drawing, images, text layout and direction, dynamic colours, controls,
 * alerts and overlays, windows on the screen, repeatability and broken input. Tests with windows
 * rely on the fixture's environment to lay out and run until idle before drawing.
 */
#include "platform/render/RenderTestSupport.h"

#include "foundation/Bundle.h"
#include "hud/ProgressOverlay.h"
#include "hud/ProgressOverlayView.h"
#include "render/FontSystem.h"
#include "render/Renderer.h"
#include "ui/app/Application.h"
#include "ui/app/Screen.h"
#include "ui/app/Window.h"
#include "ui/controllers/AlertAction.h"
#include "ui/controllers/AlertController.h"
#include "ui/controllers/AlertView.h"
#include "ui/controllers/ViewController.h"
#include "ui/controls/Button.h"
#include "ui/controls/Switch.h"
#include "ui/graphics/GradientLayer.h"
#include "ui/graphics/GraphicsContext.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/Layer.h"
#include "ui/graphics/ShapeLayer.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/text/TextField.h"
#include "ui/text/TextView.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <cmath>
#include <numbers>

namespace ui::inline quelvarin_platform::render::test {
namespace {

using Pixel = Bitmap::Pixel;
using ui::testing::matchesGolden;

const Pixel white{255, 255, 255, 255};
const Pixel red{255, 0, 0, 255};
const Pixel blue{0, 0, 255, 255};

TEST_F(RenderTest, ThePrivateFontSetHoldsDejaVuSans) {
    // The text tests below measure and draw against the font system, so its font set must be
    // present.
    EXPECT_TRUE(FontSystem::hasFonts());
}

TEST_F(RenderTest, TheRendererSetsEveryTextAsWideAsTheTextModelMeasuresIt) {
    // The width Pango gives a text in the description of the face the painter draws it with.
    const auto drawnWidth = [](const std::string& text, const Font& font, bool italic) {
        // Each measurement builds its own Pango layout, using the font system's context and the
        // same font description the painter uses, so the logical width is the width that gets
        // drawn.
        const auto context = FontSystem::createContext();
        PangoLayoutHandle layout(pango_layout_new(context.get()));
        pango_layout_set_font_description(layout.get(), FontSystem::description(font, italic).get());
        pango_layout_set_text(layout.get(), text.c_str(), -1);
        PangoRectangle logical;
        pango_layout_get_extents(layout.get(), nullptr, &logical);
        // Pango extents are in Pango units; dividing by PANGO_SCALE turns them back into the
        // layout's own units.
        return static_cast<double>(logical.width) / PANGO_SCALE;
    };
    struct Case {
        std::string text;
        Font font;
        bool italic;
    };
    // The cases mix bold, semibold, medium italic, a fractional size, accented letters, symbols
    // and a right-to-left script, each a way the measured and drawn widths could drift apart.
    const Case cases[] = {
        {"Open card", Font::boldSystemFont(17), false},
        {"Done", Font::systemFont(17, FontWeight::semibold), false},
        {"AVATAR Tokyo, fiancé", Font::systemFont(15), false},
        {"Limits and controls", Font::systemFont(13, FontWeight::medium), true},
        {"Card ending 4242 — €1,234.56", Font::systemFont(11.5), false},
        {"שלום עולם", Font::systemFont(16), false},
    };
    for (const auto& c : cases) {
        TextMeasurer::Run run(c.text, c.font);
        run.italic = c.italic;
        // A tolerance of 1e-9 requires the text model's width and Pango's width to agree up to
        // floating-point rounding.
        EXPECT_NEAR(TextMeasurer::boundingRect({run}, 0).width(), drawnWidth(c.text, c.font, c.italic), 1e-9)
            << c.text;
    }
}

TEST_F(RenderTest, BackgroundsBlendByTheirAlphaAndAViewsAlphaFadesItsWholeSubtree) {
    auto root = canvas(130, 60);
    // Half-alpha red over white gives 255 in red and about 128 in green and blue, checked below at
    // (30, 30).
    add(root, {10, 10, 50, 40}, Color::rgba(1, 0, 0, 0.5));
    auto faded = add(root, {70, 10, 50, 40}, Color::blue());
    // The alpha is set on the parent, so the parent and its green child are composited first and
    // then faded as one group.
    faded->setAlpha(0.5);
    add(faded, {0, 0, 25, 40}, Color::green());

    const auto picture = draw(root);

    // 130 × 60 points at scale 2 gives 260 × 120 pixels.
    EXPECT_EQ(picture.width(), 260);
    EXPECT_EQ(picture.height(), 120);
    EXPECT_TRUE(near(at(picture, 30, 30), {255, 128, 128, 255}));
    // The green child covers the blue parent before the group fades: no blue shows through.
    EXPECT_TRUE(near(at(picture, 80, 30), {128, 255, 128, 255}));
    // To the right of the 25-point green child, only the faded blue parent shows, as {128, 128,
    // 255}.
    EXPECT_TRUE(near(at(picture, 110, 30), {128, 128, 255, 255}));
    EXPECT_TRUE(near(at(picture, 5, 5), white));
    EXPECT_TRUE(matchesGolden(picture, "render/backgrounds_alpha"));
}

TEST_F(RenderTest, CornerRadiusRoundsTheBackgroundAndClipsSubviewsOnlyWhenAsked) {
    auto root = canvas(140, 70);
    auto clipped = add(root, {10, 10, 50, 50}, Color::blue());
    // Both views get the same 20-point radius, but only this one clips its red child to the
    // rounded shape.
    clipped->layer()->setCornerRadius(20);
    clipped->setClipsToBounds(true);
    add(clipped, {0, 0, 50, 25}, Color::red());
    auto open = add(root, {80, 10, 50, 50}, Color::blue());
    open->layer()->setCornerRadius(20);
    add(open, {0, 0, 50, 25}, Color::red());

    const auto picture = draw(root);

    // Point (11, 11) is one point inside the frame's corner, which lies outside the 20-point arc.
    EXPECT_TRUE(near(at(picture, 11, 11), white)) << "clipped away in the rounded corner";
    EXPECT_TRUE(near(at(picture, 35, 15), red));
    EXPECT_TRUE(near(at(picture, 35, 50), blue));
    // At the same spot in the view that does not clip, the red child still covers the corner.
    EXPECT_TRUE(near(at(picture, 81, 11), red)) << "a view that does not clip shows its child in the corner";
    // The lower corner has no child over it, so only the rounded blue background decides what
    // shows there.
    EXPECT_TRUE(near(at(picture, 81, 59), white)) << "the background itself is rounded";
    EXPECT_TRUE(matchesGolden(picture, "render/corners_clipping"));
}

TEST_F(RenderTest, BordersLieInsideTheBoundsAndFollowTheCorners) {
    auto root = canvas(120, 60);
    auto box = add(root, {10, 10, 100, 40}, Color::rgba(1, 1, 0.8));
    box->layer()->setCornerRadius(12);
    // The 4-point border lies inside the 100 × 40 frame, so point x 11 is red border while x 20
    // shows the {255, 255, 204} fill.
    box->layer()->setBorderWidth(4);
    box->layer()->setBorderColor(Color::red());
    auto noColor = add(root, {40, 20, 40, 20});
    noColor->layer()->setBorderWidth(3);
    // This view has a border width but no border colour and no background, so the box's fill must
    // show through it at (41, 30).
    noColor->layer()->setBorderColor(std::nullopt);

    const auto picture = draw(root);

    EXPECT_TRUE(near(at(picture, 11, 30), red));
    EXPECT_TRUE(near(at(picture, 60, 11), red));
    // Color::rgba(1, 1, 0.8) becomes {255, 255, 204}, since 0.8 × 255 = 204.
    EXPECT_TRUE(near(at(picture, 20, 30), {255, 255, 204, 255}));
    EXPECT_TRUE(near(at(picture, 10.5, 10.5), white)) << "outside the rounded corner";
    EXPECT_TRUE(near(at(picture, 41, 30), {255, 255, 204, 255})) << "a border without colour draws nothing";
    EXPECT_TRUE(matchesGolden(picture, "render/borders"));
}

TEST_F(RenderTest, ShadowsFallAtTheirOffsetBlurredByTheRadiusAndFollowAPathWhenGiven) {
    auto root = canvas(170, 100);
    // The card casts a half-opacity black shadow 8 points down, blurred with radius 4.
    auto card = add(root, {20, 20, 50, 40}, Color::white());
    card->layer()->setCornerRadius(8);
    card->layer()->setShadowColor(Color::black());
    card->layer()->setShadowOpacity(0.5);
    card->layer()->setShadowOffset({0, 8});
    card->layer()->setShadowRadius(4);
    auto strip = add(root, {100, 20, 50, 40});
    strip->layer()->setShadowColor(Color::red());
    strip->layer()->setShadowOpacity(1);
    strip->layer()->setShadowOffset({0, 30});
    strip->layer()->setShadowRadius(2);
    // The strip has no background, so its shadow comes only from the 50 × 10 path. Moved 30 points
    // down, it covers canvas y 50 to 60, where (125, 55) is checked.
    strip->layer()->setShadowPath(Path::rect({0, 0, 50, 10}));

    const auto picture = draw(root);

    // y 64 is 4 points below the card's bottom edge at 60, inside a shadow shifted 8 points down.
    const Pixel below = at(picture, 45, 64);
    EXPECT_LT(below.red, 235) << "the shadow shows under the card";
    // A black shadow blended over white keeps its channels equal.
    EXPECT_EQ(below.red, below.blue) << "in the shadow's colour";
    EXPECT_TRUE(near(at(picture, 45, 40), white)) << "the card covers its own shadow";
    EXPECT_TRUE(near(at(picture, 45, 12), white)) << "nothing above an offset going down";
    // A tolerance of 40 allows for the radius-2 blur softening the red.
    EXPECT_TRUE(near(at(picture, 125, 55), {255, 0, 0, 255}, 40)) << "the path's shadow, moved by the offset";
    EXPECT_TRUE(near(at(picture, 125, 30), white)) << "the view itself draws nothing";
    EXPECT_TRUE(near(at(picture, 165, 95), white));
    EXPECT_TRUE(matchesGolden(picture, "render/shadows"));
}

std::shared_ptr<GradientLayer> gradient(const std::shared_ptr<View>& host, std::vector<Color> colors,
                                        std::optional<std::vector<double>> locations) {
    // Builds a GradientLayer covering the host's bounds and adds it as a sublayer of the host's
    // layer; it is returned so callers can set its type and points.
    auto layer = make<GradientLayer>();
    layer->setFrame(host->bounds());
    layer->setColors(std::move(colors));
    layer->setLocations(std::move(locations));
    host->layer()->addSublayer(layer);
    return layer;
}

TEST_F(RenderTest, LinearGradientsStopAtTheirLocationsAndRadialOnesSpreadFromTheStartPoint) {
    auto root = canvas(230, 60);
    auto linearHost = add(root, {10, 10, 100, 40});
    // Stops at 0.25 and 0.75 across the 100-point host: solid red up to x 25, solid blue from x
    // 75, and an even mix at x 50, which is canvas point 60.
    auto linear = gradient(linearHost, {Color::red(), Color::blue()}, std::vector<double>{0.25, 0.75});
    linear->setStartPoint({0, 0.5});
    linear->setEndPoint({1, 0.5});
    auto radialHost = add(root, {120, 10, 40, 40});
    auto radial = gradient(radialHost, {Color::white(), Color::black()}, std::nullopt);
    radial->setType(GradientLayer::Type::radial);
    radial->setStartPoint({0.5, 0.5});
    // Start at the centre, end at the right edge: the radius is 20 points, so the host's corner,
    // about 28 points from the centre, lies past it.
    radial->setEndPoint({1, 0.5});
    auto brokenHost = add(root, {170, 10, 40, 40});
    // One location for two colours does not match, and the test expects this layer to draw
    // nothing.
    gradient(brokenHost, {Color::red(), Color::blue()}, std::vector<double>{0.5});

    const auto picture = draw(root);

    EXPECT_TRUE(near(at(picture, 15, 30), red)) << "before the first location the first colour holds";
    EXPECT_TRUE(near(at(picture, 105, 30), blue));
    // The midpoint between the stops is about half red and half blue; the tolerance of 6 absorbs
    // rounding in the blend.
    EXPECT_TRUE(near(at(picture, 60, 30), {128, 0, 128, 255}, 6));
    EXPECT_TRUE(near(at(picture, 140, 30), white, 12)) << "the centre of the radial gradient";
    EXPECT_TRUE(near(at(picture, 121, 11), {0, 0, 0, 255})) << "past the radius the last colour holds";
    EXPECT_TRUE(near(at(picture, 190, 30), white)) << "locations that do not match the colours draw nothing";
    EXPECT_TRUE(matchesGolden(picture, "render/gradients"));
}

TEST_F(RenderTest, ShapeLayersFillAndStrokeTheirPathsAndMasksCutTheLayer) {
    auto root = canvas(140, 70);
    auto host = add(root, {10, 10, 60, 50});
    auto triangle = make<ShapeLayer>();
    triangle->setFrame(host->bounds());
    Path path;
    path.moveTo({30, 5});
    path.addLineTo({55, 45});
    path.addLineTo({5, 45});
    path.close();
    triangle->setPath(path);
    // rgba(1, 0.8, 0) becomes {255, 204, 0}, checked inside the triangle at (40, 35).
    triangle->setFillColor(Color::rgba(1, 0.8, 0));
    triangle->setStrokeColor(Color::black());
    triangle->setLineWidth(4);
    host->layer()->addSublayer(triangle);

    auto masked = add(root, {80, 10, 50, 50}, Color::green());
    auto diamond = make<ShapeLayer>();
    diamond->setFrame(masked->bounds());
    Path shape;
    shape.moveTo({25, 0});
    shape.addLineTo({50, 25});
    shape.addLineTo({25, 50});
    shape.addLineTo({0, 25});
    shape.close();
    diamond->setPath(shape);
    // The diamond path serves as the mask, so only the part of the green background inside the
    // diamond stays and the corners show white.
    masked->layer()->setMask(diamond);

    const auto picture = draw(root);

    EXPECT_TRUE(near(at(picture, 40, 35), {255, 204, 0, 255}));
    // The triangle's base runs at host y 45, which is canvas y 55, where the 4-point black stroke
    // lies.
    EXPECT_TRUE(near(at(picture, 40, 55), {0, 0, 0, 255})) << "the stroke along the base";
    EXPECT_TRUE(near(at(picture, 105, 35), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(picture, 82, 12), white)) << "the mask leaves the corners out";
    EXPECT_TRUE(matchesGolden(picture, "render/shapes_mask"));
}

// A view that draws a custom path through the graphics context, as the component controls do.
class DrawnBadge : public View {
    FOUNDATION_OBJECT(DrawnBadge)
public:
    // Draws only through the current graphics context and returns without drawing when there is
    // none.
    void draw(const Rect& rect) override {
        auto* context = GraphicsContext::current();
        if (!context) {
            return;
        }
        Path outline;
        outline.moveTo({0, rect.height() / 2});
        // The outline starts at the left middle, rounds the top-left corner with a 10-point arc,
        // then curves out to x = width + 10 and below the bottom edge, so the path reaches beyond
        // the view's bounds.
        outline.addArcTangent({0, 0}, {rect.width(), 0}, 10);
        outline.addLineTo({rect.width(), 0});
        outline.addCurveTo({rect.width(), rect.height()}, {rect.width() + 10, 10}, {rect.width() + 10, 30});
        outline.addQuadCurveTo({0, rect.height()}, {rect.width() / 2, rect.height() + 10});
        outline.close();
        // The save/restore pair limits the clip to the gradient fill; without it, the stroke and
        // the red square below would be clipped too.
        context->saveGState();
        context->addPath(outline);
        context->clip();
        context->drawLinearGradient(*Gradient::make({Color::systemBlue(), Color::white()}), {0, 0},
                                    {0, rect.height()}, 0);
        context->restoreGState();
        context->setStrokeColor(Color::black());
        context->setLineWidth(2);
        context->addPath(outline);
        context->strokePath();
        context->setFillColor(Color::red());
        // A 6 × 6 red square at the centre; the view sits at (20, 15) with size 50 × 40, so it is
        // checked at (45, 35).
        context->fill({rect.width() / 2 - 3, rect.height() / 2 - 3, 6, 6});
    }

protected:
    DrawnBadge() = default;
};

TEST_F(RenderTest, WhatAViewDrawsIsReplayedWithItsPathsClipsAndGradients) {
    auto root = canvas(100, 70);
    add<DrawnBadge>(root, {20, 15, 50, 40});

    const auto picture = draw(root);

    EXPECT_TRUE(near(at(picture, 45, 35), red));
    // (21, 16) is one point inside the view's top-left corner, which the 10-point arc cuts off.
    EXPECT_TRUE(near(at(picture, 21, 16), white)) << "the rounded corner is outside the clip";
    // Three points below the top, the gradient is still close to its blue start, so red stays low.
    EXPECT_LT(at(picture, 45, 18).red, 120) << "the gradient starts blue at the top";
    EXPECT_TRUE(matchesGolden(picture, "render/drawn_paths"));
}

// A bundle folder with a 16 × 16 picture: the left half opaque blue, the right half clear.
std::shared_ptr<foundation::Bundle> imageBundle(const std::filesystem::path& folder) {
    // Writes glyph.png into `folder` and returns the bundle at that path. The write's result is
    // not checked, so tests assert that Image::named finds the image.
    std::filesystem::create_directories(folder);
    Bitmap glyph(16, 16);
    for (int y = 0; y < 16; ++y) {
        // Columns 0 to 7 are set to blue, and columns 8 to 15 stay at the bitmap's default, which
        // the Bitmap tests show to be transparent.
        for (int x = 0; x < 8; ++x) {
            glyph.setPixel(x, y, blue);
        }
    }
    glyph.writePng(folder / "glyph.png");
    return foundation::Bundle::atPath(folder);
}

TEST_F(RenderTest, ImagesComeFromTheirBundleAndTemplatesTakeTheTintColour) {
    const auto bundle = imageBundle(env.dataFolder() / "Images");
    const auto image = Image::named("glyph", bundle);
    ASSERT_TRUE(image);
    auto root = canvas(150, 40);
    add<ImageView>(root, {10, 10, 16, 16}, std::nullopt, image);
    auto tinted = add<ImageView>(root, {40, 10, 16, 16}, std::nullopt,
                                 image->withRenderingMode(Image::RenderingMode::alwaysTemplate));
    // In template mode the opaque pixels take the tint colour, so the left half draws red while
    // the clear half stays clear.
    tinted->setTintColor(Color::red());
    auto fitted = add<ImageView>(root, {70, 5, 60, 30}, Color::lightGray(), image);
    fitted->setContentMode(ContentMode::scaleAspectFit);

    const auto picture = draw(root);

    EXPECT_TRUE(near(at(picture, 12, 18), blue));
    EXPECT_TRUE(near(at(picture, 22, 18), white)) << "the clear half shows what is behind";
    EXPECT_TRUE(near(at(picture, 42, 18), red));
    EXPECT_TRUE(near(at(picture, 52, 18), white));
    // Aspect fit: 30 × 30 in the middle of 60 × 30, so the image's left half spans x 85…100.
    EXPECT_TRUE(near(at(picture, 90, 20), blue));
    // x 80 lies in the gray margin to the left of the 30-point image centred in the 60-point view.
    EXPECT_FALSE(near(at(picture, 80, 20), blue));
    EXPECT_TRUE(matchesGolden(picture, "render/images"));
}

TEST_F(RenderTest, ImagesFlippedForRightToLeftAreMirroredOnlyByRightToLeftViews) {
    const auto image = Image::named("glyph", imageBundle(env.dataFolder() / "Images"));
    ASSERT_TRUE(image);
    const auto flipped = image->imageFlippedForRightToLeftLayoutDirection();
    // The flip flag must survive a change of rendering mode.
    EXPECT_TRUE(flipped->flipsForRightToLeftLayoutDirection());
    EXPECT_TRUE(flipped->withRenderingMode(Image::RenderingMode::alwaysTemplate)
                    ->flipsForRightToLeftLayoutDirection());
    struct Case {
        const char* name;
        std::shared_ptr<Image> image;
        SemanticContentAttribute direction;
        bool mirrored;
    };
    // Only a flipped image in a right-to-left view is mirrored: the plain image ignores the
    // direction, and the flipped image stays as it is in a left-to-right view.
    const Case cases[] = {
        {"plain, right to left", image, SemanticContentAttribute::forceRightToLeft, false},
        {"flipped, left to right", flipped, SemanticContentAttribute::forceLeftToRight, false},
        {"flipped, right to left", flipped, SemanticContentAttribute::forceRightToLeft, true},
    };
    auto root = canvas(120, 40);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        auto view = add<ImageView>(root, {10 + 40.0 * static_cast<double>(index), 10, 16, 16}, std::nullopt,
                                   cases[index].image);
        view->setSemanticContentAttribute(cases[index].direction);
    }

    const auto picture = draw(root);

    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(cases[index].name);
        // View `index` starts at 10 + 40 × index points. Sampling 2 points in hits the blue left
        // half and 12 points in hits the clear right half, and mirroring swaps the two.
        const int left = 12 + 40 * static_cast<int>(index);
        const int right = left + 10;
        EXPECT_TRUE(near(at(picture, cases[index].mirrored ? right : left, 18), blue));
        EXPECT_TRUE(near(at(picture, cases[index].mirrored ? left : right, 18), white));
    }
}

// Adds a Label with the given text, system font size, alignment and line count, as the text tests
// below need.
std::shared_ptr<Label> label(const std::shared_ptr<View>& parent, const Rect& frame, const std::string& text,
                             TextAlignment alignment, int lines = 1, double size = 17) {
    auto view = RenderTest::add<Label>(parent, frame);
    view->setText(text);
    view->setFont(Font::systemFont(size));
    view->setTextAlignment(alignment);
    view->setNumberOfLines(lines);
    return view;
}

TEST_F(RenderTest, LabelTextFollowsItsAlignmentWithinTheFrame) {
    struct Case {
        TextAlignment alignment;
        double inkCentre;
    };
    // Expected ink centres in a 160-point row: near 20 for left, 80 for centre and 140 for right.
    // The tolerance of 12 absorbs the width of "Card".
    const Case cases[] = {
        {TextAlignment::left, 20}, {TextAlignment::center, 80}, {TextAlignment::right, 140}};
    auto root = canvas(160, 90);
    double y = 5;
    for (const auto& entry : cases) {
        label(root, {0, y, 160, 24}, "Card", entry.alignment);
        // Rows step by 28 points, leaving 4-point gaps between the 24-point frames so each row's
        // ink box covers only its own label.
        y += 28;
    }

    const auto picture = draw(root);

    y = 5;
    for (const auto& entry : cases) {
        const Rect inked = ink(picture, {0, y, 160, 24});
        ASSERT_FALSE(inked.isEmpty());
        // ink returns pixels, so dividing by scale compares the result in points.
        EXPECT_NEAR(inked.midX() / scale, entry.inkCentre, 12) << static_cast<int>(entry.alignment);
        EXPECT_GE(inked.minY() / scale, y) << "inside the frame";
        EXPECT_LE(inked.maxY() / scale, y + 24);
        y += 28;
    }
    EXPECT_TRUE(matchesGolden(picture, "render/label_alignment"));
}

TEST_F(RenderTest, LabelsWrapAndTruncateWithinTheirFrames) {
    auto root = canvas(200, 130);
    auto wrapped = label(root, {10, 5, 120, 60}, "The quick brown fox jumps over the lazy dog",
                         TextAlignment::left, 0, 12);
    auto twoLines = label(root, {10, 70, 120, 30}, "The quick brown fox jumps over the lazy dog",
                          TextAlignment::left, 2, 12);
    auto truncated =
        label(root, {10, 105, 80, 20}, "A very long cardholder name", TextAlignment::left, 1, 12);
    wrapped->setTextColor(Color::darkGray());

    const auto picture = draw(root);

    // 12-point lines are 14.4 points tall: the wrapped text takes four of them.
    const Rect wrappedInk = ink(picture, {10, 5, 190, 60});
    // Four lines would be 57.6 points tall; the bound only requires more than three lines less 6
    // points (37.2), to allow for ascent and descent inside the line boxes.
    EXPECT_GT(wrappedInk.height() / scale, 3 * 14.4 - 6);
    // The searched area is 190 points wide, past the 120-point frame, so any text beyond x 130
    // would widen the box; the 0.5 allows for antialiasing.
    EXPECT_LE(wrappedInk.maxX() / scale, 130.5) << "no line leaves the frame";
    const Rect twoInk = ink(picture, {10, 70, 190, 30});
    // At most two 14.4-point lines plus 2 points of slack, 30.8 in all, so a third line would
    // fail.
    EXPECT_LT(twoInk.height() / scale, 2 * 14.4 + 2);
    // The truncated label's frame ends at x 90, so its ink must stop there even though the search
    // area extends further.
    EXPECT_LE(ink(picture, {10, 105, 190, 20}).maxX() / scale, 90.5);
    EXPECT_TRUE(matchesGolden(picture, "render/label_wrapping"));
}

TEST_F(RenderTest, TransformsTurnAndScaleAViewAroundItsCentre) {
    auto root = canvas(140, 70);
    auto turned = add(root, {20, 15, 40, 40}, Color::blue());
    // A quarter turn of π/4 around the centre (40, 35) turns the square into a diamond whose top
    // tip lies about 28 points above the centre, so (40, 15) falls inside it.
    turned->setTransform(AffineTransform::makeRotation(std::numbers::pi / 4));
    auto shrunk = add(root, {80, 15, 40, 40}, Color::red());
    // Half scale around the centre (100, 35) leaves a 20 × 20 square from x 90 to 110 and y 25 to
    // 45, so (85, 20) stays white.
    shrunk->setTransform(AffineTransform::makeScale(0.5, 0.5));
    auto flat = add(root, {0, 0, 140, 10}, Color::black());
    // A vertical scale of 0 flattens the bar to no height, so nothing of it should draw.
    flat->setTransform(AffineTransform::makeScale(1, 0));

    const auto picture = draw(root);

    EXPECT_TRUE(near(at(picture, 21, 16), white)) << "the corner of the frame is outside the diamond";
    EXPECT_TRUE(near(at(picture, 40, 35), blue));
    EXPECT_TRUE(near(at(picture, 40, 15), blue)) << "the diamond's top tip";
    EXPECT_TRUE(near(at(picture, 100, 35), red));
    EXPECT_TRUE(near(at(picture, 85, 20), white)) << "half the size, around the same centre";
    EXPECT_TRUE(near(at(picture, 70, 5), white)) << "a flattened view draws nothing";
    EXPECT_TRUE(matchesGolden(picture, "render/transforms"));
}

TEST_F(RenderTest, HiddenAndFullyTransparentViewsAreSkippedWithTheirSubtrees) {
    // Three ways of hiding a view: hidden, zero alpha, or a hidden layer. Each must drop the red
    // view together with its blue child.
    const std::vector<std::function<void(View&)>> hiders = {
        [](View& view) { view.setHidden(true); },
        [](View& view) { view.setAlpha(0); },
        [](View& view) { view.layer()->setHidden(true); },
    };
    auto plain = canvas(80, 40);
    add(plain, {5, 5, 30, 30}, Color::green());
    const auto expected = draw(plain);
    for (std::size_t i = 0; i < hiders.size(); ++i) {
        auto root = canvas(80, 40);
        add(root, {5, 5, 30, 30}, Color::green());
        auto extra = add(root, {20, 10, 50, 20}, Color::red());
        auto child = add(extra, {0, 0, 10, 10}, Color::blue());
        // The child's shadow opacity checks that skipping the subtree also covers its shadow
        // settings.
        child->layer()->setShadowOpacity(1);
        hiders[i](*extra);
        // Each hidden case must match, pixel for pixel, a picture drawn without the red view at
        // all.
        EXPECT_EQ(draw(root), expected) << "case " << i;
    }
}

TEST_F(RenderTest, RightToLeftViewsAlignNaturalTextToTheRight) {
    auto root = canvas(160, 90);
    label(root, {0, 5, 160, 24}, "Balance", TextAlignment::natural);
    for (const double y : {32.0, 59.0}) {
        // The second row forces right to left on Latin text and the third on Hebrew text with
        // digits; the first row keeps the default direction.
        auto rightToLeft = label(root, {0, y, 160, 24}, y < 50 ? "Balance" : "\u05D9\u05EA\u05E8\u05D4 1,250",
                                 TextAlignment::natural);
        rightToLeft->setSemanticContentAttribute(SemanticContentAttribute::forceRightToLeft);
    }

    const auto picture = draw(root);

    // Natural alignment puts the left-to-right text's centre before 50 points and the forced
    // right-to-left text's centre past 110.
    EXPECT_LT(ink(picture, {0, 5, 160, 24}).midX() / scale, 50);
    EXPECT_GT(ink(picture, {0, 32, 160, 24}).midX() / scale, 110);
    EXPECT_GT(ink(picture, {0, 59, 160, 24}).minX() / scale, 60) << "Hebrew text set from the right";
    EXPECT_TRUE(matchesGolden(picture, "render/right_to_left"));
}

TEST_F(RenderTest, DynamicColoursResolveAgainstEachViewsInterfaceStyle) {
    const Color surface = Color::dynamic(Color::white(), Color::black());
    const Color ink = Color::dynamic(Color::black(), Color::white());
    auto root = canvas(200, 40);
    for (const auto style : {UserInterfaceStyle::light, UserInterfaceStyle::dark}) {
        // Each panel overrides its own style, so the same dynamic colours resolve to a white panel
        // with black text on the left and a black panel with white text on the right.
        auto panel = add(root, {style == UserInterfaceStyle::light ? 0.0 : 100.0, 0, 100, 40}, surface);
        panel->setOverrideUserInterfaceStyle(style);
        auto text = label(panel, {10, 8, 80, 24}, "Card", TextAlignment::center);
        text->setTextColor(ink);
    }

    const auto picture = draw(root);

    EXPECT_TRUE(near(at(picture, 2, 2), white));
    EXPECT_TRUE(near(at(picture, 102, 2), {0, 0, 0, 255}));
    EXPECT_FALSE(RenderTest::ink(picture, {0, 0, 100, 40}).isEmpty()) << "dark text on the light side";
    // On the dark side the background passed to ink is black, so only the light text counts as
    // ink.
    EXPECT_FALSE(RenderTest::ink(picture, {100, 0, 100, 40}, {0, 0, 0, 255}).isEmpty())
        << "light text on the dark side";
    EXPECT_TRUE(matchesGolden(picture, "render/dark_mode"));
}

TEST_F(RenderTest, FieldsTextViewsButtonsAndSwitchesShowTheirContent) {
    auto root = canvas(220, 170);
    auto field = add<TextField>(root, {10, 10, 200, 34});
    field->setBorderStyle(TextField::BorderStyle::roundedRect);
    field->setPlaceholder("Card number");
    auto filled = add<TextField>(root, {10, 50, 200, 34});
    filled->setBorderStyle(TextField::BorderStyle::line);
    filled->setText("Priya Raman");
    auto notes = add<TextView>(root, {10, 90, 120, 70}, Color::rgba(0.95, 0.95, 1));
    notes->setText("Spent at the airport lounge on the way back home");
    auto button = add<Button>(root, {140, 90, 70, 30}, Color::systemBlue());
    button->setTitle("Pay");
    button->layer()->setCornerRadius(8);
    // Lays the button out before drawing, so its title has been placed when the picture is taken.
    button->layoutIfNeeded();
    auto toggle = add<Switch>(root, {150, 130, 51, 31});
    toggle->setOn(true);

    const auto picture = draw(root);

    EXPECT_FALSE(ink(picture, {15, 12, 190, 30}).isEmpty()) << "the placeholder shows";
    // Passing {0, 122, 255} as the background assumes it is the button's fill, so any pixel that
    // differs from it counts as the title.
    EXPECT_FALSE(ink(picture, {145, 92, 60, 26}, {0, 122, 255, 255}).isEmpty()) << "the button's title";
    // Point (155, 146) lies inside the switch's track, which must show this green while the switch
    // is on.
    EXPECT_TRUE(near(at(picture, 155, 146), {52, 199, 89, 255}, 4)) << "the switch's track while on";
    EXPECT_TRUE(matchesGolden(picture, "render/controls"));
}

TEST_F(RenderTest, ASecureFieldNeverDrawsItsText) {
    const auto drawField = [](const std::string& text) {
        auto root = canvas(160, 40);
        auto field = add<TextField>(root, {5, 5, 150, 30});
        field->setSecureTextEntry(true);
        field->setText(text);
        return draw(root);
    };
    const auto first = drawField("1234");
    // Text of the same length but different digits must give identical pictures, while one more
    // character must change the picture.
    EXPECT_EQ(first, drawField("9876")) << "only the count of characters shows";
    EXPECT_NE(first, drawField("12345"));
}

TEST_F(RenderTest, AnAlertShowsOverTheDimmedScreen) {
    auto window = env.makeKeyWindow();
    auto root = make<ViewController>();
    window->setRootViewController(root);
    root->view()->setBackgroundColor(Color::white());
    label(root->view(), {20, 80, 335, 30}, "Virtual card", TextAlignment::left, 1, 24);
    auto alert =
        AlertController::create("Card blocked", "Your card is blocked. Contact support to unblock it.");
    alert->addAction(AlertAction::create("Cancel", AlertAction::Style::cancel, {}));
    alert->addAction(AlertAction::create("Call", AlertAction::Style::defaultStyle, {}));
    // The alert is presented without animation; runUntilIdle and layout then let the presentation
    // finish and the frames settle before drawing.
    root->present(alert, false);
    env.runUntilIdle();
    env.layout();

    const auto picture = draw(window);

    // 750 pixels at scale 2 means the key window from the environment is 375 points wide.
    EXPECT_EQ(picture.width(), 750);
    const Pixel corner = at(picture, 5, 600);
    EXPECT_LT(corner.red, 230) << "the screen behind the alert is dimmed";
    const auto panel = alert->alertView()->panel();
    // Converting to nullptr gives the panel's frame in window coordinates, so the check below can
    // sample just inside its left edge.
    const Rect frame = panel->convert(panel->bounds(), nullptr);
    EXPECT_GT(at(picture, frame.x() + 4, frame.midY()).red, corner.red) << "the panel is lighter";
    EXPECT_TRUE(matchesGolden(picture, "render/alert"));
}

TEST_F(RenderTest, TheProgressOverlayCoversTheWindow) {
    auto window = env.makeKeyWindow();
    window->setBackgroundColor(Color::white());
    hud::ProgressOverlay::shared().show("Loading");
    env.layout();

    const auto picture = draw(window);

    const auto box = hud::ProgressOverlay::shared().view()->box();
    const Rect frame = box->convert(box->bounds(), nullptr);
    // The background for ink is sampled 2 points inside the box's bottom-left corner, so only
    // content that differs from the box's own fill counts.
    EXPECT_FALSE(ink(picture, frame, at(picture, frame.x() + 2, frame.y() + frame.height() - 2)).isEmpty());
    EXPECT_TRUE(matchesGolden(picture, "render/progress_overlay"));
}

TEST_F(RenderTest, TheScreenShowsEveryWindowAtItsFrame) {
    // The screen's bounds are set before any window is made; level 1 puts the red banner above the
    // blue key window.
    Screen::main().setBounds({0, 0, 100, 80});
    auto window = env.makeKeyWindow();
    window->setBackgroundColor(Color::blue());
    auto banner = make<Window>(Rect{0, 0, 100, 20});
    banner->setBackgroundColor(Color::red());
    banner->setWindowLevel(1);
    banner->makeKeyAndVisible();

    // renderScreen composites every visible window at its frame: 100 × 80 points at scale 2 gives
    // 200 × 160 pixels.
    const auto picture = renderScreen({scale, std::nullopt});

    EXPECT_EQ(picture.width(), 200);
    EXPECT_EQ(picture.height(), 160);
    EXPECT_TRUE(near(at(picture, 50, 10), red));
    EXPECT_TRUE(near(at(picture, 50, 50), blue));
}

TEST_F(RenderTest, RenderingIsRepeatableAndARendererCanBeReused) {
    auto root = canvas(120, 50);
    label(root, {5, 5, 110, 40}, "Repeatable text", TextAlignment::center, 0, 14);
    add(root, {0, 45, 120, 5}, Color::systemBlue())->layer()->setShadowOpacity(0.4);

    // One Renderer used twice must give the same bitmap as a fresh draw, and a null view must give
    // an empty bitmap.
    Renderer renderer({scale, std::nullopt});
    const auto first = renderer.render(root);
    EXPECT_EQ(renderer.render(root), first);
    EXPECT_EQ(draw(root), first);
    EXPECT_TRUE(renderer.render(nullptr).isEmpty());
}

TEST_F(RenderTest, ABackgroundOptionFillsThePictureAndTheScaleSetsItsSize) {
    auto view = make<View>(Rect{0, 0, 10.25, 5});
    // At scale 3, 10.25 points becomes 30.75 pixels, and the picture is 31 wide; the height is 5 ×
    // 3 = 15. The background option fills even the last pixel (30, 14).
    const auto picture = render(view, {3, Color::black()});
    EXPECT_EQ(picture.width(), 31);
    EXPECT_EQ(picture.height(), 15);
    EXPECT_EQ(picture.pixel(30, 14), (Pixel{0, 0, 0, 255}));
    // With no options, the width 21 matches 10.25 × 2 rounded up, the main screen's scale in this
    // environment.
    EXPECT_EQ(render(view).width(), 21) << "the main screen's scale by default";
}

TEST_F(RenderTest, BrokenGeometryAndTextDrawWhatTheyCanWithoutFailing) {
    auto huge = make<View>(Rect{0, 0, 1e9, 1e9});
    // A 1e9-point view would need an enormous bitmap, and a zero-width view has no area; both give
    // an empty picture instead of failing.
    EXPECT_TRUE(draw(huge).isEmpty()) << "a picture that large is refused";
    EXPECT_TRUE(draw(make<View>(Rect{0, 0, 0, 20})).isEmpty());

    auto root = canvas(100, 40);
    auto broken = add(root, {0, 0, 50, 40}, Color::red());
    // A NaN in the transform must cause only this view to be skipped while its sibling label still
    // draws.
    broken->setTransform(AffineTransform{std::nan(""), 0, 0, 1, 0, 0});
    // The label's text ends in two bytes that do not form readable text, and the "ok" part must
    // still draw.
    label(root, {50, 5, 50, 30}, std::string("ok\xff\xfe"), TextAlignment::left);
    const auto picture = draw(root);
    EXPECT_TRUE(near(at(picture, 10, 20), white)) << "a view with a broken transform is skipped";
    EXPECT_FALSE(ink(picture, {50, 5, 50, 30}).isEmpty()) << "the readable part of the text shows";
}

} // namespace
} // namespace ui::inline quelvarin_platform::render::test
