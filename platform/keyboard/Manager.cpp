/*
 * Keeps the input being edited above the on-screen keyboard. Keyboard notifications update the
 * shown flag and the last frame, then adjust either scrolls the nearest scrolling ancestor or
 * shifts the window subview holding the input, and restore undoes both. The moved content and the
 * scroll view are held weakly, together with the center, offset and inset they had before, so they
 * can be put back to those resting values. A tap recognizer on the edited input's window ends
 * editing when that is asked for.
 */
#include "keyboard/Manager.h"

#include "foundation/Shared.h"
#include "ui/app/Application.h"
#include "ui/app/Window.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/text/SoftwareKeyboard.h"
#include "ui/view/ScrollView.h"

#include <algorithm>
#include <vector>

namespace keyboard::inline quelvarin_platform {

namespace {

/// The view being edited: the keyboard's input while it has the focus, else the key window's
/// first responder (a notification may come from elsewhere than the on-screen keyboard).
std::shared_ptr<ui::View> editedView() {
    if (auto input = ui::SoftwareKeyboard::shared().input(); input && input->isFirstResponder()) {
        return input;
    }
    auto window = ui::Application::shared().keyWindow();
    return window ? window->firstResponder() : nullptr;
}

/// The subview of `window` that holds `view` (the view itself when it is one).
std::shared_ptr<ui::View> contentHolding(const std::shared_ptr<ui::View>& view, const ui::Window& window) {
    // The walk starts at the view itself; a view outside this window's tree yields null.
    for (auto current = view; current; current = current->superview()) {
        if (current->superview().get() == &window) {
            return current;
        }
    }
    return nullptr;
}

/// The nearest scroll view around `view` that scrolls (a text view scrolls its own text: it is
/// revealed by the one around it).
std::shared_ptr<ui::ScrollView> enclosingScrollView(const ui::View& view) {
    for (auto current = view.superview(); current; current = current->superview()) {
        if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(current);
            scroll && scroll->isScrollEnabled()) {
            return scroll;
        }
    }
    return nullptr;
}

/// The content whose inputs the manager leaves alone.
struct SelfAvoidingContent {
    std::vector<std::weak_ptr<ui::View>> views;
};

bool keepsClearItself(const ui::View& view) {
    auto& content = foundation::sharedInstance<SelfAvoidingContent>().views;
    // Expired entries are pruned on each check. The walk includes the view itself, so registered
    // content counts as holding its own inputs.
    std::erase_if(content, [](const auto& held) { return held.expired(); });
    for (const ui::View* current = &view; current; current = current->superview().get()) {
        if (std::any_of(content.begin(), content.end(),
                        [&](const auto& held) { return held.lock().get() == current; })) {
            return true;
        }
    }
    return false;
}

} // namespace

Manager& Manager::shared() {
    return foundation::sharedInstance<Manager>();
}

void Manager::disableDistanceHandling(const std::shared_ptr<ui::View>& content) {
    if (content) {
        foundation::sharedInstance<SelfAvoidingContent>().views.push_back(content);
    }
}

Manager::Manager() {
    auto& center = foundation::NotificationCenter::defaultCenter();
    showObservation_ = center.addObserver(ui::SoftwareKeyboard::willShowNotification,
                                          [this](const foundation::Notification& n) { keyboardWillShow(n); });
    hideObservation_ = center.addObserver(ui::SoftwareKeyboard::willHideNotification,
                                          [this](const foundation::Notification&) { keyboardWillHide(); });
    // Created while editing: the keyboard's show went unheard, so start from what it is now.
    if (const auto& keyboard = ui::SoftwareKeyboard::shared(); keyboard.isVisible()) {
        keyboardShown_ = true;
        keyboardFrame_ = keyboard.frame();
    }
}

Manager::~Manager() {
    removeResignGesture();
    restore();
}

void Manager::setEnable(bool enable) {
    enabled_ = enable;
    // Disabling puts content back at once instead of waiting for the keyboard to hide; enabling
    // again while the keyboard is up adjusts straight away from the last known frame.
    if (!enabled_) {
        removeResignGesture();
        restore();
    } else if (keyboardShown_) {
        adjust();
    }
}

void Manager::setShouldResignOnTouchOutside(bool resign) {
    resignOnTouchOutside_ = resign;
    // With the keyboard down there is no window, so the gesture is removed; otherwise it goes on
    // the edited input's window.
    auto view = keyboardShown_ ? editedView() : nullptr;
    updateResignGesture(view ? view->window() : nullptr);
}

std::shared_ptr<ui::View> Manager::movedView() const {
    return movedView_.lock();
}

std::shared_ptr<ui::ScrollView> Manager::scrolledView() const {
    return scrolledView_.lock();
}

void Manager::keyboardWillShow(const foundation::Notification& notification) {
    keyboardShown_ = true;
    // A notification without a readable frame keeps the last one known.
    if (auto frame = ui::SoftwareKeyboard::frameFromUserInfo(notification.userInfo)) {
        keyboardFrame_ = frame;
    }
    if (enabled_) {
        adjust();
    }
}

void Manager::keyboardWillHide() {
    keyboardShown_ = false;
    // Hiding restores even when disabled, so that anything moved while enabled still returns.
    removeResignGesture();
    restore();
}

void Manager::adjust() {
    auto view = editedView();
    auto window = view ? view->window() : nullptr;
    updateResignGesture(window);
    auto content = window ? contentHolding(view, *window) : nullptr;
    // With no holding subview, no known keyboard frame, or content that keeps clear itself,
    // whatever was adjusted before is put back instead.
    if (!content || !keyboardFrame_ || keepsClearItself(*view)) {
        restore();
        return;
    }
    if (auto scroll = enclosingScrollView(*view); scroll && showsAboveKeyboard(*view, *scroll, *window)) {
        // Going from a moved input to a scrolled one first returns the moved content, so only one
        // of the two adjustments is ever active.
        restoreMovedView();
        scrollToReveal(view, scroll, *window);
        return;
    }
    restoreScrolledView();
    // The resting center is captured only when new content is taken; the center of content already
    // moved is shifted and would be wrong.
    if (movedView() != content) {
        restoreMovedView();
        restingCenter_ = content->center();
    }
    // Measure from the resting place, so that a focus change moves from there, not further.
    content->setCenter(restingCenter_);
    const ui::Rect field = view->convert(view->bounds(), nullptr);
    const double keyboardTop = keyboardFrame_->minY() - window->frame().y();
    const double needed = field.maxY() + distance_ - keyboardTop;
    const double room = field.minY() - window->safeAreaInsets().top;
    // For example, with the keyboard top at 500, the field bottom at 520 and a distance of 10,
    // needed is 30; with the field top at 480 and a 47-point safe top, room is 433, so the content
    // moves up 30.
    const double move = std::min(needed, room);
    if (move <= 0) {
        // A field already clear gives a move of zero or less: the content stays at its resting
        // center and is no longer tracked.
        movedView_.reset();
        return;
    }
    content->setCenter({restingCenter_.x, restingCenter_.y - move});
    movedView_ = content;
}

bool Manager::showsAboveKeyboard(const ui::View& view, const ui::ScrollView& scroll,
                                 const ui::Window& window) const {
    const ui::Rect visible = scroll.convert(scroll.bounds(), nullptr);
    const double keyboardTop = keyboardFrame_->minY() - window.frame().y();
    const double room = keyboardTop - std::max(visible.minY(), window.safeAreaInsets().top);
    // For example, a scroll view showing from y 100 with the keyboard top at 500 leaves 400
    // points; a 44-point input with a distance of 10 needs 54, so scrolling is used.
    return room >= view.bounds().height() + distance_;
}

void Manager::scrollToReveal(const std::shared_ptr<ui::View>& view,
                             const std::shared_ptr<ui::ScrollView>& scroll, const ui::Window& window) {
    // Offset and inset are recorded only when this scroll view is first taken, so moving between
    // its inputs scrolls on from there and never saves an inset that has already grown.
    if (scrolledView() != scroll) {
        restoreScrolledView();
        restingOffset_ = scroll->contentOffset();
        restingInset_ = scroll->contentInset();
        scrolledView_ = scroll;
    }
    // The part of the scroll view under the keyboard, less the safe area it already keeps clear.
    const ui::Rect visible = scroll->convert(scroll->bounds(), nullptr);
    const double keyboardTop = keyboardFrame_->minY() - window.frame().y();
    const double covered = std::max(0.0, visible.maxY() - keyboardTop - scroll->safeAreaInsets().bottom);
    // An inset kept for a bar at the bottom already clears that much.
    ui::EdgeInsets inset = restingInset_;
    // For example, a visible bottom at 800, a keyboard top at 500 and a 34-point bottom safe area
    // cover 266; a resting bottom inset of 49 grows to 266, while one of 300 stays.
    inset.bottom = std::max(inset.bottom, covered);
    scroll->setContentInset(inset);
    ui::Rect field = view->convert(view->bounds(), scroll);
    // Growing the rect by the distance makes the scroll keep that gap below the input's bottom.
    field.size.height += distance_;
    scroll->scrollRectToVisible(field, true);
}

void Manager::restore() {
    restoreMovedView();
    restoreScrolledView();
}

void Manager::restoreMovedView() {
    if (auto content = movedView()) {
        content->setCenter(restingCenter_);
    }
    movedView_.reset();
}

void Manager::restoreScrolledView() {
    auto scroll = scrolledView();
    scrolledView_.reset();
    if (!scroll) {
        return;
    }
    scroll->setContentInset(restingInset_);
    const ui::Point minimum = scroll->minimumContentOffset();
    const ui::Point maximum = scroll->maximumContentOffset();
    // The offset is clamped to the range the restored inset allows, since the content may have
    // changed size while it was scrolled.
    scroll->setContentOffset({std::clamp(restingOffset_.x, minimum.x, maximum.x),
                              std::clamp(restingOffset_.y, minimum.y, maximum.y)},
                             true);
}

void Manager::updateResignGesture(const std::shared_ptr<ui::Window>& window) {
    const bool wanted = window && enabled_ && resignOnTouchOutside_;
    if (wanted && resignGesture_ && resignGesture_->view() == window) {
        return;
    }
    removeResignGesture();
    if (!wanted) {
        return;
    }
    resignGesture_ =
        ui::make<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& r) { tappedOutside(r); });
    // The tapped view still gets its touch.
    resignGesture_->setCancelsTouchesInView(false);
    window->addGestureRecognizer(resignGesture_);
}

void Manager::removeResignGesture() {
    if (!resignGesture_) {
        return;
    }
    if (auto view = resignGesture_->view()) {
        view->removeGestureRecognizer(resignGesture_);
    }
    resignGesture_.reset();
}

void Manager::tappedOutside(ui::GestureRecognizer& recognizer) {
    auto window = std::dynamic_pointer_cast<ui::Window>(recognizer.view());
    auto responder = window ? window->firstResponder() : nullptr;
    // Taps inside the responder's own bounds, measured in its coordinates, keep editing; with no
    // window or no first responder there is nothing to end.
    if (!responder || responder->bounds().contains(recognizer.location(responder))) {
        return;
    }
    responder->resignFirstResponder();
}

} // namespace keyboard::inline quelvarin_platform
