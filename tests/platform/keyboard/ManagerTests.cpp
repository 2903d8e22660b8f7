/*
 * Tests the keyboard manager on plain views. A fixture puts one full-window content view in a key
 * window, and tests add text fields to it and tap them through the input dispatcher. They check
 * how the shared manager moves the content, skips views marked as handling their own distance,
 * reacts to being switched on or off while a field edits, follows keyboard notifications posted by
 * hand, and ends editing on taps outside the field. Each test sets the manager options it relies
 * on before focusing a field.
 */
#include "keyboard/Manager.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/gestures/InputDispatcher.h"
#include "ui/text/SoftwareKeyboard.h"
#include "ui/text/TextField.h"

#include <gtest/gtest.h>

namespace {

using keyboard::Manager;

/// A view that takes focus without showing the keyboard, for tests that post the keyboard's
/// notifications themselves.
class FocusableView : public ui::View {
    FOUNDATION_OBJECT(FocusableView)
public:
    // Lets becomeFirstResponder succeed on a plain view, so focus exists while the keyboard is
    // driven only by the notifications a test posts.
    bool canBecomeFirstResponder() const override { return true; }

protected:
    using View::View;
};

class KeyboardManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = env.makeKeyWindow();
        content = ui::make<ui::View>(window->bounds());
        window->addSubview(content);
    }

    // Every field is 300 wide at x 20 and 40 high by default, added to the content view that the
    // manager moves.
    std::shared_ptr<ui::TextField> addField(double y, double height = 40) {
        auto field = ui::make<ui::TextField>(ui::Rect{20, y, 300, height});
        content->addSubview(field);
        return field;
    }
    void tap(ui::Point point) { ui::InputDispatcher::tap(*window, point); }
    // Taps the view's centre in window coordinates, as a user would.
    void tap(const ui::View& view) { tap(view.convert(view.bounds(), nullptr).center()); }
    ui::Rect inWindow(const ui::View& view) { return view.convert(view.bounds(), nullptr); }
    double keyboardTop() { return ui::SoftwareKeyboard::shared().frame().minY(); }

    ui::testing::TestEnvironment env;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> content;
};

// A field spanning 600 to 640 is covered, so tapping it moves the content until the field's bottom
// is the manager's distance above the keyboard. Resigning puts the content back at the window's
// bounds.
TEST_F(KeyboardManagerTest, FieldUnderTheKeyboardRisesAboveItAndComesBack) {
    Manager::shared().setEnable(true);
    auto field = addField(600);

    tap(*field);

    ASSERT_TRUE(field->isFirstResponder());
    EXPECT_EQ(Manager::shared().movedView(), content);
    EXPECT_DOUBLE_EQ(inWindow(*field).maxY(),
                     keyboardTop() - Manager::shared().keyboardDistanceFromTextField());

    field->resignFirstResponder();

    EXPECT_EQ(content->frame(), window->bounds());
    EXPECT_FALSE(Manager::shared().movedView());
}

TEST_F(KeyboardManagerTest, ContentThatKeepsItsInputsClearItselfIsLeftAlone) {
    // Marked before the manager exists: marking does not make one.
    auto alert = ui::make<ui::View>(window->bounds());
    content->addSubview(alert);
    auto field = ui::make<ui::TextField>(ui::Rect{20, 600, 300, 40});
    alert->addSubview(field);
    // Only the alert's subtree is excluded: the plain field added next lies outside it, in the
    // content view.
    Manager::disableDistanceHandling(alert);
    auto plain = addField(520);
    Manager::shared().setEnable(true);

    tap(*field);
    ASSERT_TRUE(field->isFirstResponder());
    EXPECT_FALSE(Manager::shared().movedView());
    EXPECT_EQ(content->frame(), window->bounds());

    // Focus moves from the excluded field to a normal one, and that one still gets the usual move.
    tap(*plain);
    ASSERT_TRUE(plain->isFirstResponder());
    EXPECT_EQ(Manager::shared().movedView(), content) << "the rest of the window still moves";
}

// Each case sets a distance and a keyboard height and places a field. The result then falls into
// one of three groups: the field stays put, its bottom sits the distance above the keyboard, or a
// keyboard taller than the room above the field stops the move with the field's top at the
// window's top.
TEST_F(KeyboardManagerTest, MoveKeepsTheDistanceAndTheFieldsTopInsideTheWindow) {
    enum class Outcome { stays, distanceAboveKeyboard, topAtWindowTop };
    struct Case {
        const char* name;
        double fieldY;
        double keyboardHeight;
        double distance;
        Outcome outcome;
    };
    const Case cases[] = {
        {"clear of the keyboard", 100, 216, 10, Outcome::stays},
        {"under the keyboard", 600, 216, 10, Outcome::distanceAboveKeyboard},
        {"under the keyboard, wider distance", 600, 216, 30, Outcome::distanceAboveKeyboard},
        {"keyboard taller than the room above the field", 100, 640, 10, Outcome::topAtWindowTop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the tap, because the distance applies to the move that the tap starts.
        Manager::shared().setKeyboardDistanceFromTextField(c.distance);
        auto field = addField(c.fieldY);
        // A custom input view sets the keyboard's height, so a 640-point view makes the keyboard
        // taller than the room above a field at 100.
        field->setInputView(ui::make<ui::View>(ui::Rect{0, 0, 375, c.keyboardHeight}));

        tap(*field);

        const ui::Rect frame = inWindow(*field);
        switch (c.outcome) {
        case Outcome::stays:
            EXPECT_EQ(frame.y(), c.fieldY);
            break;
        case Outcome::distanceAboveKeyboard:
            EXPECT_DOUBLE_EQ(frame.maxY(), keyboardTop() - c.distance);
            break;
        case Outcome::topAtWindowTop:
            EXPECT_DOUBLE_EQ(frame.minY(), 0);
            break;
        }
        // Resigning and removing the field leave the content at rest and empty, so the next case
        // starts clean.
        field->resignFirstResponder();
        EXPECT_EQ(content->frame(), window->bounds());
        field->removeFromSuperview();
    }
}

// Focus goes straight from the low field to the middle one. The middle field must land exactly 10
// points above the keyboard, so the second move is measured from the content's resting frame, not
// from where the first move left it.
TEST_F(KeyboardManagerTest, FocusMovingToAnotherFieldMovesFromTheRestingPlace) {
    auto low = addField(600);
    auto middle = addField(420);
    Manager::shared().setEnable(true);

    tap(*low);
    tap(*middle);

    ASSERT_TRUE(middle->isFirstResponder());
    EXPECT_DOUBLE_EQ(inWindow(*middle).maxY(), keyboardTop() - 10);
}

TEST_F(KeyboardManagerTest, SwitchedOffNothingMovesAndSwitchingPutsContentBack) {
    Manager::shared().setEnable(false);
    auto field = addField(600);

    tap(*field);
    EXPECT_EQ(content->frame(), window->bounds());

    Manager::shared().setEnable(true);
    // Turning the manager on while a field edits applies the move at once, without a new tap.
    EXPECT_DOUBLE_EQ(inWindow(*field).maxY(), keyboardTop() - 10);

    Manager::shared().setEnable(false);
    EXPECT_EQ(content->frame(), window->bounds());
}

// A willShow posted with no frame end key leaves the content alone. One with a frame moves it: a
// keyboard frame starting at y 367 puts the view's bottom at 357.
TEST_F(KeyboardManagerTest, FollowsPostedNotificationsAndIgnoresOnesWithoutAFrame) {
    Manager::shared().setEnable(true);
    auto view = ui::make<FocusableView>(ui::Rect{20, 600, 300, 40});
    content->addSubview(view);
    ASSERT_TRUE(view->becomeFirstResponder());
    auto& center = foundation::NotificationCenter::defaultCenter();

    center.post(ui::SoftwareKeyboard::willShowNotification, foundation::Json::object());
    EXPECT_EQ(content->frame(), window->bounds());

    const ui::Rect keyboard{0, 367, 375, 300};
    center.post(ui::SoftwareKeyboard::willShowNotification,
                {{ui::SoftwareKeyboard::frameEndKey, ui::SoftwareKeyboard::json(keyboard)}});
    EXPECT_DOUBLE_EQ(inWindow(*view).maxY(), keyboard.minY() - 10);

    center.post(ui::SoftwareKeyboard::willHideNotification);
    EXPECT_EQ(content->frame(), window->bounds());
}

// Three cases cover an outside tap with the touch-outside option on, a tap on the field itself
// with it on, and an outside tap with it off. Only the first ends editing, hides the keyboard and
// puts the content back.
TEST_F(KeyboardManagerTest, TapOutsideEndsEditingOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool resignOnTouchOutside;
        bool tapOnField;
        bool stillEditing;
    };
    const Case cases[] = {
        {"outside, resigning", true, false, false},
        {"on the field, resigning", true, true, true},
        {"outside, not resigning", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Manager::shared().setShouldResignOnTouchOutside(c.resignOnTouchOutside);
        auto field = addField(600);
        tap(*field);

        if (c.tapOnField) {
            tap(*field);
        } else {
            // The point (200, 20) lies near the window's top, away from any field placed at 600.
            tap(ui::Point{200, 20});
        }

        EXPECT_EQ(field->isFirstResponder(), c.stillEditing);
        EXPECT_EQ(ui::SoftwareKeyboard::shared().isVisible(), c.stillEditing);
        // Content away from its resting frame shows that the move is still in place.
        EXPECT_EQ(content->frame() == window->bounds(), !c.stillEditing);
        field->resignFirstResponder();
        field->removeFromSuperview();
    }
}

// With the touch-outside option on, tapping a second field while the first edits must still focus
// the second, so the outside-tap recognizer does not swallow the tap. The recognizer is on the
// window only while editing, and it is removed after the second field resigns.
TEST_F(KeyboardManagerTest, OutsideTapStillReachesWhatWasTapped) {
    Manager::shared().setShouldResignOnTouchOutside(true);
    auto first = addField(600);
    auto second = addField(300);

    tap(*first);
    tap(*second);

    EXPECT_TRUE(second->isFirstResponder());
    EXPECT_EQ(window->gestureRecognizers().size(), 1u);
    second->resignFirstResponder();
    EXPECT_TRUE(window->gestureRecognizers().empty());
}

// The option is set only after a field is already editing, and the outside tap still ends that
// edit.
TEST_F(KeyboardManagerTest, FirstUsedWhileEditingActsOnTheKeyboardOnScreen) {
    auto field = addField(600);
    tap(*field);

    Manager::shared().setShouldResignOnTouchOutside(true);
    tap(ui::Point{200, 20});

    EXPECT_FALSE(field->isFirstResponder());
}

} // namespace
