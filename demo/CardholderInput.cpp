#include "CardholderInput.h"

#include "foundation/DateFormatter.h"
#include "foundation/Text.h"
#include "ui/app/Application.h"
#include "ui/app/Window.h"
#include "ui/controls/DatePicker.h"
#include "ui/gestures/InputDispatcher.h"
#include "ui/gestures/TouchPoint.h"
#include "ui/text/TextInput.h"
#include "ui/view/ScrollView.h"

#include <algorithm>

namespace demo::input {

std::optional<std::string> tap(const std::shared_ptr<ui::View>& view) {
    std::string whyNot;
    const auto point = view ? ui::touchPoint(*view, &whyNot) : std::nullopt;
    if (!point) {
        return view ? view->typeName() + " " + whyNot : std::string("nothing to tap");
    }
    ui::InputDispatcher::tap(*view->window(), *point);
    return std::nullopt;
}

std::optional<std::string> hold(const std::shared_ptr<ui::View>& view, bool down) {
    std::string whyNot;
    const auto point = view ? ui::touchPoint(*view, &whyNot) : std::nullopt;
    if (!point) {
        return view ? view->typeName() + " " + whyNot : std::string("nothing to hold");
    }
    using State = ui::GestureRecognizer::State;
    ui::InputDispatcher::longPress(*view->window(), *point, {down ? State::began : State::ended});
    return std::nullopt;
}

namespace {

/// The end moves only by the rows that came into view, so a few swipes reach it; the bound keeps a
/// list that grows at each swipe from holding the step.
constexpr int maximumSwipesToBottom = 100;

/// The input the keyboard types into after a tap on `view` (unless it is editing already), or
/// nothing with `failure` saying why.
ui::TextInput* editing(const std::shared_ptr<ui::View>& view, std::optional<std::string>& failure) {
    auto* input = dynamic_cast<ui::TextInput*>(view.get());
    if (!input) {
        failure = "that is not a text field or text view";
        return nullptr;
    }
    if (ui::Application::shared().isShowingSystemPrompt()) {
        failure = "the device-owner prompt covers the keyboard";
        return nullptr;
    }
    if (!input->isEditing()) {
        if ((failure = tap(view))) {
            return nullptr;
        }
        if (!input->isEditing()) {
            failure = view->typeName() + " did not begin editing when tapped";
            return nullptr;
        }
    }
    return input;
}

/// Presses delete until `presses` were made or, with `untilEmpty`, a press deletes nothing more.
std::optional<std::string> pressDelete(const std::shared_ptr<ui::View>& view, std::size_t presses,
                                       bool untilEmpty) {
    std::optional<std::string> failure;
    auto* input = editing(view, failure);
    if (!input) {
        return failure;
    }
    const std::size_t length = foundation::utf16Length(input->text());
    input->setSelectedRange({length, 0});
    for (std::size_t press = 0; press < presses && input->isEditing() && input->hasText(); ++press) {
        const std::string before = input->text();
        input->deleteBackward();
        if (untilEmpty && input->text() == before) {
            break;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> type(const std::shared_ptr<ui::View>& view, std::string_view text) {
    std::optional<std::string> failure;
    auto* input = editing(view, failure);
    if (!input) {
        return failure;
    }
    const auto window = view->window();
    auto holder = view;
    for (const auto& character : foundation::graphemes(text)) {
        if (!input->isEditing()) {
            const auto focused = window ? window->firstResponder() : nullptr;
            auto* next = dynamic_cast<ui::TextInput*>(focused.get());
            if (!next || !next->isEditing()) {
                return holder->typeName() + " stopped editing while typing";
            }
            holder = focused;
            input = next;
        }
        input->insertText(character);
    }
    return std::nullopt;
}

std::optional<std::string> backspace(const std::shared_ptr<ui::View>& view, std::size_t count) {
    return pressDelete(view, count, false);
}

std::optional<std::string> clear(const std::shared_ptr<ui::View>& view) {
    const auto* input = dynamic_cast<const ui::TextInput*>(view.get());
    // One press more than there are characters: a delegate that keeps a prefix stops it earlier.
    return pressDelete(view, input ? foundation::graphemes(input->text()).size() + 1 : 0, true);
}

std::optional<std::string> pick(const std::shared_ptr<ui::View>& view, std::string_view day) {
    const auto picker = std::dynamic_pointer_cast<ui::DatePicker>(view);
    if (!picker) {
        return "that is not a date picker";
    }
    foundation::DateFormatter formatter;
    formatter.setLocale(foundation::Locale("en_US_POSIX"));
    formatter.setDateFormat("yyyy-MM-dd");
    const auto date = formatter.date(day);
    if (!date) {
        return "a day is written yyyy-mm-dd, e.g. 2026-03-01";
    }
    std::string whyNot;
    if (!ui::touchPoint(*picker, &whyNot)) {
        return picker->typeName() + " " + whyNot;
    }
    picker->pick(*date);
    return std::nullopt;
}

std::optional<std::string> scroll(const std::shared_ptr<ui::View>& view, std::string_view where) {
    const auto scrollView = std::dynamic_pointer_cast<ui::ScrollView>(view);
    if (!scrollView) {
        return "that is not a scroll, table or collection view";
    }
    std::string whyNot;
    if (!ui::touchPoint(*scrollView, &whyNot)) {
        return scrollView->typeName() + " " + whyNot;
    }
    // A page keeps a fifth of what was shown, as a person's swipe does.
    const ui::EdgeInsets inset = scrollView->adjustedContentInset();
    const double page = 0.8 * std::max(0.0, scrollView->bounds().height() - inset.top - inset.bottom);
    const double top = -inset.top;
    const auto bottom = [&] { return std::max(top, scrollView->maximumContentOffset().y); };
    const ui::Point offset = scrollView->contentOffset();
    if (where == "up") {
        scrollView->setContentOffset({offset.x, std::max(top, offset.y - page)});
    } else if (where == "down") {
        scrollView->setContentOffset({offset.x, std::min(bottom(), offset.y + page)});
    } else if (where == "to-bottom") {
        // Rows counted at their estimate until they come into view may measure taller there, which
        // moves the end further down: go on, as a person swipes again, until the end stays put.
        for (int swipe = 0; swipe < maximumSwipesToBottom && scrollView->contentOffset().y != bottom();
             ++swipe) {
            scrollView->setContentOffset({offset.x, bottom()});
        }
    } else {
        return "scroll takes up, down or to-bottom";
    }
    return std::nullopt;
}

std::optional<std::string> drag(const std::shared_ptr<ui::View>& view, double dx, double dy) {
    std::string whyNot;
    const auto point = view ? ui::touchPoint(*view, &whyNot) : std::nullopt;
    if (!point) {
        return view ? view->typeName() + " " + whyNot : std::string("nothing to drag");
    }
    constexpr int steps = 8;
    std::vector<ui::Point> translations;
    for (int step = 1; step <= steps; ++step) {
        translations.push_back({dx * step / steps, dy * step / steps});
    }
    ui::InputDispatcher::pan(*view->window(), *point, translations, {0, 0});
    return std::nullopt;
}

} // namespace demo::input
