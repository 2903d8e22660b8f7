#include "platform/ui/resources/ResourceTestSupport.h"
#include "testing/TestEnvironment.h"
#include "ui/controllers/ViewController.h"
#include "ui/resources/Coder.h"
#include "ui/resources/Storyboard.h"
#include "ui/resources/StoryboardRegistry.h"
#include "ui/view/View.h"

#include <gtest/gtest.h>

namespace ui::inline quelvarin_platform::test {
namespace {

constexpr const char* bundle = "com.example.scenes";

class SceneController : public ViewController {
    FOUNDATION_OBJECT(SceneController)
public:
    std::string identifier;
    int awakeCount = 0;
    void awakeFromNib() override {
        ViewController::awakeFromNib();
        ++awakeCount;
    }

protected:
    explicit SceneController(const Coder& coder)
        : ViewController(coder)
        , identifier(coder.identifier()) {}
};

class StoryboardTest : public ::testing::Test {
protected:
    StoryboardTest() {
        StoryboardRegistry::add(bundle, "Main", "Card",
                                {[](const Coder& coder) { return make<SceneController>(coder); },
                                 [](ViewController& owner) {
                                     owner.setView(make<View>(Rect{0, 0, 10, 20}));
                                 }});
        StoryboardRegistry::add(bundle, "Main", "Failing", {[](const Coder&) { return nullptr; }, {}});
        StoryboardRegistry::setInitialScene(bundle, "Main", "Card");
    }
    ~StoryboardTest() override {
        StoryboardRegistry::remove(bundle, "Main", "Card");
        StoryboardRegistry::remove(bundle, "Main", "Failing");
    }

    ui::testing::TestEnvironment env;
    std::shared_ptr<foundation::Bundle> scenes = makeBundle(env.dataFolder(), bundle);
};

TEST_F(StoryboardTest, SceneIsMadeThroughTheCoderAndAwakened) {
    const auto storyboard = Storyboard::create("Main", scenes);
    ASSERT_NE(storyboard, nullptr);
    const auto controller = storyboard->instantiateViewController<SceneController>("Card");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->identifier, "Card");
    EXPECT_EQ(controller->awakeCount, 1);
    EXPECT_EQ(controller->storyboard(), storyboard);
    EXPECT_FALSE(controller->isViewLoaded());
    EXPECT_EQ(controller->view()->frame(), (Rect{0, 0, 10, 20})) << "the scene builds the view";
    EXPECT_NE(storyboard->instantiateViewController("Card"), controller) << "a fresh controller each time";
    EXPECT_NE(storyboard->instantiateInitialViewController(), nullptr);
}

TEST_F(StoryboardTest, MissingPiecesGiveNothing) {
    const auto storyboard = Storyboard::create("Main", scenes);
    ASSERT_NE(storyboard, nullptr);
    EXPECT_EQ(storyboard->instantiateViewController("Nope"), nullptr);
    EXPECT_EQ(storyboard->instantiateViewController("Failing"), nullptr);
    EXPECT_EQ(Storyboard::create("Unknown", nullptr), nullptr);

    StoryboardRegistry::hideScene(bundle, "Main", "Card");
    EXPECT_EQ(storyboard->instantiateViewController("Card"), nullptr);
    StoryboardRegistry::hideStoryboard(bundle, "Main");
    EXPECT_EQ(Storyboard::create("Main", scenes), nullptr);
    EXPECT_EQ(storyboard->instantiateViewController("Failing"), nullptr);
}

TEST_F(StoryboardTest, HidingLastsOnlyForOneTest) {
    EXPECT_TRUE(StoryboardRegistry::hasStoryboard(bundle, "Main"));
    EXPECT_TRUE(StoryboardRegistry::find(bundle, "Main", "Card"));
    EXPECT_NE(Storyboard::create("Main", scenes), nullptr);
}

} // namespace
} // namespace ui::inline quelvarin_platform::test
