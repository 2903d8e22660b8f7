/*
 * Checks the tab-bar controller that builds one navigation stack per item from a storyboard of the
 * main bundle, colours its titles from the library palette and selects tabs on behalf of screens
 * inside them. Each test builds a Host, which writes a throwaway main bundle with tab images and
 * registers three storyboard scenes. The test then calls NuvSetUpTabbar with items and reads the
 * resulting view controllers, tab bar items and title labels. Colour checks resolve dynamic
 * colours against fixed light and dark traits, so they do not depend on the environment's current
 * style. The static shared() instance is used only where no bar of its own is built.
 */
#include "Ostrevalkine/controls/NuvBottomNavigation.h"
#include "Ostrevalkine/controls/NuvTabBarItems.h"
#include "Ostrevalkine/theme/NuvColorSystem.h"
#include "Ostrevalkine/theme/NuvComponentsBundle.h"
#include "foundation/Bundle.h"
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controllers/ActionView.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controllers/TabBar.h"
#include "ui/controllers/TabBarItem.h"
#include "ui/graphics/Image.h"
#include "ui/resources/Coder.h"
#include "ui/resources/StoryboardRegistry.h"
#include "ui/view/Label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

using ostrevalkine::NuvBottomNavigation;
using ostrevalkine::NuvTabBarItems;

namespace {

namespace fs = std::filesystem;

// Written into the host's Info.json and passed to the storyboard registry, so the registered
// scenes belong to the bundle that Host makes the main one.
constexpr const char* hostIdentifier = "com.example.tabs-host";

// Scales 0–255 channel values to the 0–1 range that Color::rgba takes here: 0xFF becomes 1.0 and
// 0x80 about 0.502.
ui::Color rgb(int red, int green, int blue) {
    return ui::Color::rgba(red / 255.0, green / 255.0, blue / 255.0);
}

// The palette entries of the library's colour file that the bar uses.
const ui::Color primaryActiveLight = rgb(0x2F, 0x5B, 0xEA);
const ui::Color primaryActiveDark = rgb(0x7C, 0x9B, 0xFF);
const ui::Color secondaryInactiveLight = rgb(0x8A, 0x8F, 0x98);
const ui::Color secondaryInactiveDark = rgb(0x6B, 0x70, 0x79);
const ui::Color backgroundLight = rgb(0xF4, 0xF6, 0xFB);
const ui::Color backgroundDark = rgb(0x1C, 0x1F, 0x26);

// Fixed trait sets for resolving dynamic colours, so a test reads both appearances whatever style
// the environment is in.
const ui::TraitCollection lightTraits{.userInterfaceStyle = ui::UserInterfaceStyle::light};
const ui::TraitCollection darkTraits{.userInterfaceStyle = ui::UserInterfaceStyle::dark};

// A root screen of the host application's storyboard, remembering its scene.
class HostScreen : public ui::ViewController {
    FOUNDATION_OBJECT(HostScreen)
public:
    // Set by the storyboard factory right after construction; scenes() reads it to tell which
    // scene each tab shows.
    std::string scene;

protected:
    // Built only by the storyboard factory, through foundation::make with the coder the registry
    // hands in.
    explicit HostScreen(const ui::Coder& coder)
        : ui::ViewController(coder) {}
};

// The host application: a main bundle with tab images and a storyboard "Tabs" with three scenes.
struct Host {
    // Fills the bundle folder before setMain, so the bundle opens with its Info.json and images
    // already in place, and registers the scenes before any set-up asks for them.
    explicit Host(ui::testing::TestEnvironment& environment)
        : env(environment)
        , window(environment.makeKeyWindow()) {
        const auto folder = env.dataFolder() / "host";
        fs::create_directories(folder);
        std::ofstream(folder / "Info.json") << R"({"CFBundleIdentifier": ")" << hostIdentifier << R"("})";
        // Any real picture does: the library's own close image.
        const auto png = ostrevalkine::NuvComponentsBundle::shared()->pathForResource("close", "png").value();
        // Six copies of one picture give every item a normal and an _on image; copy_file with
        // default options fails when the target already exists, so the folder must not hold these
        // files yet.
        for (const auto* name : {"home", "home_on", "cards", "cards_on", "more", "more_on"}) {
            fs::copy_file(png, folder / (std::string(name) + ".png"));
        }
        foundation::Bundle::setMain(foundation::Bundle::atPath(folder));
        // Each factory captures its own scene name; the second brace pair is left empty.
        for (const auto* scene : {"Home", "Cards", "More"}) {
            ui::StoryboardRegistry::add(hostIdentifier, "Tabs", scene,
                                        {[scene](const ui::Coder& coder) {
                                             auto screen = foundation::make<HostScreen>(coder);
                                             screen->scene = scene;
                                             return screen;
                                         },
                                         {}});
        }
        // Runs once per Host, before any bar in the tests is built.
        ostrevalkine::NuvColorSystem::create()->NuvConfigureColor(std::nullopt);
    }

    // The title is the scene plus " tab" and the selected image is the name plus "_on":
    // item("Home", "home", 1) gives images home and home_on, title "Home tab" and order 1.
    static std::shared_ptr<NuvTabBarItems> item(const std::string& scene, const std::string& image,
                                                int order) {
        return NuvTabBarItems::create("Tabs", scene, image, image + "_on", order, scene + " tab");
    }

    // The scene of each tab's root screen, in tab order.
    static std::vector<std::string> scenes(const NuvBottomNavigation& tabs) {
        // A tab that is not a navigation controller, or whose top screen is not a HostScreen,
        // reports "?", so a wrong structure shows up in the comparison instead of crashing.
        std::vector<std::string> result;
        for (const auto& tab : tabs.viewControllers()) {
            const auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(tab);
            const auto root =
                navigation ? std::dynamic_pointer_cast<HostScreen>(navigation->topViewController()) : nullptr;
            result.push_back(root ? root->scene : "?");
        }
        return result;
    }

    // Sets up the three items already in order, installs the bar as the window's root and lays out
    // before returning, so item views can be tapped and read.
    std::shared_ptr<NuvBottomNavigation> showTabs() {
        const auto tabs = NuvBottomNavigation::create();
        EXPECT_TRUE(tabs->NuvSetUpTabbar(
            {item("Home", "home", 1), item("Cards", "cards", 2), item("More", "more", 3)}));
        window->setRootViewController(tabs);
        env.layout();
        return tabs;
    }

    ui::testing::TestEnvironment& env;
    std::shared_ptr<ui::Window> window;
};

// The colour the title of item `index` shows under `traits`.
ui::Color titleColor(NuvBottomNavigation& tabs, std::size_t index, const ui::TraitCollection& traits) {
    // at() throws if the bar has fewer item views than the index; a label with no text colour
    // counts as clear, which fails any colour comparison.
    const auto label = tabs.tabBar()->itemViews().at(index)->titleLabel();
    return label->textColor().value_or(ui::Color::clear()).resolved(traits);
}

// Items are passed as orders 3, 1, 2 to show that the result is sorted by order, not by argument
// position.
TEST(NuvBottomNavigation, BuildsOneNavigationStackPerItemSortedByOrder) {
    ui::testing::TestEnvironment env;
    Host host(env);
    const auto tabs = NuvBottomNavigation::create();

    ASSERT_TRUE(tabs->NuvSetUpTabbar(
        {Host::item("More", "more", 3), Host::item("Home", "home", 1), Host::item("Cards", "cards", 2)}));

    EXPECT_EQ(Host::scenes(*tabs), (std::vector<std::string>{"Home", "Cards", "More"}));
    std::vector<int> tags;
    std::vector<std::string> titles;
    for (const auto& tab : tabs->viewControllers()) {
        // Each tab's item tag carries the item's order.
        tags.push_back(tab->tabBarItem()->tag());
        titles.push_back(tab->tabBarItem()->title().value_or(""));
    }
    EXPECT_EQ(tags, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Home tab", "Cards tab", "More tab"}));

    const auto& first = tabs->viewControllers().front()->tabBarItem();
    ASSERT_NE(first->image(), nullptr);
    EXPECT_EQ(first->image()->name(), "home");
    // The unselected image keeps its own colours, while the selected one uses the automatic
    // rendering mode.
    EXPECT_EQ(first->image()->renderingMode(), ui::Image::RenderingMode::alwaysOriginal);
    ASSERT_NE(first->selectedImage(), nullptr);
    EXPECT_EQ(first->selectedImage()->name(), "home_on");
    EXPECT_EQ(first->selectedImage()->renderingMode(), ui::Image::RenderingMode::automatic);
    // After set-up, the global appearance's normal title colour is black.
    const auto normal = ui::TabBarItem::appearance().titleTextAttributes(ui::BarItemState::normal);
    ASSERT_TRUE(normal && normal->foregroundColor);
    EXPECT_EQ(*normal->foregroundColor, ui::Color::black());
}

TEST(NuvBottomNavigation, EqualOrdersKeepTheirGivenOrderAndAnotherSetUpReplacesTheTabs) {
    ui::testing::TestEnvironment env;
    Host host(env);
    const auto tabs = NuvBottomNavigation::create();
    // Two items share order 2: More stays ahead of Home because it was given first, and Cards with
    // order 1 leads, giving Cards, More, Home.
    ASSERT_TRUE(tabs->NuvSetUpTabbar(
        {Host::item("More", "more", 2), Host::item("Home", "home", 2), Host::item("Cards", "cards", 1)}));
    EXPECT_EQ(Host::scenes(*tabs), (std::vector<std::string>{"Cards", "More", "Home"}));

    // An empty list still succeeds and removes all tabs.
    ASSERT_TRUE(tabs->NuvSetUpTabbar({}));
    EXPECT_TRUE(tabs->viewControllers().empty());
}

TEST(NuvBottomNavigation, MissingImagesAreLeftOutAndMissingScenesStopTheSetUp) {
    ui::testing::TestEnvironment env;
    Host host(env);
    const auto tabs = NuvBottomNavigation::create();
    // No image named absent exists in the bundle, yet the tab is built with both images null and
    // set-up reports success.
    ASSERT_TRUE(tabs->NuvSetUpTabbar({Host::item("Home", "absent", 1)}));
    EXPECT_EQ(tabs->viewControllers().front()->tabBarItem()->image(), nullptr);
    EXPECT_EQ(tabs->viewControllers().front()->tabBarItem()->selectedImage(), nullptr);

    // A scene the storyboard does not have fails the whole call, even with a valid item before it.
    EXPECT_FALSE(tabs->NuvSetUpTabbar({Host::item("Cards", "cards", 1), Host::item("Nowhere", "more", 2)}));
    // An unknown storyboard name fails the same way.
    EXPECT_FALSE(
        tabs->NuvSetUpTabbar({NuvTabBarItems::create("Missing", "Home", "home", "home_on", 1, "Home")}));
    // The failed calls leave the tabs of the last successful set-up in place.
    EXPECT_EQ(Host::scenes(*tabs), (std::vector<std::string>{"Home"}));
}

TEST(NuvBottomNavigation, ATintSetBeforeTheTabsColoursTheBarButNoTitles) {
    ui::testing::TestEnvironment env;
    Host host(env);
    const auto tabs = NuvBottomNavigation::create();
    // The tint is set while the controller has no tabs.
    tabs->setNuvTintColor(ui::Color::red());

    const auto bar = tabs->tabBar();
    // The bar takes the tint at once, and its background is a dynamic colour with separate light
    // and dark values.
    EXPECT_EQ(bar->tintColor(), ui::Color::red());
    ASSERT_TRUE(bar->backgroundColor());
    EXPECT_EQ(bar->backgroundColor()->resolved(lightTraits), backgroundLight);
    EXPECT_EQ(bar->backgroundColor()->resolved(darkTraits), backgroundDark);

    ASSERT_TRUE(tabs->NuvSetUpTabbar({Host::item("Home", "home", 1), Host::item("Cards", "cards", 2)}));
    // Items built after the tint carry no title attributes of their own.
    for (const auto& tab : tabs->viewControllers()) {
        EXPECT_FALSE(tab->tabBarItem()->titleTextAttributes(ui::BarItemState::selected));
        EXPECT_FALSE(tab->tabBarItem()->titleTextAttributes(ui::BarItemState::normal));
    }
    // Built afterwards: normal titles in the appearance's black, the selected one in the tint.
    EXPECT_EQ(titleColor(*tabs, 0, lightTraits), ui::Color::red());
    EXPECT_EQ(titleColor(*tabs, 1, lightTraits), ui::Color::black());
}

TEST(NuvBottomNavigation, SwitchingTabsColoursTheSelectedTitleInLightAndDark) {
    ui::testing::TestEnvironment env;
    Host host(env);
    const auto tabs = host.showTabs();
    // Clearing the tint leaves the title colours to the palette.
    tabs->setNuvTintColor(std::nullopt);
    // The home tab's root screen, the first child of its navigation stack.
    const auto homeScreen = tabs->viewControllers().at(0)->children().front();

    // What a screen of the host does to switch tabs.
    NuvBottomNavigation::NuvPresentIndexController(homeScreen, 1);

    EXPECT_EQ(tabs->selectedIndex(), 1u);
    // The screen inside tab 1, which is now selected, reads back 1.
    EXPECT_EQ(tabs->NuvGetCurrentIndex(tabs->viewControllers().at(1)->children().front()), 1);
    // The selected title uses the primary active entry, and the other two use the secondary
    // inactive entry, in both styles.
    for (const auto& [traits, selected, normal] :
         {std::tuple{lightTraits, primaryActiveLight, secondaryInactiveLight},
          std::tuple{darkTraits, primaryActiveDark, secondaryInactiveDark}}) {
        EXPECT_EQ(titleColor(*tabs, 1, traits), selected);
        EXPECT_EQ(titleColor(*tabs, 0, traits), normal);
        EXPECT_EQ(titleColor(*tabs, 2, traits), normal);
    }
}

TEST(NuvBottomNavigation, TappingATabShowsItsScreenAndColoursItsTitle) {
    ui::testing::TestEnvironment env;
    Host host(env);
    const auto tabs = host.showTabs();
    tabs->setNuvTintColor(std::nullopt);

    ui::testing::EventGenerator user;
    // A tap on the third item view goes through the bar's own selection path instead of the static
    // call.
    ASSERT_TRUE(user.tap(tabs->tabBar()->itemViews().at(2)));

    EXPECT_EQ(tabs->selectedIndex(), 2u);
    EXPECT_EQ(titleColor(*tabs, 2, lightTraits), primaryActiveLight);
    EXPECT_EQ(titleColor(*tabs, 0, lightTraits), secondaryInactiveLight);
}

TEST(NuvBottomNavigation, AStyleChangeColoursTabsBuiltAfterTheLastColouring) {
    ui::testing::TestEnvironment env;
    Host host(env);
    const auto tabs = host.showTabs();

    // Switching the environment to dark and laying out triggers the restyling.
    env.setInterfaceStyle(ui::UserInterfaceStyle::dark);
    env.layout();

    // Every tab, not only the selected one, carries selected-state attributes whose colour
    // resolves to the dark primary active entry.
    for (const auto& tab : tabs->viewControllers()) {
        const auto selected = tab->tabBarItem()->titleTextAttributes(ui::BarItemState::selected);
        ASSERT_TRUE(selected && selected->foregroundColor);
        EXPECT_EQ(selected->foregroundColor->resolved(darkTraits), primaryActiveDark);
    }
    EXPECT_EQ(titleColor(*tabs, 0, darkTraits), primaryActiveDark);
    EXPECT_EQ(titleColor(*tabs, 1, darkTraits), secondaryInactiveDark);
    EXPECT_EQ(tabs->tabBar()->backgroundColor()->resolved(darkTraits), backgroundDark);
}

TEST(NuvBottomNavigation, SelectsAndReadsTheTabOfAScreenInside) {
    ui::testing::TestEnvironment env;
    Host host(env);
    const auto tabs = host.showTabs();
    // This screen lives in tab 0.
    const auto screenInside = tabs->viewControllers().at(0)->children().front();

    NuvBottomNavigation::NuvPresentIndexController(screenInside, 2);
    EXPECT_EQ(tabs->selectedIndex(), 2u);
    // The call reads 2 although the screen sits in tab 0, so the result is the bar's selected
    // index, not the tab holding the screen.
    EXPECT_EQ(tabs->NuvGetCurrentIndex(screenInside), 2);

    // Indexes 7 and -1 are outside the three tabs and leave the selection unchanged.
    NuvBottomNavigation::NuvPresentIndexController(screenInside, 7);
    NuvBottomNavigation::NuvPresentIndexController(screenInside, -1);
    EXPECT_EQ(tabs->selectedIndex(), 2u);
}

TEST(NuvBottomNavigation, AScreenOutsideAnyTabBarReadsZeroAndSelectsNothing) {
    ui::testing::TestEnvironment env;
    const auto outside = foundation::make<ui::ViewController>();
    // No tab bar contains this screen, so the call changes nothing.
    NuvBottomNavigation::NuvPresentIndexController(outside, 1);
    EXPECT_EQ(NuvBottomNavigation::shared()->NuvGetCurrentIndex(outside), 0);
    // A null screen also reads 0 instead of failing.
    EXPECT_EQ(NuvBottomNavigation::shared()->NuvGetCurrentIndex(nullptr), 0);
}

TEST(NuvBottomNavigation, SharedIsOneInstance) {
    ui::testing::TestEnvironment env;
    EXPECT_EQ(NuvBottomNavigation::shared(), NuvBottomNavigation::shared());
    // The shared instance starts without a tint.
    EXPECT_EQ(NuvBottomNavigation::shared()->NuvTintColor(), std::nullopt);
}

} // namespace
