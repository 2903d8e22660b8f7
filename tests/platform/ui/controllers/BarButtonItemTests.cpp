#include "platform/ui/controllers/ControllerTestSupport.h"

#include "testing/EventGenerator.h"
#include "ui/controllers/BarButtonItem.h"
#include "ui/controllers/NavigationBar.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controllers/NavigationItem.h"

namespace ui::inline quelvarin_platform::test {
namespace {

class BarButtonItemViewTest : public ControllerTest {
protected:
    BarButtonItemViewTest() { window->setRootViewController(navigation); }
    std::shared_ptr<RecordingController> first = screen("first");
    std::shared_ptr<NavigationController> navigation = NavigationController::create(first);
    ui::testing::EventGenerator events;
};

TEST_F(BarButtonItemViewTest, ATitledItemIsShownByTheButtonTheBarMadeForIt) {
    int taps = 0;
    const auto item = BarButtonItem::withTitle("Edit", [&](BarButtonItem&) { ++taps; });
    EXPECT_EQ(item->view(), nullptr) << "no bar shows it yet";
    first->navigationItem()->setRightBarButtonItems({item});
    const auto bar = navigation->navigationBar();
    ASSERT_EQ(bar->rightItemViews().size(), 1U);
    EXPECT_EQ(item->view(), bar->rightItemViews().front());
    EXPECT_EQ(item->view()->superview(), bar);
    ASSERT_TRUE(events.tap(item->view()));
    EXPECT_EQ(taps, 1) << "the view is the one a tap on the item lands on";
}

TEST_F(BarButtonItemViewTest, ACustomItemIsShownByItsOwnView) {
    const auto custom = make<View>(Rect{0, 0, 30, 30});
    const auto item = BarButtonItem::withCustomView(custom);
    EXPECT_EQ(item->view(), custom);
    first->navigationItem()->setLeftBarButtonItems({item});
    EXPECT_EQ(item->view(), custom);
}

TEST_F(BarButtonItemViewTest, AnItemTheBarNoLongerShowsHasNoView) {
    const auto item = BarButtonItem::withImage(nullptr);
    first->navigationItem()->setRightBarButtonItems({item});
    ASSERT_NE(item->view(), nullptr);
    first->navigationItem()->setRightBarButtonItems({});
    EXPECT_EQ(item->view(), nullptr) << "the bar let its button go";
}

} // namespace
} // namespace ui::inline quelvarin_platform::test
