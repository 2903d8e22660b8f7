/*
 * Tests the tab bar controller. It covers switching the shown child with appearance callbacks,
 * asking the delegate before tap selections, choosing title colours from own and appearance
 * attributes, and showing item images by selection state. It also checks that replacing the tab
 * list keeps a valid selection. The fixture installs two titled screens, "one" and "two", with a
 * recording delegate as the window's root, then empties the log.
 */
#include "platform/ui/controllers/ControllerTestSupport.h"

#include "ui/controllers/ActionView.h"
#include "ui/controllers/TabBar.h"
#include "ui/controllers/TabBarController.h"
#include "ui/controllers/TabBarControllerDelegate.h"
#include "ui/controllers/TabBarItem.h"
#include "ui/graphics/Image.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

namespace ui::inline quelvarin_platform::test {
namespace {

// Logs "should <title>" and "did <title>", using an empty title when none is set. `allow` is the
// answer returned from shouldSelect.
class RecordingTabDelegate : public foundation::Object, public TabBarControllerDelegate {
    FOUNDATION_OBJECT(RecordingTabDelegate)
public:
    bool allow = true;
    std::vector<std::string> events;

    bool shouldSelect(TabBarController&, const std::shared_ptr<ViewController>& controller) override {
        events.push_back("should " + controller->title().value_or(""));
        return allow;
    }
    void didSelect(TabBarController&, const std::shared_ptr<ViewController>& controller) override {
        events.push_back("did " + controller->title().value_or(""));
    }

protected:
    RecordingTabDelegate() = default;
};

class TabBarControllerTest : public ControllerTest {
protected:
    TabBarControllerTest() {
        one->setTitle("one");
        two->setTitle("two");
        tabs->setViewControllers({one, two});
        tabs->setDelegate(delegate);
        window->setRootViewController(tabs);
        log->clear();
    }
    std::shared_ptr<RecordingController> one = screen("one");
    std::shared_ptr<RecordingController> two = screen("two");
    std::shared_ptr<TabBarController> tabs = TabBarController::create();
    std::shared_ptr<RecordingTabDelegate> delegate = make<RecordingTabDelegate>();
};

// Index 0 is selected and shown at start. Selecting by code swaps children with callbacks but is
// not reported to the delegate.
TEST_F(TabBarControllerTest, SelectingATabSwapsTheShownChild) {
    EXPECT_EQ(tabs->selectedIndex(), 0U);
    EXPECT_EQ(one->appearanceState(), ViewController::AppearanceState::appeared);
    EXPECT_EQ(one->tabBarController(), tabs);
    tabs->setSelectedIndex(1);
    EXPECT_EQ(tabs->selectedViewController(), two);
    EXPECT_EQ(*log,
              (CallbackLog{"one.willDisappear", "two.willAppear", "one.didDisappear", "two.didAppear"}));
    EXPECT_EQ(one->viewIfLoaded()->superview(), nullptr);
    EXPECT_TRUE(delegate->events.empty()) << "selection by code is not reported";
    // Index 7 is past the two tabs, so the selection stays at 1.
    tabs->setSelectedIndex(7);
    EXPECT_EQ(tabs->selectedIndex(), 1U);
}

// With selection refused, the tap logs only "should two" and nothing changes. When allowed, the
// tap logs "should" and "did" and selects the tab.
TEST_F(TabBarControllerTest, TapsAskTheDelegateFirst) {
    const auto bar = tabs->tabBar();
    ASSERT_EQ(bar->itemViews().size(), 2U);
    delegate->allow = false;
    bar->itemViews()[1]->performTap();
    EXPECT_EQ(tabs->selectedIndex(), 0U);
    delegate->allow = true;
    bar->itemViews()[1]->performTap();
    EXPECT_EQ(tabs->selectedIndex(), 1U);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"should two", "should two", "did two"}));
}

// The selected item's title takes the bar tint. The unselected item uses its own red attributes.
// An item with no attributes of its own falls back to the shared appearance's black.
TEST_F(TabBarControllerTest, ItemTitlesTakeOwnAttributesElseTheAppearances) {
    const auto bar = tabs->tabBar();
    TabBarItem::appearance().setTitleTextAttributes(TitleTextAttributes{Color::black(), std::nullopt},
                                                    BarItemState::normal);
    two->tabBarItem()->setTitleTextAttributes(TitleTextAttributes{Color::red(), std::nullopt},
                                              BarItemState::normal);
    bar->setTintColor(Color::blue());
    // Refreshes the bar so its item views are rebuilt from the changed attributes and tint before
    // they are read.
    bar->refresh();
    EXPECT_EQ(bar->itemViews()[0]->titleLabel()->textColor(), Color::blue()) << "selected: the tint";
    EXPECT_EQ(bar->itemViews()[1]->titleLabel()->textColor(), Color::red());
    EXPECT_EQ(one->tabBarItem()->effectiveTitleTextAttributes(BarItemState::normal)->foregroundColor,
              Color::black());
    EXPECT_FALSE(one->tabBarItem()->titleTextAttributes(BarItemState::normal));
    EXPECT_EQ(bar->items().size(), 2U);
    EXPECT_EQ(bar->selectedItem(), one->tabBarItem());
}

// The selected item shows its selected image, if set, in the bar tint, and unselected items use
// the unselected tint. Plain images render as templates, while the always-original image keeps its
// mode but still carries the state tint.
TEST_F(TabBarControllerTest, ItemsShowTheirImagesInTheirState) {
    const auto bar = tabs->tabBar();
    const auto plain = Image::empty();
    const auto selectedPlain = Image::empty();
    const auto original = Image::empty()->withRenderingMode(Image::RenderingMode::alwaysOriginal);
    one->tabBarItem()->setImage(plain);
    one->tabBarItem()->setSelectedImage(selectedPlain);
    two->tabBarItem()->setImage(original);
    bar->setTintColor(Color::blue());
    bar->setUnselectedItemTintColor(Color::red());
    window->layoutIfNeeded();

    struct Expected {
        std::shared_ptr<Image> asset;
        Image::RenderingMode mode;
        Color tint;
    };
    // For each expected entry, checks the image view's asset, rendering mode, tint and visibility,
    // and that it sits above its title.
    const auto check = [&](const std::vector<Expected>& expected, const char* when) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto& imageView = bar->itemImageViews().at(i);
            ASSERT_TRUE(imageView->image()) << when << " #" << i;
            EXPECT_TRUE(imageView->image()->isSameAsset(*expected[i].asset)) << when << " #" << i;
            EXPECT_EQ(imageView->image()->renderingMode(), expected[i].mode) << when << " #" << i;
            EXPECT_EQ(imageView->tintColor(), expected[i].tint) << when << " #" << i;
            EXPECT_FALSE(imageView->isHidden()) << when << " #" << i;
            EXPECT_LT(imageView->frame().maxY(), bar->itemViews()[i]->titleLabel()->frame().minY())
                << when << ": the title sits below the image";
        }
    };
    check({{selectedPlain, Image::RenderingMode::alwaysTemplate, Color::blue()},
           {original, Image::RenderingMode::alwaysOriginal, Color::red()}},
          "first selected");
    tabs->setSelectedIndex(1);
    window->layoutIfNeeded();
    check({{plain, Image::RenderingMode::alwaysTemplate, Color::red()},
           {original, Image::RenderingMode::alwaysOriginal, Color::blue()}},
          "second selected");

    // With its image removed, the item hides its image view and the title fills the whole button.
    two->tabBarItem()->setImage(nullptr);
    window->layoutIfNeeded();
    EXPECT_TRUE(bar->itemImageViews()[1]->isHidden());
    EXPECT_EQ(bar->itemViews()[1]->titleLabel()->frame(), bar->itemViews()[1]->bounds())
        << "a title alone fills its button";
}

// Replacing the tabs while the removed "two" was selected moves the selection to the new sole tab,
// and "two" disappears and loses its parent. An empty list leaves notFound and no selected
// controller.
TEST_F(TabBarControllerTest, ReplacingTheTabsKeepsAValidSelection) {
    tabs->setSelectedIndex(1);
    const auto three = screen("three");
    tabs->setViewControllers({three});
    EXPECT_EQ(tabs->selectedViewController(), three);
    EXPECT_EQ(two->appearanceState(), ViewController::AppearanceState::disappeared);
    EXPECT_EQ(two->parent(), nullptr);
    tabs->setViewControllers({});
    EXPECT_EQ(tabs->selectedIndex(), TabBarController::notFound);
    EXPECT_EQ(tabs->selectedViewController(), nullptr);
}

} // namespace
} // namespace ui::inline quelvarin_platform::test
