#include "ScreenElements.h"

#include "ui/app/Application.h"
#include "ui/app/Window.h"
#include "ui/controllers/ActionView.h"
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

#include <algorithm>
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
    if (dynamic_cast<const ui::Control*>(&view) || dynamic_cast<const ui::ActionView*>(&view) ||
        dynamic_cast<const ui::TableViewCell*>(&view) || dynamic_cast<const ui::CollectionViewCell*>(&view) ||
        hasTapRecognizer(view)) {
        return ScreenElement::Action::tap;
    }
    return std::nullopt;
}

bool isSwitchedOff(const ui::View& view) {
    if (const auto* control = dynamic_cast<const ui::Control*>(&view)) {
        return !control->isEnabled();
    }
    if (const auto* action = dynamic_cast<const ui::ActionView*>(&view)) {
        return !action->isEnabled();
    }
    return false;
}

/// The part of the view inside every ancestor, in window coordinates.
ui::Rect visibleRect(const ui::View& view) {
    ui::Rect rect = view.convert(view.bounds(), nullptr);
    for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
        rect = rect.intersection(ancestor->convert(ancestor->bounds(), nullptr));
    }
    return rect;
}

/// Whether a finger would land on the view, or pass through it to what is around it, if it were
/// enabled: on screen, not under the device-owner prompt, and not covered.
bool inReach(const ui::View& view) {
    const auto window = view.window();
    const ui::Rect rect = visibleRect(view);
    if (!window || ui::Application::shared().isShowingSystemPrompt() || rect.isEmpty()) {
        return false;
    }
    const auto hit = window->hitTest(rect.center());
    return hit && (hit->isDescendant(view) || view.isDescendant(*hit));
}

/// Whether `a` comes before `b` when read: a scroll view before what it holds, then the one
/// higher up first, and on one row (most of the lower one's height shared) the one nearer the
/// leading edge.
bool readBefore(const ScreenElement& a, const ScreenElement& b) {
    if (b.view->isDescendant(*a.view) || a.view->isDescendant(*b.view)) {
        return b.view->isDescendant(*a.view);
    }
    const ui::Rect first = a.view->convert(a.view->bounds(), nullptr);
    const ui::Rect second = b.view->convert(b.view->bounds(), nullptr);
    const double shared = std::min(first.maxY(), second.maxY()) - std::max(first.minY(), second.minY());
    if (shared <= 0.5 * std::min(first.height(), second.height())) {
        return first.midY() < second.midY();
    }
    if (a.view->effectiveUserInterfaceLayoutDirection() == ui::UserInterfaceLayoutDirection::rightToLeft) {
        return first.maxX() > second.maxX();
    }
    return first.minX() < second.minX();
}

/// `elements` (in tree order) in reading order: each time, the first in tree order that nothing
/// left reads before (the tree order decides ties, and breaks a circle if the geometry makes one).
std::vector<ScreenElement> inReadingOrder(std::vector<ScreenElement> elements) {
    std::vector<ScreenElement> ordered;
    while (!elements.empty()) {
        auto next = std::find_if(elements.begin(), elements.end(), [&](const ScreenElement& candidate) {
            return std::none_of(elements.begin(), elements.end(), [&](const ScreenElement& other) {
                return &other != &candidate && readBefore(other, candidate);
            });
        });
        if (next == elements.end()) {
            next = elements.begin();
        }
        ordered.push_back(std::move(*next));
        elements.erase(next);
    }
    return ordered;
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

/// `scroll` is the nearest scroll view around `view` that a finger can scroll, if any;
/// `insideElement` whether a view around it is an element already.
void collect(const std::shared_ptr<ui::View>& view, const std::shared_ptr<ui::ScrollView>& scroll,
             bool insideElement, std::vector<ScreenElement>& found) {
    if (!ui::isEffectivelyVisible(*view)) {
        return;
    }
    auto action = actionFor(*view);
    // A part that takes no touches passes them to the element around it, which is listed; on its
    // own it does nothing.
    const bool passesTouches = !view->isUserInteractionEnabled();
    if (action && passesTouches && insideElement) {
        action.reset();
    }
    const bool disabled = action && (passesTouches || isSwitchedOff(*view));
    if (action && (disabled ? inReach(*view) : ui::touchPoint(*view).has_value())) {
        found.push_back({view, *action, nullptr, disabled});
    } else if (action && scroll && reachableByScrolling(*view, scroll)) {
        found.push_back({view, *action, scroll, disabled});
    }
    const bool elementAround = insideElement || (action && *action != ScreenElement::Action::scroll);
    auto inner = scroll;
    if (auto asScroll = std::dynamic_pointer_cast<ui::ScrollView>(view);
        asScroll && scrolls(*asScroll) && ui::touchPoint(*asScroll)) {
        found.push_back({view, ScreenElement::Action::scroll, nullptr});
        inner = asScroll;
    }
    // A copy: finding a touch point may lay views out, and a layout pass may replace subviews.
    const auto children = view->subviews();
    for (const auto& child : children) {
        collect(child, inner, elementAround, found);
    }
}

} // namespace

std::vector<ScreenElement> screenElements(ui::Window& window) {
    std::vector<ScreenElement> found;
    window.layoutIfNeeded();
    for (const auto& child : window.subviews()) {
        collect(child, nullptr, false, found);
    }
    return inReadingOrder(std::move(found));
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
    if (element.disabled) {
        line += " (disabled)";
    }
    if (element.scrollToReach) {
        line += " (scroll to reach)";
    }
    return line;
}

} // namespace demo
