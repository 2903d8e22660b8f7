#include "GallerySupport.h"

#include "Ostrevalkine/controls/NuvBottomNavigation.h"
#include "Ostrevalkine/controls/NuvTabBarItems.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "foundation/Bundle.h"
#include "testing/Golden.h"
#include "ui/controllers/ActionView.h"
#include "ui/controllers/TabBar.h"
#include "ui/resources/Coder.h"
#include "ui/resources/StoryboardRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace gallery_test;
using ostrevalkine::NuvBottomNavigation;
using ostrevalkine::NuvPalette;
using ostrevalkine::NuvTabBarItems;

namespace fs = std::filesystem;

constexpr const char* hostIdentifier = "com.example.gallery-host";

// The root screen of a tab: its title on the library's background.
class TabScreen : public ui::ViewController {
    FOUNDATION_OBJECT(TabScreen)
protected:
    TabScreen(const ui::Coder& coder, std::string scene)
        : ui::ViewController(coder)
        , scene_(std::move(scene)) {}

    void viewDidLoad() override {
        ui::ViewController::viewDidLoad();
        setTitle(scene_);
        view()->setBackgroundColor(NuvPalette::background());
        auto note =
            makeLabel("Nothing to show yet", ui::Font::systemFont(16), NuvPalette::secondaryInactive());
        note->setFrame({16, 120, 343, 24});
        view()->addSubview(note);
    }

private:
    std::string scene_;
};

// One tab: its scene (also its title) and the library image its icons are made of.
struct Tab {
    std::string scene;
    std::string image;
};
const std::vector<Tab> tabs{{"Statements", "calendar"}, {"Search", "search_Image"}, {"Support", "mic"}};

class BottomNavigationGallery : public GalleryTest {
protected:
    // The host application: a main bundle holding the tab images and a storyboard of the tab screens.
    void installHost() {
        const auto folder = env.dataFolder() / "host";
        fs::create_directories(folder);
        std::ofstream(folder / "Info.json") << R"({"CFBundleIdentifier": ")" << hostIdentifier << R"("})";
        for (const auto& tab : tabs) {
            const auto png =
                ostrevalkine::NuvComponentsBundle::shared()->pathForResource(tab.image, "png").value();
            fs::copy_file(png, folder / (tab.image + ".png"));
            fs::copy_file(png, folder / (tab.image + "_on.png"));
            ui::StoryboardRegistry::add(hostIdentifier, "Tabs", tab.scene,
                                        {[scene = tab.scene](const ui::Coder& coder) {
                                             return foundation::make<TabScreen>(coder, scene);
                                         },
                                         {}});
        }
        foundation::Bundle::setMain(foundation::Bundle::atPath(folder));
    }
};

TEST_P(BottomNavigationGallery, TabBarWithTheSecondTabSelected) {
    showScreen();
    installHost();
    const auto navigation = NuvBottomNavigation::create();
    std::vector<std::shared_ptr<NuvTabBarItems>> items;
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        const auto& tab = tabs[index];
        items.push_back(NuvTabBarItems::create("Tabs", tab.scene, tab.image, tab.image + "_on",
                                               static_cast<int>(index), tab.scene));
    }
    ASSERT_TRUE(navigation->NuvSetUpTabbar(items));
    // The host's tint colours the bar.
    navigation->setNuvTintColor(NuvPalette::primaryActive());
    window->setRootViewController(navigation);
    env.layout();

    ASSERT_TRUE(events.tap(navigation->tabBar()->itemViews().at(1)));
    ASSERT_EQ(navigation->selectedIndex(), 1u);

    const auto picture = screenPicture();

    const auto bar = navigation->tabBar();
    EXPECT_TRUE(shows(picture, bar->convert(ui::Point{4, 4}, nullptr), NuvPalette::backgroundLightVarient()));
    EXPECT_TRUE(ui::testing::matchesGolden(picture, referenceName("tab_bar")));
}

GALLERY_STYLES(BottomNavigationGallery);

} // namespace
