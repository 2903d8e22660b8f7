#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui::inline quelvarin_platform {
class View;
}

namespace demo {

/// A finger and a keyboard on the key window, through the toolkit's own input path: the window's
/// hit test, its recognisers and controls (ui::InputDispatcher), the text input's keystrokes and
/// the picker's wheels. Each answers nothing on success, or why the action could not be done.
namespace input {

/// A tap on the view, as a finger would land on it.
std::optional<std::string> tap(const std::shared_ptr<ui::View>& view);
/// Taps the text field or text view to begin editing (unless it is editing already), then types
/// `text` one character at a time; when the focus moves on meanwhile (a code box handing over to
/// the next), the rest goes where the focus went, as with a keyboard.
std::optional<std::string> type(const std::shared_ptr<ui::View>& view, std::string_view text);
/// Begins editing as `type` does, puts the cursor at the end and presses the delete key `count`
/// times, through the input's own editing path (its delegate may refuse a deletion).
std::optional<std::string> backspace(const std::shared_ptr<ui::View>& view, std::size_t count);
/// As `backspace`, pressed until the input is empty or a press deletes nothing more.
std::optional<std::string> clear(const std::shared_ptr<ui::View>& view);
/// Turns the wheels of a date picker to a "yyyy-mm-dd" day (local time, at midnight).
std::optional<std::string> pick(const std::shared_ptr<ui::View>& view, std::string_view day);
/// Scrolls a scroll, table or collection view the finger can reach: "up" or "down" by most of
/// what it shows, or "to-bottom".
std::optional<std::string> scroll(const std::shared_ptr<ui::View>& view, std::string_view where);
/// A finger put down and held on the view (`down`), or lifted from it: the press recognisers of
/// the view hear the press begin or end.
std::optional<std::string> hold(const std::shared_ptr<ui::View>& view, bool down);
/// A finger dragged from the view by `dx`, `dy` points (a pan through the window's hit test),
/// released without a fling.
std::optional<std::string> drag(const std::shared_ptr<ui::View>& view, double dx, double dy);

} // namespace input

} // namespace demo
