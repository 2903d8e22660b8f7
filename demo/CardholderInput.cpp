#include "CardholderInput.h"

#include "foundation/DateFormatter.h"
#include "foundation/Text.h"
#include "ui/app/Window.h"
#include "ui/controls/DatePicker.h"
#include "ui/gestures/InputDispatcher.h"
#include "ui/gestures/TouchPoint.h"
#include "ui/text/TextInput.h"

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

std::optional<std::string> type(const std::shared_ptr<ui::View>& view, std::string_view text) {
    auto* input = dynamic_cast<ui::TextInput*>(view.get());
    if (!input) {
        return "that is not a text field or text view";
    }
    if (!input->isEditing()) {
        if (auto failure = tap(view)) {
            return failure;
        }
        if (!input->isEditing()) {
            return view->typeName() + " did not begin editing when tapped";
        }
    }
    for (const auto& character : foundation::graphemes(text)) {
        if (!input->isEditing()) {
            return view->typeName() + " stopped editing while typing";
        }
        input->insertText(character);
    }
    return std::nullopt;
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

} // namespace demo::input
