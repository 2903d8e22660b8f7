#pragma once

#include "foundation/Date.h"
#include "ui/gestures/SwipeDirection.h"
#include "ui/lists/IndexPath.h"
#include "ui/view/GestureRecognizer.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui::inline quelvarin_platform {
class CollectionView;
class DatePicker;
class ScrollView;
class Switch;
class TableView;
class TextInput;
class View;
class Window;
} // namespace ui::inline quelvarin_platform

namespace ui::inline quelvarin_platform::testing {

/// Drives the UI as a user would. Every gesture lays the window out, then goes through the
/// window's hit test, its recognisers and its controls (see ui::InputDispatcher) at the centre of
/// the part of the target that is on screen. A target that is not in a window, hidden (itself or
/// an ancestor), transparent, disabled, not taking touches, off screen or covered by another view
/// fails the test (a non-fatal GoogleTest failure with the window's view tree), and so does a
/// window whose lists show what they do not have (see listFaults); the gesture is then not sent and
/// the call answers false. Time does not move.
class EventGenerator {
public:
    /// A tap (or `taps` taps) on `view`.
    bool tap(const std::shared_ptr<ui::View>& view, int taps = 1);
    /// A tap at a point of `window` (the key window when null), wherever it lands.
    bool tapAt(ui::Point pointInWindow, std::shared_ptr<ui::Window> window = nullptr);
    /// A press held on `view` going through `states` (began, changed…, ended or cancelled).
    bool longPress(const std::shared_ptr<ui::View>& view,
                   const std::vector<ui::GestureRecognizer::State>& states = {
                       ui::GestureRecognizer::State::began, ui::GestureRecognizer::State::ended});
    bool swipe(const std::shared_ptr<ui::View>& view, ui::SwipeDirection direction);
    /// A drag on `view` through `translations` (from the start, window points), released with
    /// `velocity` (points per second).
    bool pan(const std::shared_ptr<ui::View>& view, const std::vector<ui::Point>& translations,
             ui::Point velocity = {});

    // Text input (a text field or text view). Each begins editing with a tap when the input is not
    // first responder yet; an input that does not become first responder fails the test.
    /// Types `text` one character (grapheme) at a time; a line feed presses Return.
    bool typeText(const std::shared_ptr<ui::View>& input, std::string_view text);
    /// Puts `text` on the general pasteboard and pastes it as one edit.
    bool paste(const std::shared_ptr<ui::View>& input, std::string_view text);
    bool backspace(const std::shared_ptr<ui::View>& input, int times = 1);
    bool pressReturn(const std::shared_ptr<ui::View>& input);
    /// Dismisses the keyboard: the input is asked to resign (it may refuse). Nothing when it is
    /// not editing.
    bool endEditing(const std::shared_ptr<ui::View>& input);

    /// A tap on the switch.
    bool toggle(const std::shared_ptr<ui::Switch>& control);
    /// A tap on the cell of a row in view; a row off screen fails the test (scroll first).
    bool selectRow(const std::shared_ptr<ui::TableView>& table, const ui::IndexPath& indexPath);
    bool selectItem(const std::shared_ptr<ui::CollectionView>& collection, const ui::IndexPath& indexPath);
    /// Turns the wheels of a reachable picker to `date`.
    bool pickDate(const std::shared_ptr<ui::DatePicker>& picker, foundation::Date date);
    /// Drags a reachable scroll view until its content offset is `offset` (clamped to the content).
    bool scroll(const std::shared_ptr<ui::ScrollView>& scrollView, ui::Point offset);
    /// A finger on a reachable scroll view moving by `translation` (window points: up is negative,
    /// so a negative y brings later content into view) in moves of at most `dragStep`, let go at
    /// `velocity` (points per second, as the finger moves). Past the content the drag stretches;
    /// what follows the release (glide, spring back) happens as the clock advances.
    bool drag(const std::shared_ptr<ui::ScrollView>& scrollView, ui::Point translation,
              ui::Point velocity = {});
    /// A quick flick: a drag of `flickDistance` let go at `velocity`.
    bool flick(const std::shared_ptr<ui::ScrollView>& scrollView, ui::Point velocity);

    static constexpr double dragStep = 40;
    static constexpr double flickDistance = 30;

private:
    /// The window point where a finger lands on `view`, or a failure naming `gesture`.
    std::optional<ui::Point> reach(const std::shared_ptr<ui::View>& view, std::string_view gesture);
    /// The text input under `view`, editing (tapping it first when needed), or a failure.
    ui::TextInput* beginEditing(const std::shared_ptr<ui::View>& view, std::string_view gesture);
    /// Where a finger lands on a scroll view that scrolls, or a failure naming `gesture`.
    std::optional<ui::Point> reachScrolling(const std::shared_ptr<ui::ScrollView>& scrollView,
                                            std::string_view gesture);
};

} // namespace ui::inline quelvarin_platform::testing
