/*
 * Renders the first screen of each flow to a bitmap and checks it three ways. Nearly all-white
 * pictures fail. Hiding the bar image must change enough pixels within its area. The picture must
 * match its stored golden. Each `FirstScreenCase` supplies the flow to launch, a way to find that
 * screen's bar image, and a name that serves as both the test suffix and the golden's file name.
 */
#include "HostApp.h"
#include "Quelvarin/card/NuvCDViewController.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"
#include "render/Render.h"
#include "testing/Golden.h"
#include "ui/view/ImageView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace quelvarin;
using entrytest::HostApp;
using ui::render::Bitmap;

// Points are multiplied by this to get pixels, so the 375×667-point screen is 750×1334 pixels.
constexpr double scale = 2;

Bitmap screen() {
    return ui::render::renderScreen({scale, ui::Color::white()});
}

/// How many pixels (column, row) inside `area` (points, window coordinates) pass `test`.
std::size_t countPixels(const ui::Rect& area, const std::function<bool(int, int)>& test) {
    std::size_t count = 0;
    // Point bounds become pixel indices by truncating. An area from x 10 to 20 counts columns 20
    // through 39.
    for (int y = static_cast<int>(area.minY() * scale); y < static_cast<int>(area.maxY() * scale); ++y) {
        for (int x = static_cast<int>(area.minX() * scale); x < static_cast<int>(area.maxX() * scale); ++x) {
            count += test(x, y) ? 1 : 0;
        }
    }
    return count;
}

bool differs(Bitmap::Pixel a, Bitmap::Pixel b) {
    // The summed channel difference must pass 48. For (200,200,200) against (180,180,180) it is
    // 60, so those pixels differ.
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) > 48;
}

struct FirstScreenCase {
    const char* name;
    NuvFlowType flow;
    /// The screen's close or back image.
    std::function<std::shared_ptr<ui::ImageView>(const HostApp&)> barImage;
};

class FirstScreenPicture : public ::testing::TestWithParam<FirstScreenCase> {};

// Whatever a first screen holds, the presented screen and the framework's bar image are drawn: a
// blank screen, or an image lost against its background, fails here.
TEST_P(FirstScreenPicture, ShowsTheScreenAndItsBarImage) {
    ui::testing::TestEnvironment env;
    HostApp app(env);
    ASSERT_TRUE(app.launch(env, GetParam().flow));
    const auto image = GetParam().barImage(app);
    ASSERT_TRUE(image && image->image());

    const Bitmap shown = screen();
    // Converting to the window (`nullptr`) gives the image's area in the window points that
    // `countPixels` expects.
    const ui::Rect imageArea = image->convert(image->bounds(), nullptr);
    const std::size_t whitePixels = countPixels({0, 0, 375, 667}, [&](int x, int y) {
        const auto pixel = shown.pixel(x, y);
        return pixel.red > 245 && pixel.green > 245 && pixel.blue > 245;
    });
    // The picture fails when 95% or more of its 1,000,500 pixels are near white, that is 950,475
    // or more.
    EXPECT_LT(whitePixels, static_cast<std::size_t>(375 * 667 * scale * scale * 0.95))
        << "more than the screen's white background is drawn";

    // The image is shown again after the second render, so the app is left as it was. The golden
    // check uses the first render.
    image->setHidden(true);
    const Bitmap withoutImage = screen();
    image->setHidden(false);
    const std::size_t drawn = countPixels(
        imageArea, [&](int x, int y) { return differs(shown.pixel(x, y), withoutImage.pixel(x, y)); });
    EXPECT_GT(drawn, 40u) << "the bar image stands out from what is behind it";

    EXPECT_TRUE(ui::testing::matchesGolden(shown, std::string("entry/") + GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Flows, FirstScreenPicture,
    ::testing::Values(FirstScreenCase{"card_flow_first_screen", NuvFlowType::card,
                                      [](const HostApp& app) {
                                          const auto card = app.presentedScreen<NuvCDViewController>();
                                          return card ? card->backImageView() : nullptr;
                                      }},
                      FirstScreenCase{"statements_flow_first_screen", NuvFlowType::statements,
                                      [](const HostApp& app) {
                                          const auto list =
                                              app.presentedScreen<NuvCDTransactionListViewController>();
                                          return list ? list->backimage() : nullptr;
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
