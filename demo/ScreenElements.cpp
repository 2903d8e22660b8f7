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
#include "ui/view/ScrollView.h"
#include "ui/view/Visibility.h"

#include <cmath>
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

/// A scroll view with more content than it shows, up or down.
bool scrolls(const ui::ScrollView& scroll) {
    return scroll.isScrollEnabled() && scroll.maximumContentOffset().y > -scroll.adjustedContentInset().top;
}

/// Whether scrolling `scroll` would bring `view` (inside it, off screen now) into view.
bool reachableByScrolling(const ui::View& view, const std::shared_ptr<ui::ScrollView>& scroll) {
    const ui::EdgeInsets inset = scroll->adjustedContentInset();
    const ui::Size content = scroll->contentSize();
    const ui::Rect area{-inset.left, -inset.top, content.width + inset.left + inset.right,
                        content.height + inset.top + inset.bottom};
    const ui::Rect rect = view.convert(view.bounds(), scroll);
    return rect.intersection(scroll->bounds()).isEmpty() && !rect.intersection(area).isEmpty();
}

/// `scroll` is the nearest scroll view around `view` that a finger can scroll, if any.
void collect(const std::shared_ptr<ui::View>& view, const std::shared_ptr<ui::ScrollView>& scroll,
             std::vector<ScreenElement>& found) {
    if (!ui::isEffectivelyVisible(*view)) {
        return;
    }
    const auto action = actionFor(*view);
    if (action && ui::touchPoint(*view)) {
        found.push_back({view, *action, nullptr});
    } else if (action && scroll && reachableByScrolling(*view, scroll)) {
        found.push_back({view, *action, scroll});
    }
    auto inner = scroll;
    if (auto asScroll = std::dynamic_pointer_cast<ui::ScrollView>(view);
        asScroll && scrolls(*asScroll) && ui::touchPoint(*asScroll)) {
        found.push_back({view, ScreenElement::Action::scroll, nullptr});
        inner = asScroll;
    }
    // A copy: finding a touch point may lay views out, and a layout pass may replace subviews.
    const auto children = view->subviews();
    for (const auto& child : children) {
        collect(child, inner, found);
    }
}

} // namespace

std::vector<ScreenElement> screenElements(ui::Window& window) {
    std::vector<ScreenElement> found;
    window.layoutIfNeeded();
    for (const auto& child : window.subviews()) {
        collect(child, nullptr, found);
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
    const bool container = element.action == ScreenElement::Action::scroll;
    if (view.containsSecret()) {
        line += " \"<secret>\"";
    } else if (const auto text = container ? std::nullopt : readableText(view)) {
        line += " \"" + *text + "\"";
    } else if (view.accessibilityLabel()) {
        line += " label=\"" + *view.accessibilityLabel() + "\"";
    }
    if (const auto* imageView = dynamic_cast<const ui::ImageView*>(&view);
        imageView && imageView->image() && !imageView->image()->name().empty()) {
        line += " image=" + imageView->image()->name();
    }
    if (const auto* scroll = dynamic_cast<const ui::ScrollView*>(&view); scroll && container) {
        const double top = -scroll->adjustedContentInset().top;
        line += " (at " + std::to_string(std::lround(scroll->contentOffset().y - top)) + " of " +
                std::to_string(std::lround(scroll->maximumContentOffset().y - top)) + " pt)";
    }
    if (element.scrollToReach) {
        line += " (scroll to reach)";
    }
    return line;
}

} // namespace demo
