/*
 * Sends test gestures through ui::InputDispatcher after checking that a user could reach the
 * target. View gestures ask reach for a window point. reach reports a non-fatal failure with the
 * view tree and yields nothing for a null or unreachable view, or for a window whose lists fail
 * listFaults. Text helpers get an editing input from beginEditing and call its edit methods
 * directly. Scroll helpers also require scrolling to be on.
 */
#include "testing/EventGenerator.h"

#include "foundation/Text.h"
#include "testing/ListCheck.h"
#include "testing/TreeDump.h"
#include "ui/app/Application.h"
#include "ui/app/Pasteboard.h"
#include "ui/app/Window.h"
#include "ui/controls/Control.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/Switch.h"
#include "ui/gestures/InputDispatcher.h"
#include "ui/gestures/TouchPoint.h"
#include "ui/lists/CollectionView.h"
#include "ui/lists/TableView.h"
#include "ui/text/TextInput.h"
#include "ui/view/ScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ui::inline quelvarin_platform::testing {

namespace {

std::string describe(const std::shared_ptr<ui::View>& view) {
    return view ? view->description() : "<null view>";
}

// Adds a non-fatal failure naming the gesture, the view and the reason, followed by the window's
// view tree when the view has a window.
void fail(std::string_view gesture, const std::shared_ptr<ui::View>& view, const std::string& why) {
    const auto window = view ? view->window() : nullptr;
    ADD_FAILURE() << "EventGenerator::" << gesture << ": " << describe(view) << " " << why << "\n"
                  << (window ? dumpTree(window) : std::string("(no window)"));
}

} // namespace

// The first failing check ends the call: a missing view, then touchPoint, whose reason text
// becomes the failure message, then the window's lists.
std::optional<ui::Point> EventGenerator::reach(const std::shared_ptr<ui::View>& view,
                                               std::string_view gesture) {
    if (!view) {
        fail(gesture, view, "cannot be reached");
        return std::nullopt;
    }
    std::string whyNot;
    const auto point = ui::touchPoint(*view, &whyNot);
    if (!point) {
        fail(gesture, view, whyNot);
        return point;
    }
    // The window is laid out now: a list showing what is not its own fails wherever a test goes.
    if (const auto faults = listFaults(*view->window()); !faults.empty()) {
        fail(gesture, view, "is in a window whose lists show what they do not have:\n" + faults);
        return std::nullopt;
    }
    return point;
}

bool EventGenerator::tap(const std::shared_ptr<ui::View>& view, int taps) {
    const auto point = reach(view, "tap");
    if (!point) {
        return false;
    }
    ui::InputDispatcher::tap(*view->window(), *point, taps);
    return true;
}

bool EventGenerator::tapAt(ui::Point pointInWindow, std::shared_ptr<ui::Window> window) {
    if (!window) {
        window = ui::Application::shared().keyWindow();
    }
    if (!window) {
        ADD_FAILURE() << "EventGenerator::tapAt: there is no key window";
        return false;
    }
    // Unlike the view gestures, no touchPoint check runs here, so layout is requested directly
    // before the lists are read; the tap goes wherever the point lands.
    window->layoutIfNeeded();
    if (const auto faults = listFaults(*window); !faults.empty()) {
        ADD_FAILURE() << "EventGenerator::tapAt: the window's lists show what they do not have:\n"
                      << faults << dumpTree(window);
        return false;
    }
    ui::InputDispatcher::tap(*window, pointInWindow);
    return true;
}

// A test can pass {began, changed, cancelled} to see how a recogniser handles an interrupted
// press.
bool EventGenerator::longPress(const std::shared_ptr<ui::View>& view,
                               const std::vector<ui::GestureRecognizer::State>& states) {
    const auto point = reach(view, "longPress");
    if (!point) {
        return false;
    }
    ui::InputDispatcher::longPress(*view->window(), *point, states);
    return true;
}

bool EventGenerator::swipe(const std::shared_ptr<ui::View>& view, ui::SwipeDirection direction) {
    const auto point = reach(view, "swipe");
    if (!point) {
        return false;
    }
    ui::InputDispatcher::swipe(*view->window(), *point, direction);
    return true;
}

// Translations are totals from the start: {(0,-10),(0,-20)} moves the finger 10 points, then 10
// more.
bool EventGenerator::pan(const std::shared_ptr<ui::View>& view, const std::vector<ui::Point>& translations,
                         ui::Point velocity) {
    const auto point = reach(view, "pan");
    if (!point) {
        return false;
    }
    ui::InputDispatcher::pan(*view->window(), *point, translations, velocity);
    return true;
}

// An input already editing is returned without reach, so no layout or coverage check runs;
// otherwise one tap is sent and the input must report editing afterwards.
ui::TextInput* EventGenerator::beginEditing(const std::shared_ptr<ui::View>& view, std::string_view gesture) {
    auto* input = dynamic_cast<ui::TextInput*>(view.get());
    if (!input) {
        fail(gesture, view, "is not a text input");
        return nullptr;
    }
    if (input->isEditing()) {
        return input;
    }
    const auto point = reach(view, gesture);
    if (!point) {
        return nullptr;
    }
    ui::InputDispatcher::tap(*view->window(), *point);
    if (!input->isEditing()) {
        fail(gesture, view,
             "did not begin editing when tapped (refused, or not editable): the keyboard is not shown");
        return nullptr;
    }
    return input;
}

bool EventGenerator::typeText(const std::shared_ptr<ui::View>& view, std::string_view text) {
    auto* input = beginEditing(view, "typeText");
    if (!input) {
        return false;
    }
    // An extra owner keeps the view alive through the edits, even if a handler releases the
    // pointer `view` refers to.
    const auto keep = view;
    // One keystroke per grapheme: "a\nb" inserts a, presses Return, then inserts b.
    for (const auto& character : foundation::graphemes(text)) {
        // Checked before every keystroke, since an edit may end editing; the remaining text then
        // fails the test instead of going to an input no longer editing.
        if (!input->isEditing()) {
            fail("typeText", view, "stopped editing while typing");
            return false;
        }
        if (character == "\n") {
            input->insertReturn();
        } else {
            input->insertText(character);
        }
    }
    return true;
}

bool EventGenerator::paste(const std::shared_ptr<ui::View>& view, std::string_view text) {
    auto* input = beginEditing(view, "paste");
    if (!input) {
        return false;
    }
    const auto keep = view;
    ui::Pasteboard::general().setString(std::string(text));
    input->paste();
    return true;
}

bool EventGenerator::backspace(const std::shared_ptr<ui::View>& view, int times) {
    auto* input = beginEditing(view, "backspace");
    if (!input) {
        return false;
    }
    const auto keep = view;
    // Stops without a failure once editing ends; zero or negative times deletes nothing. Both
    // cases answer true.
    for (int i = 0; i < times && input->isEditing(); ++i) {
        input->deleteBackward();
    }
    return true;
}

bool EventGenerator::pressReturn(const std::shared_ptr<ui::View>& view) {
    auto* input = beginEditing(view, "pressReturn");
    if (!input) {
        return false;
    }
    const auto keep = view;
    input->insertReturn();
    return true;
}

// Never taps: an input that is not editing is left alone, and true is returned even when the input
// refuses to resign.
bool EventGenerator::endEditing(const std::shared_ptr<ui::View>& view) {
    auto* input = dynamic_cast<ui::TextInput*>(view.get());
    if (!input) {
        fail("endEditing", view, "is not a text input");
        return false;
    }
    if (input->isEditing()) {
        const auto keep = view;
        view->resignFirstResponder();
    }
    return true;
}

bool EventGenerator::toggle(const std::shared_ptr<ui::Switch>& control) {
    return tap(control);
}

// Cells exist only for rows on screen; the cell found is then tapped, so it must also pass reach.
bool EventGenerator::selectRow(const std::shared_ptr<ui::TableView>& table, const ui::IndexPath& indexPath) {
    if (!table) {
        fail("selectRow", table, "cannot be reached");
        return false;
    }
    auto cell = table->cellForRow(indexPath);
    if (!cell) {
        fail("selectRow", table, "has no row " + indexPath.description() + " on screen (scroll to it first)");
        return false;
    }
    return tap(cell);
}

bool EventGenerator::selectItem(const std::shared_ptr<ui::CollectionView>& collection,
                                const ui::IndexPath& indexPath) {
    if (!collection) {
        fail("selectItem", collection, "cannot be reached");
        return false;
    }
    auto cell = collection->cellForItem(indexPath);
    if (!cell) {
        fail("selectItem", collection,
             "has no item " + indexPath.description() + " on screen (scroll to it first)");
        return false;
    }
    return tap(cell);
}

// reach serves only as a check here; the date is set through pick without any touch.
bool EventGenerator::pickDate(const std::shared_ptr<ui::DatePicker>& picker, foundation::Date date) {
    if (!reach(picker, "pickDate")) {
        return false;
    }
    picker->pick(date);
    return true;
}

// An unreachable view fails in reach alone, so each call adds at most one failure.
std::optional<ui::Point> EventGenerator::reachScrolling(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                        std::string_view gesture) {
    const auto point = reach(scrollView, gesture);
    if (point && !scrollView->isScrollEnabled()) {
        fail(gesture, scrollView, "does not scroll (scrolling is off)");
        return std::nullopt;
    }
    return point;
}

bool EventGenerator::scroll(const std::shared_ptr<ui::ScrollView>& scrollView, ui::Point offset) {
    if (!reachScrolling(scrollView, "scroll")) {
        return false;
    }
    // Each axis is clamped: with top inset 20 and maximum y 500, a y of 800 becomes 500 and a y of
    // -50 becomes -20. When the maximum lies below the negative inset, std::max keeps the upper
    // bound at least the lower one, as std::clamp requires.
    const ui::EdgeInsets inset = scrollView->adjustedContentInset();
    const ui::Point maximum = scrollView->maximumContentOffset();
    const ui::Point target{std::clamp(offset.x, -inset.left, std::max(-inset.left, maximum.x)),
                           std::clamp(offset.y, -inset.top, std::max(-inset.top, maximum.y))};
    const auto keep = scrollView;
    // The offset change sits between the delegate's begin and end drag calls, with the end
    // reporting no deceleration; the delegate is fetched again for the second call.
    if (auto listener = scrollView->delegate()) {
        listener->scrollViewWillBeginDragging(*scrollView);
    }
    scrollView->setContentOffset(target);
    if (auto listener = scrollView->delegate()) {
        listener->scrollViewDidEndDragging(*scrollView, false);
    }
    return true;
}

bool EventGenerator::drag(const std::shared_ptr<ui::ScrollView>& scrollView, ui::Point translation,
                          ui::Point velocity) {
    const auto point = reachScrolling(scrollView, "drag");
    if (!point) {
        return false;
    }
    // A finger reports many small moves; lists bring rows in and out at each.
    const double length = std::hypot(translation.x, translation.y);
    // Translation (0, -100) has length 100, and 100 / 40 rounds up to 3 moves: (0, -33.3), (0,
    // -66.7), (0, -100). A zero translation still makes one move, to (0, 0).
    const int moves = std::max(1, static_cast<int>(std::ceil(length / dragStep)));
    std::vector<ui::Point> translations;
    for (int i = 1; i <= moves; ++i) {
        const double share = static_cast<double>(i) / moves;
        translations.push_back({translation.x * share, translation.y * share});
    }
    const auto keep = scrollView;
    ui::InputDispatcher::pan(*scrollView->window(), *point, translations, velocity);
    return true;
}

bool EventGenerator::flick(const std::shared_ptr<ui::ScrollView>& scrollView, ui::Point velocity) {
    const double speed = std::hypot(velocity.x, velocity.y);
    // Velocity (0, -600) gives translation (0, -30); a zero velocity skips the division and gives
    // no movement.
    const ui::Point translation =
        speed > 0 ? ui::Point{velocity.x / speed * flickDistance, velocity.y / speed * flickDistance}
                  : ui::Point{};
    return drag(scrollView, translation, velocity);
}

} // namespace ui::inline quelvarin_platform::testing
