#include "ScreenElements.h"

#include "ui/app/Application.h"
#include "ui/app/Window.h"
#include "ui/controls/Control.h"
#include "ui/controls/DatePicker.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/gestures/TouchPoint.h"
#include "ui/graphics/Image.h"
#include "ui/lists/CollectionViewCell.h"
#include "ui/lists/TableViewCell.h"
#include "ui/text/TextInput.h"
#include "ui/text/TextView.h"
#include "ui/view/ImageView.h"
#include "ui/view/Visibility.h"

#include <optional>

namespace demo {

namespace {

bool hasTapRecognizer(const ui::View& view) {
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (recognizer->isEnabled() && dynamic_cast<const ui::TapGestureRecognizer*>(recognizer.get())) {
            return true;
        }
    }
    return false;
}

/// What a person can do with the view, if anything.
std::optional<ScreenElement::Action> actionFor(const ui::View& view) {
    if (dynamic_cast<const ui::DatePicker*>(&view)) {
        return ScreenElement::Action::pick;
    }
    if (const auto* textView = dynamic_cast<const ui::TextView*>(&view)) {
        return textView->isEditable() ? std::optional(ScreenElement::Action::type) : std::nullopt;
    }
    if (dynamic_cast<const ui::TextInput*>(&view)) {
        return ScreenElement::Action::type;
    }
    if (dynamic_cast<const ui::Control*>(&view) || dynamic_cast<const ui::TableViewCell*>(&view) ||
        dynamic_cast<const ui::CollectionViewCell*>(&view) || hasTapRecognizer(view)) {
        return ScreenElement::Action::tap;
    }
    return std::nullopt;
}

void collect(const std::shared_ptr<ui::View>& view, std::vector<ScreenElement>& found) {
    if (!ui::isEffectivelyVisible(*view)) {
        return;
    }
    if (const auto action = actionFor(*view); action && ui::touchPoint(*view)) {
        found.push_back({view, *action});
    }
    for (const auto& child : view->subviews()) {
        collect(child, found);
    }
}

} // namespace

std::vector<ScreenElement> screenElements(ui::Window& window) {
    std::vector<ScreenElement> found;
    window.layoutIfNeeded();
    for (const auto& child : window.subviews()) {
        collect(child, found);
    }
    return found;
}

std::vector<std::shared_ptr<ui::View>> visibleViews(const std::function<bool(const ui::View&)>& match) {
    std::vector<std::shared_ptr<ui::View>> found;
    std::function<void(const std::shared_ptr<ui::View>&)> visit = [&](const std::shared_ptr<ui::View>& view) {
        if (!ui::isEffectivelyVisible(*view)) {
            return;
        }
        if (match(*view)) {
            found.push_back(view);
        }
        for (const auto& child : view->subviews()) {
            visit(child);
        }
    };
    if (const auto window = ui::Application::shared().keyWindow()) {
        visit(window);
    }
    return found;
}

std::optional<std::string> readableText(const ui::View& view) {
    if (view.containsSecret()) {
        return std::nullopt;
    }
    if (auto text = view.visibleText(); text && !text->empty()) {
        return text;
    }
    for (const auto& child : view.subviews()) {
        if (!ui::isEffectivelyVisible(*child)) {
            continue;
        }
        if (auto text = readableText(*child)) {
            return text;
        }
    }
    return std::nullopt;
}

std::string describe(const ScreenElement& element) {
    const auto& view = *element.view;
    std::string line = view.typeName();
    if (!view.accessibilityIdentifier().empty()) {
        line += " #" + view.accessibilityIdentifier();
    }
    if (view.containsSecret()) {
        line += " \"<secret>\"";
    } else if (const auto text = readableText(view)) {
        line += " \"" + *text + "\"";
    } else if (view.accessibilityLabel()) {
        line += " label=\"" + *view.accessibilityLabel() + "\"";
    }
    if (const auto* imageView = dynamic_cast<const ui::ImageView*>(&view);
        imageView && imageView->image() && !imageView->image()->name().empty()) {
        line += " image=" + imageView->image()->name();
    }
    return line;
}

} // namespace demo
