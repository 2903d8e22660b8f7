#include "ScreenElements.h"

#include "foundation/PrintableText.h"
#include "foundation/Text.h"
#include "ui/app/Application.h"
#include "ui/app/Window.h"
#include "ui/controllers/ActionView.h"
#include "ui/controls/Button.h"
#include "ui/controls/Control.h"
#include "ui/controls/DatePicker.h"
#include "ui/gestures/LongPressGestureRecognizer.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/gestures/TouchPoint.h"
#include "ui/graphics/Image.h"
#include "ui/lists/CollectionViewCell.h"
#include "ui/lists/TableView.h"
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

template <typename Recognizer>
bool hasRecognizer(const ui::View& view) {
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (recognizer->isEnabled() && dynamic_cast<const Recognizer*>(recognizer.get())) {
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
        dynamic_cast<const ui::TableViewCell*>(&view) || dynamic_cast<const ui::CollectionViewCell*>(&view)) {
        return ScreenElement::Action::tap;
    }
    // A press recogniser acts while the finger stays down (the microphone): a tap does not do it.
    if (hasRecognizer<ui::LongPressGestureRecognizer>(view)) {
        return ScreenElement::Action::hold;
    }
    if (hasRecognizer<ui::TapGestureRecognizer>(view)) {
        return ScreenElement::Action::tap;
    }
    return std::nullopt;
}

/// The confirmation pop-up's "Track Issue": its action reaches a handler the framework leaves empty.
bool tracksNothingYet(const ui::View& view) {
    if (view.accessibilityIdentifier() != "doneButton") {
        return false;
    }
    for (auto around = view.superview(); around; around = around->superview()) {
        if (around->typeName() == "SuccessFailurePopUpView") {
            return true;
        }
    }
    return false;
}

/// A button whose tap reaches nothing: no action for any event and no recogniser of its own, or
/// one whose action the framework leaves empty.
bool doesNothingYet(const ui::View& view) {
    const auto* button = dynamic_cast<const ui::Button*>(&view);
    return button &&
           ((button->targetCount(ui::ControlEvents::allEvents) == 0 && view.gestureRecognizers().empty()) ||
            tracksNothingYet(view));
}

bool isSwitchedOff(const ui::View& view) {
    if (const auto* control = dynamic_cast<const ui::Control*>(&view)) {
        return !control->isEnabled() || doesNothingYet(view);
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

/// Whether the element is a part of its table that the table has not built: rows or a header.
bool unbuilt(const ScreenElement& element) {
    return element.unbuiltRows || element.unbuiltHeader;
}

/// Whether `inner` lies inside `outer`: a view within its view, or a part its table has not built.
bool holds(const ScreenElement& outer, const ScreenElement& inner) {
    if (unbuilt(outer)) {
        return false;
    }
    return unbuilt(inner) ? inner.view->isDescendant(*outer.view)
                          : inner.view != outer.view && inner.view->isDescendant(*outer.view);
}

/// Whether `a` comes before `b` when read: a scroll view before what it holds, then the one
/// higher up first, and on one row (most of the lower one's height shared) the one nearer the
/// leading edge.
bool readBefore(const ScreenElement& a, const ScreenElement& b) {
    if (holds(a, b) || holds(b, a)) {
        return holds(a, b);
    }
    const ui::Rect first = elementRect(a, nullptr);
    const ui::Rect second = elementRect(b, nullptr);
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

/// Whether scrolling `scroll` would bring `rect` (in `scroll`'s coordinates, off screen now) into view.
bool reachableByScrolling(const ui::Rect& rect, const ui::ScrollView& scroll) {
    const ui::EdgeInsets inset = scroll.adjustedContentInset();
    const ui::Size content = scroll.contentSize();
    const ui::Rect area{-inset.left, -inset.top, content.width + inset.left + inset.right,
                        content.height + inset.top + inset.bottom};
    return rect.intersection(scroll.bounds()).isEmpty() && !rect.intersection(area).isEmpty();
}

/// Whether a section header that `scroll`, a table, pins at its top covers `view` where a finger
/// would land on it: scrolling the list back brings it out from under the header.
bool underPinnedHeader(const ui::View& view, const std::shared_ptr<ui::ScrollView>& scroll) {
    const auto table = std::dynamic_pointer_cast<ui::TableView>(scroll);
    const ui::Rect shown =
        table ? view.convert(view.bounds(), table).intersection(table->bounds()) : ui::Rect{};
    if (shown.isEmpty()) {
        return false;
    }
    for (int section = 0; section < table->numberOfSections(); ++section) {
        const auto header = table->headerView(section);
        if (header && ui::isEffectivelyVisible(*header) && !view.isDescendant(*header) &&
            header->frame().contains(shown.center())) {
            return true;
        }
    }
    return false;
}

bool reachableByScrolling(const ui::View& view, const std::shared_ptr<ui::ScrollView>& scroll) {
    return reachableByScrolling(view.convert(view.bounds(), scroll), *scroll) ||
           underPinnedHeader(view, scroll);
}

/// The header the delegate of `table` gives for `section`, to be read: the table has not built it.
std::shared_ptr<ui::View> headerToRead(ui::TableView& table, int section) {
    const auto delegate = table.delegate();
    return delegate ? delegate->viewForHeaderInSection(table, section) : nullptr;
}

/// Each run of rows and each section header of `table` that it has not built, with the view that
/// scrolls it into view: the table when a finger can scroll it, else `scroll` around it. What
/// neither can bring into view is left out, and so is a header that takes no room or that the
/// delegate gives no view for.
void collectUnbuilt(const std::shared_ptr<ui::TableView>& table,
                    const std::shared_ptr<ui::ScrollView>& scroll, std::vector<ScreenElement>& found) {
    const bool tableScrolls = scrolls(*table) && ui::touchPoint(*table);
    const auto reachedBy = [&](const ui::Rect& frame) -> std::shared_ptr<ui::ScrollView> {
        if (tableScrolls && reachableByScrolling(frame, *table)) {
            return table;
        }
        return scroll && reachableByScrolling(table->convert(frame, scroll), *scroll) ? scroll : nullptr;
    };
    const auto add = [&](const ui::IndexPath& first, const ui::IndexPath& last) {
        const ui::Rect frame = table->rectForRow(first).unionWith(table->rectForRow(last));
        if (const auto reacher = reachedBy(frame)) {
            found.push_back({table, ScreenElement::Action::tap, reacher, false, {{first, last, frame}}});
        }
    };
    for (int section = 0; section < table->numberOfSections(); ++section) {
        const ui::Rect frame = table->rectForHeaderInSection(section);
        const auto reacher = table->headerView(section) || frame.isEmpty() ? nullptr : reachedBy(frame);
        // Asked only for a header a person could scroll to, as the table asks when it comes into view.
        if (const auto header = reacher ? headerToRead(*table, section) : nullptr) {
            ScreenElement element{table, ScreenElement::Action::tap, reacher};
            element.unbuiltHeader = {section, frame, header->typeName(), readableText(*header)};
            found.push_back(std::move(element));
        }
    }
    std::optional<ui::IndexPath> runStart;
    ui::IndexPath previous;
    for (int section = 0; section < table->numberOfSections(); ++section) {
        for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
            const ui::IndexPath indexPath{section, row};
            const bool built = table->cellForRow(indexPath) != nullptr;
            if (built && runStart) {
                add(*runStart, previous);
                runStart.reset();
            } else if (!built && !runStart) {
                runStart = indexPath;
            }
            previous = indexPath;
        }
    }
    if (runStart) {
        add(*runStart, previous);
    }
}

/// A row's place for a person: "row 4", with its section when the table has more than one.
std::string rowPlace(const ui::IndexPath& indexPath, bool sections) {
    return "row " + std::to_string(indexPath.row + 1) +
           (sections ? " in section " + std::to_string(indexPath.section + 1) : "");
}

/// Whether a person would see `view` where its superview shows: not hidden, nor all but transparent.
bool shownInItsSuperview(const ui::View& view) {
    return !view.isHidden() && view.alpha() >= 0.01;
}

/// The first text (in tree order) of `view` or a view shown inside it that `accept` takes,
/// leaving out secrets and whatever `skip` holds.
std::optional<std::string> firstText(const ui::View& view,
                                     const std::function<bool(const std::string&)>& accept,
                                     const std::function<bool(const ui::View&)>& skip = nullptr) {
    if (view.showsSecret() || (skip && skip(view))) {
        return std::nullopt;
    }
    if (auto text = view.visibleText(); text && !text->empty() && accept(*text)) {
        return text;
    }
    for (const auto& child : view.subviews()) {
        if (!shownInItsSuperview(*child)) {
            continue;
        }
        if (auto text = firstText(*child, accept, skip)) {
            return text;
        }
    }
    return std::nullopt;
}

/// The text beside `view` that lies under it: a transparent button over a header reads as the
/// header's title.
std::optional<std::string> coveredText(const ui::View& view) {
    const auto parent = view.superview();
    if (!parent) {
        return std::nullopt;
    }
    const ui::Rect area = view.convert(view.bounds(), nullptr);
    return firstText(
        *parent, [&](const std::string&) { return true; },
        [&](const ui::View& other) {
            return &other == &view || !area.intersects(other.convert(other.bounds(), nullptr));
        });
}

/// The name of the first image shown in `view` or inside it.
std::optional<std::string> shownImage(const ui::View& view) {
    if (const auto* imageView = dynamic_cast<const ui::ImageView*>(&view);
        imageView && imageView->image() && !imageView->image()->name().empty()) {
        return imageView->image()->name();
    }
    for (const auto& child : view.subviews()) {
        if (!ui::isEffectivelyVisible(*child)) {
            continue;
        }
        if (auto name = shownImage(*child)) {
            return name;
        }
    }
    return std::nullopt;
}

/// Whether a text the view shows, or one inside it, is a secret (a field's date of birth).
bool showsSecretInside(const ui::View& view) {
    if (view.showsSecret() && view.visibleText()) {
        return true;
    }
    return std::any_of(view.subviews().begin(), view.subviews().end(), [](const auto& child) {
        return ui::isEffectivelyVisible(*child) && showsSecretInside(*child);
    });
}

/// What names an element for a person, and how.
struct ElementName {
    enum class Kind { text, label, secret, image };
    Kind kind;
    std::string value;
};

/// What names the element for a person: its text, its label, the text it covers, else the image
/// inside it (an image view names its own image itself).
std::optional<ElementName> nameOf(const ui::View& view, bool container) {
    using Kind = ElementName::Kind;
    if (const auto text = container ? std::nullopt : readableText(view)) {
        return ElementName{Kind::text, *text};
    }
    if (const auto label = view.accessibilityLabel()) {
        return ElementName{Kind::label, *label};
    }
    if (container) {
        return std::nullopt;
    }
    if (showsSecretInside(view)) {
        return ElementName{Kind::secret, ""};
    }
    if (const auto text = coveredText(view)) {
        return ElementName{Kind::text, *text};
    }
    // An identifier names the element well enough; the image names one that has none.
    if (const auto image = view.accessibilityIdentifier().empty() ? shownImage(view) : std::nullopt;
        image && !dynamic_cast<const ui::ImageView*>(&view)) {
        return ElementName{Kind::image, *image};
    }
    return std::nullopt;
}

/// The name as written after the element's type.
std::string written(const ElementName& name) {
    switch (name.kind) {
    case ElementName::Kind::text:
        return " " + foundation::quotedText(name.value);
    case ElementName::Kind::label:
        return " label=" + foundation::quotedText(name.value);
    case ElementName::Kind::secret:
        return " \"<secret>\"";
    case ElementName::Kind::image:
        return " image=" + foundation::printableText(name.value);
    }
    return "";
}

/// Whether the view draws anything a person could see: a background, or a visible view inside.
bool showsAnything(const ui::View& view) {
    const auto background = view.backgroundColor();
    if ((background && background->alphaComponent() > 0) || view.visibleText()) {
        return true;
    }
    return std::any_of(view.subviews().begin(), view.subviews().end(), [](const auto& child) {
        return ui::isEffectivelyVisible(*child) && showsAnything(*child);
    });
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
    // A view without identifier, name or anything drawn cannot be found by a person.
    const bool pressed = action == ScreenElement::Action::tap || action == ScreenElement::Action::hold;
    if (pressed && view->accessibilityIdentifier().empty() && !showsAnything(*view) &&
        !nameOf(*view, false)) {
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
    if (const auto table = std::dynamic_pointer_cast<ui::TableView>(view); table && !insideElement) {
        collectUnbuilt(table, scroll, found);
    }
    // A copy: finding a touch point may lay views out, and a layout pass may replace subviews.
    const auto children = view->subviews();
    for (const auto& child : children) {
        collect(child, inner, elementAround, found);
    }
}

} // namespace

ui::Rect elementRect(const ScreenElement& element, const std::shared_ptr<ui::View>& space) {
    const ui::Rect frame = element.unbuiltRows     ? element.unbuiltRows->frame
                           : element.unbuiltHeader ? element.unbuiltHeader->frame
                                                   : element.view->bounds();
    return element.view->convert(frame, space);
}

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
    if (view.showsSecret()) {
        return std::nullopt;
    }
    if (auto text = view.visibleText(); text && !text->empty()) {
        return text;
    }
    const auto isWord = [](const std::string& text) { return foundation::graphemeCount(text) > 1; };
    if (auto word = firstText(view, isWord)) {
        return word;
    }
    return firstText(view, [](const std::string&) { return true; });
}

std::optional<std::string> listedName(const ScreenElement& element) {
    if (element.unbuiltHeader) {
        return element.unbuiltHeader->title;
    }
    if (element.view->showsSecret() || element.unbuiltRows) {
        return std::nullopt;
    }
    const auto name = nameOf(*element.view, element.action == ScreenElement::Action::scroll);
    if (!name || name->kind == ElementName::Kind::secret || name->kind == ElementName::Kind::image) {
        return std::nullopt;
    }
    return name->value;
}

std::string describe(const ScreenElement& element) {
    const auto& view = *element.view;
    // A part the table has not built is named by its place in the table.
    const auto ofTable = [&] {
        std::string text = " of " + view.typeName();
        if (!view.accessibilityIdentifier().empty()) {
            text += " #" + foundation::printableText(view.accessibilityIdentifier());
        }
        return text + " (scroll to reach)";
    };
    if (const auto& rows = element.unbuiltRows) {
        // Nothing of a row is known until the table builds it but where it is.
        const bool sections = std::static_pointer_cast<ui::TableView>(element.view)->numberOfSections() > 1;
        std::string line = "TableViewCell " + rowPlace(rows->first, sections);
        if (rows->last != rows->first) {
            line += " to " + rowPlace(rows->last, sections);
        }
        return line + ofTable();
    }
    if (const auto& header = element.unbuiltHeader) {
        std::string line = header->typeName;
        if (header->title) {
            line += " " + foundation::quotedText(*header->title);
        }
        return line + " header of section " + std::to_string(header->section + 1) + ofTable();
    }
    std::string line = view.typeName();
    if (!view.accessibilityIdentifier().empty()) {
        line += " #" + foundation::printableText(view.accessibilityIdentifier());
    }
    const bool container = element.action == ScreenElement::Action::scroll;
    if (view.showsSecret()) {
        line += " \"<secret>\"";
    } else if (const auto name = nameOf(view, container)) {
        line += written(*name);
    }
    if (const auto* imageView = dynamic_cast<const ui::ImageView*>(&view);
        imageView && imageView->image() && !imageView->image()->name().empty()) {
        line += " image=" + foundation::printableText(imageView->image()->name());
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
