#include "Ostrevalkine/theme/NuvComponentsBundle.h"
#include "ThemeTestSupport.h"
#include "foundation/Bundle.h"
#include "ui/graphics/Image.h"

#include <gtest/gtest.h>

namespace {

using namespace theme_test;
using ostrevalkine::NuvComponentsBundle;

// Every image the controls look up by name in the resource bundle, with its size in points.
const struct {
    const char* name;
    double side;
} namedImages[] = {
    // input field icons
    {"close.png", 24},
    {"eye.png", 24},
    {"eye_off.png", 24},
    {"dropdown_active.png", 24},
    {"dropdown_inactive.png", 24},
    {"calendar.png", 24},
    // check box
    {"checkBoxBlackSelect.png", 24},
    {"checkBoxWhiteSelect.png", 24},
    {"checkBoxUnSelect.png", 24},
    {"checkRoundBlackSelect.png", 24},
    {"checkRoundWhiteSelect.png", 24},
    {"checkRoundUnSelect.png", 24},
    // radio button
    {"radioSelectLight.png", 24},
    {"radioSelectDark.png", 24},
    {"radioUnSelect.png", 24},
    // search bar and top navigation bar
    {"search_Image.png", 24},
    {"mic.png", 24},
    {"back_Image.png", 24},
    {"Add_Image.png", 24},
    {"sampleProfileImage.png", 40},
};

TEST(NuvComponentsBundle, FindsTheResourcesBundleOfTheLibrary) {
    ui::testing::TestEnvironment env;
    const auto bundle = NuvComponentsBundle::shared()->currentBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundleIdentifier(), "com.ostrevalkine.resources");
    EXPECT_EQ(bundle->infoDictionary().value("CFBundleName", ""), "Resources");
    EXPECT_TRUE(bundle->pathForResource("NuvColors", "json"));
    EXPECT_EQ(NuvComponentsBundle::shared(), NuvComponentsBundle::shared());
}

TEST(NuvComponentsBundle, HoldsEveryNamedImageAndSound) {
    ui::testing::TestEnvironment env;
    const auto& bundle = *NuvComponentsBundle::shared();
    for (const auto& [name, side] : namedImages) {
        SCOPED_TRACE(name);
        const auto image = bundle.imageNamed(name);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size().width, side);
        EXPECT_EQ(image->size().height, side);
        EXPECT_TRUE(sameImage(image, bundle.imageNamed(name)));
    }
    for (const char* sound : {"record_ON", "record_OFF"}) {
        EXPECT_TRUE(bundle.pathForResource(sound, "wav")) << sound;
    }
}

TEST(NuvComponentsBundle, MissingBundleGivesNoResourceAndNeverTheMainBundles) {
    ui::testing::TestEnvironment env;
    const HostBundle host(env);
    fs::copy_file(NuvComponentsBundle::shared()->currentBundle()->bundlePath() / "close.png",
                  host.path() / "close.png");
    ASSERT_TRUE(ui::Image::named("close.png"));
    foundation::Bundle::setSearchPath(std::vector<fs::path>{});

    const auto& bundle = *NuvComponentsBundle::shared();
    EXPECT_EQ(bundle.currentBundle(), nullptr);
    EXPECT_EQ(bundle.imageNamed("close.png"), nullptr);
    EXPECT_EQ(bundle.pathForResource("record_ON", "wav"), std::nullopt);
}

TEST(NuvComponentsBundle, ResourcesBundleMayAlsoBeNestedInTheLibraryBundle) {
    ui::testing::TestEnvironment env;
    const ScratchFolder library(env, "library", R"({"CFBundleIdentifier": "com.ostrevalkine.resources"})");
    foundation::Bundle::setSearchPath(std::vector<fs::path>{library.path()});
    EXPECT_EQ(NuvComponentsBundle::shared()->currentBundle(), nullptr);

    fs::create_directories(library.path() / "Resources.bundle");
    const auto bundle = NuvComponentsBundle::shared()->currentBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundlePath(), fs::weakly_canonical(library.path() / "Resources.bundle"));
}

} // namespace
