#include "Ostrevalkine/extras/NuvToolTipView.h"
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/animation/Animation.h"
#include "ui/app/Device.h"
#include "ui/app/Window.h"
#include "ui/controllers/BarButtonItem.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controllers/NavigationItem.h"
#include "ui/controllers/ViewController.h"
#include "ui/graphics/GraphicsContext.h"
#include "ui/graphics/Layer.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/view/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tool_tip_test {

using ostrevalkine::NuvToolTipView;
using Position = NuvToolTipView::ArrowPosition;
using Preferences = NuvToolTipView::Preferences;

// Records what a host's delegate hears, with what the tool tip looked like at that moment.
class NuvToolTipRecordingDelegate : public ostrevalkine::NuvToolTipViewDelegate {
public:
    void NuvToolTipViewDidTap(NuvToolTipView& toolTip) override {
        events.push_back("tap");
        (void)toolTip;
    }
    void NuvToolTipViewDidDismiss(NuvToolTipView& toolTip) override {
        events.push_back(
            std::string("dismiss") + (toolTip.superview() ? " in container" : " removed") +
            (toolTip.transform() == ui::AffineTransform::identity() ? " at identity" : " shrunk"));
    }
    std::vector<std::string> events;
};

// What the tool tip draws, recorded.
ui::GraphicsContext toolTipDrawing(NuvToolTipView& toolTip) {
    ui::GraphicsContext context;
    ui::GraphicsContext::Scope scope(context);
    toolTip.draw(toolTip.bounds());
    return context;
}

// A content view of a fixed size makes every frame computable by hand: with the default insets
// and arrow the tool tip is 100 + 22 = 122 wide and 40 + 27 = 67 high.
constexpr double toolTipWidth = 122;
constexpr double toolTipHeight = 67;

class NuvToolTipViewTest : public ::testing::Test {
protected:
    NuvToolTipViewTest() {
        window = env.makeKeyWindow();
        window->setRootViewController(root);
        env.layout();
    }

    std::shared_ptr<ui::View> target(const ui::Rect& frame) {
        auto view = ui::make<ui::View>(frame);
        root->view()->addSubview(view);
        return view;
    }
    static std::shared_ptr<NuvToolTipView>
    boxToolTip(Position preferred = Position::any,
               std::weak_ptr<ostrevalkine::NuvToolTipViewDelegate> delegate = {}) {
        Preferences preferences;
        preferences.drawing.arrowPosition = preferred;
        return NuvToolTipView::create(ui::make<ui::View>(ui::Rect{0, 0, 100, 40}), preferences,
                                      std::move(delegate));
    }
    static std::vector<std::shared_ptr<NuvToolTipView>> toolTipsIn(const ui::View& container) {
        std::vector<std::shared_ptr<NuvToolTipView>> found;
        for (const auto& view : container.subviews()) {
            if (auto toolTip = std::dynamic_pointer_cast<NuvToolTipView>(view)) {
                found.push_back(toolTip);
            }
        }
        return found;
    }

    ui::testing::TestEnvironment env;
    ui::testing::EventGenerator events;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root = ui::make<ui::ViewController>();
};

TEST_F(NuvToolTipViewTest, PlacementNearEveryEdgeAndCornerFallsBackInOrderWithTheArrowOnTheTarget) {
    struct Case {
        const char* name;
        ui::Rect target;
        Position preferred;
        Position taken;
        ui::Rect frame;
        ui::Point arrowTip;
        const char* console; // the position the console line names as taken, or none
    };
    // Hand-computed on the 375 x 667 window: the frame for the preferred position, clamped into
    // the window; when that covers the target, top, bottom, right and left in turn.
    const std::vector<Case> cases{
        {"middle", {160, 300, 40, 30}, Position::any, Position::any, {119, 330, 122, 67}, {61, 1}, nullptr},
        {"top-left corner", {0, 0, 40, 30}, Position::any, Position::any, {0, 30, 122, 67}, {20, 1}, nullptr},
        {"top-right corner",
         {335, 0, 40, 30},
         Position::any,
         Position::any,
         {253, 30, 122, 67},
         {102, 1},
         nullptr},
        {"bottom edge",
         {160, 620, 40, 30},
         Position::any,
         Position::bottom,
         {119, 553, 122, 67},
         {61, 66},
         nullptr},
        {"bottom-left corner",
         {0, 637, 40, 30},
         Position::any,
         Position::bottom,
         {0, 570, 122, 67},
         {20, 66},
         nullptr},
        {"bottom-right corner",
         {335, 637, 40, 30},
         Position::any,
         Position::bottom,
         {253, 570, 122, 67},
         {102, 66},
         nullptr},
        {"top edge, bubble wanted above",
         {160, 0, 40, 30},
         Position::bottom,
         Position::top,
         {119, 30, 122, 67},
         {61, 1},
         "top"},
        {"left edge, bubble wanted on the left",
         {0, 300, 40, 30},
         Position::right,
         Position::top,
         {0, 330, 122, 67},
         {20, 1},
         "top"},
        {"right edge, bubble wanted on the right",
         {335, 300, 40, 30},
         Position::left,
         Position::top,
         {253, 330, 122, 67},
         {102, 1},
         "top"},
        {"bottom-left corner, bubble wanted on the left",
         {0, 637, 40, 30},
         Position::right,
         Position::bottom,
         {0, 570, 122, 67},
         {20, 66},
         "bottom"},
        {"room on the right",
         {100, 300, 40, 30},
         Position::left,
         Position::left,
         {140, 281.5, 122, 67},
         {1, 33.5},
         nullptr},
        {"room on the left",
         {200, 300, 40, 30},
         Position::right,
         Position::right,
         {78, 281.5, 122, 67},
         {121, 33.5},
         nullptr},
        {"right edge, left side wanted",
         {335, 600, 40, 30},
         Position::right,
         Position::right,
         {213, 581.5, 122, 67},
         {121, 33.5},
         nullptr},
        {"bottom edge, bubble wanted below",
         {160, 637, 40, 30},
         Position::top,
         Position::bottom,
         {119, 570, 122, 67},
         {61, 66},
         "bottom"},
        {"near the left edge, clamped",
         {5, 300, 20, 30},
         Position::any,
         Position::any,
         {0, 330, 122, 67},
         {15, 1},
         nullptr},
        {"target wider than the tool tip",
         {0, 300, 375, 30},
         Position::any,
         Position::any,
         {126.5, 330, 122, 67},
         {61, 1},
         nullptr},
        {"target fills the screen: nothing fits",
         {0, 0, 375, 667},
         Position::any,
         Position::any,
         {126.5, 600, 122, 67},
         {61, 1},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto console = env.consoleText();
        const auto pointedAt = target(c.target);
        const auto toolTip = boxToolTip(c.preferred);
        toolTip->show(false, pointedAt);

        EXPECT_EQ(toolTip->superview(), window) << "the first window is the container";
        EXPECT_EQ(toolTip->presentingView(), pointedAt);
        EXPECT_EQ(toolTip->frame(), c.frame);
        EXPECT_EQ(toolTip->arrowTip(), c.arrowTip);
        EXPECT_EQ(toolTip->preferences().drawing.arrowPosition, c.taken);
        const auto added = env.consoleText().substr(console.size());
        if (c.console) {
            EXPECT_EQ(added, "[NuvToolTipView - Info] The arrow position you chose <" +
                                 std::string(caseName(c.preferred)) +
                                 "> could not be applied. Instead, position <" + c.console +
                                 "> has been applied! Please specify position <any> if you want "
                                 "NuvToolTipView to choose a position for you.\n");
        } else {
            EXPECT_EQ(added, "");
        }
        // The arrow's tip, in the window, lies along the target's side it points at.
        const ui::Point tip{c.frame.x() + c.arrowTip.x, c.frame.y() + c.arrowTip.y};
        if (c.taken == Position::left || c.taken == Position::right) {
            EXPECT_GE(tip.y, c.target.y());
            EXPECT_LE(tip.y, c.target.maxY());
        } else {
            EXPECT_GE(tip.x, c.target.x());
            EXPECT_LE(tip.x, c.target.maxX());
        }
        toolTip->removeFromSuperview();
        pointedAt->removeFromSuperview();
    }
}

TEST_F(NuvToolTipViewTest, ATextIsMeasuredInTheToolTipsFontWrappedAtTheMaximumWidth) {
    const std::string text = "Tap the card to see its number and security code";
    const auto toolTip = NuvToolTipView::create(text, Preferences{});
    const auto measured = ui::TextMeasurer::boundingRect(text, ui::Font::systemFont(15), 200);
    ASSERT_GT(measured.height(), ui::TextMeasurer::lineHeight(ui::Font::systemFont(15))) << "wraps";
    EXPECT_EQ(toolTip->contentSize(), (ui::Size{std::ceil(measured.width()), std::ceil(measured.height())}));
    EXPECT_EQ(toolTip->tipViewSize(),
              (ui::Size{toolTip->contentSize().width + 22, toolTip->contentSize().height + 27}));
    EXPECT_TRUE(toolTip->isAccessibilityElement());
    EXPECT_EQ(toolTip->accessibilityLabel(), text);
    EXPECT_EQ(toolTip->accessibilityTraits(), ui::AccessibilityTraits::staticText);

    EXPECT_EQ(NuvToolTipView::create("i", Preferences{})->contentSize().width, 10)
        << "a text narrower than the arrow takes the arrow's width";
    const auto attributed = NuvToolTipView::create(foundation::AttributedString("Limits"), Preferences{});
    EXPECT_FALSE(attributed->isAccessibilityElement());
}

TEST_F(NuvToolTipViewTest, ShownWithoutAnimationItIsThereAtOnceAnimatedItSpringsFromNothing) {
    const auto still = boxToolTip();
    still->show(false, target({160, 300, 40, 30}));
    EXPECT_EQ(still->alpha(), 1);
    EXPECT_EQ(still->transform(), ui::AffineTransform::identity());

    const auto sprung = boxToolTip();
    sprung->show(true, target({160, 100, 40, 30}));
    const auto animation = ui::Animator::shared().lastAnimation(*sprung, "transform");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->kind(), ui::Animation::Kind::spring);
    EXPECT_EQ(animation->duration(), 0.7);
    EXPECT_EQ(animation->springDamping(), 0.7);
    EXPECT_EQ(animation->springVelocity(), 0.7);
    const auto* transform = animation->change(*sprung, "transform");
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(std::get<ui::AffineTransform>(transform->from), ui::AffineTransform::makeScale(0, 0));
    EXPECT_EQ(std::get<ui::AffineTransform>(transform->to), ui::AffineTransform::identity());
    const auto* alpha = animation->change(*sprung, "alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(std::get<double>(alpha->from), 0);
    EXPECT_EQ(std::get<double>(alpha->to), 1);
}

TEST_F(NuvToolTipViewTest, ATapTellsTheDelegateAndDismissesInTheDocumentedOrder) {
    const auto delegate = std::make_shared<NuvToolTipRecordingDelegate>();
    const auto toolTip = boxToolTip(Position::any, delegate);
    toolTip->show(false, target({160, 300, 40, 30}));
    ASSERT_TRUE(events.tap(toolTip));
    EXPECT_EQ(delegate->events, std::vector<std::string>{"tap"});
    env.advance(0.69);
    EXPECT_EQ(toolTip->superview(), window) << "still springing out";
    env.advance(0.01);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"tap", "dismiss in container shrunk"}));
    EXPECT_EQ(toolTip->superview(), nullptr);
    EXPECT_EQ(toolTip->transform(), ui::AffineTransform::identity()) << "reset after leaving";

    std::vector<std::string> order;
    toolTip->show(false, toolTip->presentingView());
    toolTip->dismiss([&] { order.push_back(delegate->events.size() == 2 ? "completion first" : "late"); });
    env.advance(0.7);
    EXPECT_EQ(order, std::vector<std::string>{"completion first"});
    EXPECT_EQ(delegate->events.back(), "dismiss in container shrunk");
}

TEST_F(NuvToolTipViewTest, WithoutDismissOnTapATapOnlyTellsTheDelegate) {
    const auto delegate = std::make_shared<NuvToolTipRecordingDelegate>();
    Preferences preferences;
    preferences.animating.dismissOnTap = false;
    const auto toolTip = NuvToolTipView::create("Hold to talk", preferences, delegate);
    toolTip->show(false, target({160, 300, 40, 30}));
    ASSERT_TRUE(events.tap(toolTip));
    env.advance(2);
    EXPECT_EQ(delegate->events, std::vector<std::string>{"tap"});
    EXPECT_EQ(toolTip->superview(), window);
}

TEST_F(NuvToolTipViewTest, ShowingAgainKeepsOneTapRecogniserSoOneTapIsOneTap) {
    const auto delegate = std::make_shared<NuvToolTipRecordingDelegate>();
    Preferences preferences;
    preferences.animating.dismissOnTap = false;
    const auto toolTip = NuvToolTipView::create("Again", preferences, delegate);
    const auto pointedAt = target({160, 300, 40, 30});
    for (int shown = 0; shown < 3; ++shown) {
        toolTip->show(false, pointedAt);
        toolTip->dismiss();
        env.advance(0.7);
    }
    toolTip->show(false, pointedAt);
    EXPECT_EQ(toolTip->gestureRecognizers().size(), 1U);
    delegate->events.clear();
    ASSERT_TRUE(events.tap(toolTip));
    EXPECT_EQ(delegate->events, std::vector<std::string>{"tap"});
}

TEST_F(NuvToolTipViewTest, TurningTheDeviceReplacesTheToolTipNextToItsTarget) {
    const auto pointedAt = ui::make<ui::View>(ui::Rect{300, 300, 40, 30});
    window->addSubview(pointedAt);
    const auto toolTip = boxToolTip();
    toolTip->show(false, pointedAt);
    EXPECT_EQ(toolTip->frame(), (ui::Rect{253, 330, 122, 67}));

    // Landscape: the window is 375 high, so below the target no longer fits and above it does.
    ui::Device::current().setOrientation(ui::DeviceOrientation::landscapeLeft);
    const auto animation = ui::Animator::shared().lastAnimation(*toolTip, "frame");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->duration(), 0.3);
    EXPECT_EQ(toolTip->frame(), (ui::Rect{259, 233, 122, 67}));
    EXPECT_EQ(toolTip->preferences().drawing.arrowPosition, Position::bottom);
    EXPECT_EQ(toolTip->arrowTip(), (ui::Point{61, 66}));
    EXPECT_EQ(toolTip->tipViewSize(), (ui::Size{toolTipWidth, toolTipHeight})) << "sizes are kept";

    // Back upright the placement starts from the position taken.
    ui::Device::current().setOrientation(ui::DeviceOrientation::portrait);
    EXPECT_EQ(toolTip->frame(), (ui::Rect{253, 233, 122, 67}));
    EXPECT_EQ(toolTip->preferences().drawing.arrowPosition, Position::bottom);
}

TEST_F(NuvToolTipViewTest, ARotationLeavesADismissedToolTipOrOneWhoseTargetIsGone) {
    auto pointedAt = ui::make<ui::View>(ui::Rect{300, 300, 40, 30});
    window->addSubview(pointedAt);
    const auto orphan = boxToolTip();
    orphan->show(false, pointedAt);
    const auto dismissed = boxToolTip();
    dismissed->show(false, pointedAt);
    dismissed->dismiss();
    env.advance(0.7);
    pointedAt->removeFromSuperview();
    pointedAt.reset();

    ui::Device::current().setOrientation(ui::DeviceOrientation::landscapeRight);
    EXPECT_EQ(orphan->frame(), (ui::Rect{253, 330, 122, 67}));
    EXPECT_EQ(ui::Animator::shared().lastAnimation(*orphan, "frame"), nullptr);
    EXPECT_EQ(ui::Animator::shared().lastAnimation(*dismissed, "frame"), nullptr);
}

TEST_F(NuvToolTipViewTest, AContainerMustHoldTheTarget) {
    const auto pointedAt = target({160, 300, 40, 30});
    const auto elsewhere = ui::make<ui::View>(ui::Rect{0, 0, 375, 667});
    window->addSubview(elsewhere);
    const auto delegate = std::make_shared<NuvToolTipRecordingDelegate>();
    const auto refused = boxToolTip(Position::any, delegate);
    refused->show(false, pointedAt, elsewhere);
    EXPECT_EQ(refused->superview(), nullptr);
    refused->show(false, pointedAt, pointedAt);
    EXPECT_EQ(refused->superview(), nullptr) << "the target itself is no container";
    EXPECT_TRUE(delegate->events.empty());

    const auto inside = boxToolTip();
    inside->show(false, pointedAt, root->view());
    EXPECT_EQ(inside->superview(), root->view());

    // A scroll view container is as large as its content.
    const auto scroll = ui::make<ui::ScrollView>(ui::Rect{0, 0, 375, 200});
    scroll->setContentSize({375, 1000});
    window->addSubview(scroll);
    const auto deep = ui::make<ui::View>(ui::Rect{160, 600, 40, 30});
    scroll->addSubview(deep);
    const auto scrolled = boxToolTip();
    scrolled->show(false, deep, scroll);
    EXPECT_EQ(scrolled->frame(), (ui::Rect{119, 630, 122, 67}));
}

TEST(NuvToolTipViewWithoutWindow, NothingIsShownWithoutAWindow) {
    ui::testing::TestEnvironment env;
    const auto parent = ui::make<ui::View>(ui::Rect{0, 0, 375, 667});
    const auto pointedAt = ui::make<ui::View>(ui::Rect{10, 10, 40, 30});
    parent->addSubview(pointedAt);
    const auto toolTip = NuvToolTipView::create("Nowhere", Preferences{});
    toolTip->show(false, pointedAt);
    EXPECT_EQ(toolTip->superview(), nullptr);
    EXPECT_EQ(toolTip->presentingView(), nullptr);
}

TEST_F(NuvToolTipViewTest, ABarItemIsPointedAtThroughTheViewThatShowsIt) {
    const auto screen = ui::make<ui::ViewController>();
    const auto navigation = ui::NavigationController::create(screen);
    window->setRootViewController(navigation);
    env.layout();
    const auto custom = ui::make<ui::View>(ui::Rect{0, 0, 30, 30});
    const auto customItem = ui::BarButtonItem::withCustomView(custom);
    const auto titledItem = ui::BarButtonItem::withTitle("Help");
    screen->navigationItem()->setLeftBarButtonItems({customItem});
    screen->navigationItem()->setRightBarButtonItems({titledItem});
    env.layout();

    const auto atCustom = NuvToolTipView::create("Your cards", Preferences{});
    atCustom->show(false, customItem);
    EXPECT_EQ(atCustom->presentingView(), custom);
    const auto atTitled = NuvToolTipView::create("Help is here", Preferences{});
    atTitled->show(false, titledItem);
    EXPECT_EQ(atTitled->presentingView(), titledItem->view());
    const auto buttonFrame = titledItem->view()->convert(titledItem->view()->bounds(), window);
    EXPECT_EQ(atTitled->frame().y(), buttonFrame.maxY()) << "just below the bar's button";
    const auto tipX = atTitled->frame().x() + atTitled->arrowTip().x;
    EXPECT_GE(tipX, buttonFrame.x());
    EXPECT_LE(tipX, buttonFrame.maxX());

    const auto before = toolTipsIn(*window).size();
    NuvToolTipView::show(false, ui::BarButtonItem::withTitle("Never shown"), nullptr, std::string("Lost"),
                         Preferences{});
    EXPECT_EQ(toolTipsIn(*window).size(), before) << "an item without a view gets no tool tip";
    NuvToolTipView::show(false, titledItem, nullptr, std::string("Made and shown"), Preferences{});
    EXPECT_EQ(toolTipsIn(*window).size(), before + 1);
}

TEST_F(NuvToolTipViewTest, ClassOperationsMakeAndShowInOneCall) {
    const auto pointedAt = target({160, 300, 40, 30});
    NuvToolTipView::show(false, pointedAt, nullptr, std::string("Plain"), Preferences{});
    NuvToolTipView::show(false, pointedAt, nullptr, foundation::AttributedString("Styled"), Preferences{});
    NuvToolTipView::show(false, pointedAt, nullptr, ui::make<ui::View>(ui::Rect{0, 0, 20, 20}),
                         Preferences{});
    const auto shown = toolTipsIn(*window);
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_EQ(shown[0]->description(), "<< NuvToolTipView' with text : 'Plain' >>");
    EXPECT_TRUE(shown[0]->isAccessibilityElement());
    EXPECT_EQ(shown[1]->content().description(), "attributed text : 'Styled'");
    EXPECT_EQ(shown[2]->content().description().rfind("view : <View", 0), 0U);
}

TEST_F(NuvToolTipViewTest, ABackgroundColourColoursTheBubbleAndTheViewStaysClear) {
    const auto toolTip = NuvToolTipView::create("Blue", Preferences{});
    EXPECT_EQ(toolTip->backgroundColor(), ui::Color::clear());
    toolTip->setBackgroundColor(ui::Color::blue());
    EXPECT_EQ(toolTip->preferences().drawing.backgroundColor, ui::Color::blue());
    EXPECT_EQ(toolTip->backgroundColor(), ui::Color::clear());
    toolTip->setBackgroundColor(ui::Color::clear());
    EXPECT_EQ(toolTip->preferences().drawing.backgroundColor, ui::Color::blue());
    toolTip->setBackgroundColor(std::nullopt);
    EXPECT_EQ(toolTip->preferences().drawing.backgroundColor, ui::Color::blue());
}

TEST_F(NuvToolTipViewTest, DrawsTheClippedBubbleThenTheTextInsideTheContentInsets) {
    const auto toolTip = NuvToolTipView::create("Hi there", Preferences{});
    toolTip->show(false, target({160, 300, 40, 30}));
    const auto context = toolTipDrawing(*toolTip);
    using Type = ui::GraphicsContext::OperationType;
    std::vector<Type> types;
    for (const auto& operation : context.operations()) {
        types.push_back(operation.type);
    }
    EXPECT_EQ(types, (std::vector<Type>{Type::saveGState, Type::addPath, Type::clip, Type::setFillColor,
                                        Type::fillRect, Type::drawText, Type::restoreGState}));
    EXPECT_EQ(context.operations(Type::setFillColor).front().color, ui::Color::red());
    EXPECT_EQ(context.operations(Type::fillRect).front().rect, toolTip->bounds());
    const auto path = context.operations(Type::addPath).front().path;
    ASSERT_FALSE(path.elements().empty());
    EXPECT_EQ(path.elements().front().point, toolTip->arrowTip()) << "the outline starts at the arrow's tip";
    const auto text = context.operations(Type::drawText).front().text;
    const auto size = toolTip->contentSize();
    EXPECT_EQ(text.area, (ui::Rect{11, 16, size.width, size.height})) << "bubble (1, 6) plus the insets";
    EXPECT_EQ(text.color, ui::Color::white());
    EXPECT_EQ(text.paragraphStyle.alignment, ui::TextAlignment::center);
}

TEST_F(NuvToolTipViewTest, AttributedTextAndViewContentsSitInsideTheBubble) {
    foundation::AttributedString styled("Limits reset daily");
    const auto attributed = NuvToolTipView::create(styled, Preferences{});
    attributed->show(false, target({160, 300, 40, 30}));
    const auto drawn = toolTipDrawing(*attributed).operations(ui::GraphicsContext::OperationType::drawText);
    ASSERT_EQ(drawn.size(), 1U);
    const auto size = attributed->contentSize();
    EXPECT_EQ(drawn[0].text.area, (ui::Rect{11, 16, size.width, size.height}));

    const auto content = ui::make<ui::View>(ui::Rect{0, 0, 100, 40});
    Preferences above;
    above.drawing.arrowPosition = Position::bottom;
    const auto holding = NuvToolTipView::create(content, above);
    holding->show(false, target({160, 500, 40, 30}));
    EXPECT_EQ(content->superview(), holding);
    EXPECT_EQ(content->frame(), (ui::Rect{11, 11, 100, 40})) << "bubble (1, 1) plus the insets";
    EXPECT_TRUE(toolTipDrawing(*holding).operations(ui::GraphicsContext::OperationType::drawText).empty());
}

TEST_F(NuvToolTipViewTest, BorderAndShadowNeedAColourThatShows) {
    struct Case {
        const char* name;
        double borderWidth;
        ui::Color borderColor;
        double shadowOpacity;
        ui::Color shadowColor;
        bool strokes;
        bool shadows;
    };
    const std::vector<Case> cases{
        {"defaults", 0, ui::Color::clear(), 0, ui::Color::clear(), false, false},
        {"clear border, black shadow of no opacity", 2, ui::Color::clear(), 0, ui::Color::black(), false,
         false},
        {"white border, black shadow", 2, ui::Color::white(), 0.5, ui::Color::black(), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences preferences;
        preferences.drawing.borderWidth = c.borderWidth;
        preferences.drawing.borderColor = c.borderColor;
        preferences.drawing.shadowOpacity = c.shadowOpacity;
        preferences.drawing.shadowColor = c.shadowColor;
        preferences.drawing.shadowRadius = 4;
        EXPECT_EQ(preferences.hasBorder(), c.strokes);
        EXPECT_EQ(preferences.hasShadow(), c.shadows);
        const auto toolTip = NuvToolTipView::create("Edge", preferences);
        toolTip->show(false, target({160, 300, 40, 30}));
        const auto context = toolTipDrawing(*toolTip);
        const auto strokes = context.operations(ui::GraphicsContext::OperationType::strokePath);
        EXPECT_EQ(strokes.size(), c.strokes ? 1U : 0U);
        EXPECT_EQ(toolTip->layer()->shadowOpacity(), c.shadows ? 0.5F : 0.0F);
        EXPECT_EQ(toolTip->layer()->shadowRadius() == 4, c.shadows) << "untouched without a shadow";
    }
}

TEST_F(NuvToolTipViewTest, AToolTipOfTheDefaultsIgnoresTheGlobalPreferences) {
    auto& global = NuvToolTipView::globalPreferences();
    global.drawing.backgroundColor = ui::Color::blue();
    global.drawing.font = ui::Font::systemFont(30);
    global.animating.dismissOnTap = false;
    const std::string text = "Tap to reveal";
    const auto toolTip = NuvToolTipView::create(text, Preferences{});
    toolTip->show(false, target({160, 300, 40, 30}));

    const auto context = toolTipDrawing(*toolTip);
    EXPECT_EQ(context.operations(ui::GraphicsContext::OperationType::setFillColor).front().color,
              ui::Color::red());
    const auto measured = ui::TextMeasurer::boundingRect(text, ui::Font::systemFont(15), 200);
    EXPECT_EQ(toolTip->contentSize(), (ui::Size{std::ceil(measured.width()), std::ceil(measured.height())}));
    ASSERT_TRUE(events.tap(toolTip));
    env.advance(0.7);
    EXPECT_EQ(toolTip->superview(), nullptr) << "a tap dismisses it";
}

} // namespace tool_tip_test
