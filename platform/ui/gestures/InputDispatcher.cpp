/*
 * Simulates tap, long-press, swipe and pan gestures on a window without a clock, running each
 * recogniser's states within one call. Each gesture hit-tests the window and builds a Touch from
 * the hit view's superview chain and the first TouchResponder that accepts touchBegan. It then
 * collects the enabled recognisers of the matching kind along that chain, deepest first. The
 * chosen recogniser is driven through its states and reset to possible by finish. The tracker is
 * told the touch was cancelled when the recogniser cancels touches in view, and that it ended
 * otherwise. Pans with no recogniser drag the nearest enabled scroll view instead.
 */
#include "ui/gestures/InputDispatcher.h"

#include "ui/app/Window.h"
#include "ui/gestures/LongPressGestureRecognizer.h"
#include "ui/gestures/PanGestureRecognizer.h"
#include "ui/gestures/SwipeGestureRecognizer.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/gestures/TouchResponder.h"
#include "ui/view/ScrollView.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

namespace {

using State = GestureRecognizer::State;

/// The views from the hit view up to the window, and the one tracking the touch.
struct Touch {
    // The hit view first, then each superview up to the top; the shared pointers keep the views
    // alive for the whole gesture.
    std::vector<std::shared_ptr<View>> chain;
    std::shared_ptr<View> trackerView;
    // Points into trackerView, which keeps it alive. It is null when no view on the chain accepted
    // the touch, and end and cancel then do nothing.
    TouchResponder* tracker = nullptr;

    void end(Point point) const {
        if (tracker) {
            tracker->touchEnded(point);
        }
    }
    void cancel() const {
        if (tracker) {
            tracker->touchCancelled();
        }
    }
};

std::vector<std::shared_ptr<View>> chainFrom(std::shared_ptr<View> view) {
    std::vector<std::shared_ptr<View>> chain;
    for (; view; view = view->superview()) {
        chain.push_back(view);
    }
    return chain;
}

/// Finds the tracking view: the first on the way up that takes the touch (it hears of it beginning).
Touch beginTouch(const std::shared_ptr<View>& hit, Point point) {
    Touch touch{chainFrom(hit), nullptr, nullptr};
    for (const auto& view : touch.chain) {
        // The first responder returning true stops the walk, so outer responders never hear of the
        // touch; deeper ones heard touchBegan and returned false.
        auto* responder = dynamic_cast<TouchResponder*>(view.get());
        if (responder && responder->touchBegan(point)) {
            touch.trackerView = view;
            touch.tracker = responder;
            break;
        }
    }
    return touch;
}

/// The enabled recognisers of kind `R` on the chain (deepest view first), stopping above a
/// control for taps.
template <class R>
std::vector<std::shared_ptr<R>> candidates(const Touch& touch, bool stopAtControl) {
    std::vector<std::shared_ptr<R>> found;
    for (const auto& view : touch.chain) {
        for (const auto& recognizer : view->gestureRecognizers()) {
            if (auto typed = std::dynamic_pointer_cast<R>(recognizer); typed && typed->isEnabled()) {
                found.push_back(typed);
            }
        }
        // Checked after the tracker view's own recognisers are added, so a control's recognisers
        // still compete while its ancestors' are skipped. tracker is non-null here because
        // trackerView matched a real view.
        if (stopAtControl && view == touch.trackerView && !touch.tracker->letsOuterTapRecognizersBegin()) {
            break;
        }
    }
    return found;
}

void finish(GestureRecognizer& recognizer) {
    // Returns the recogniser to possible so the next simulated gesture starts it afresh.
    recognizer.setState(State::possible);
}

Point offsetBy(Point point, SwipeDirection direction, double distance) {
    switch (direction) {
    case SwipeDirection::left:
        return {point.x - distance, point.y};
    case SwipeDirection::up:
        return {point.x, point.y - distance};
    case SwipeDirection::down:
        return {point.x, point.y + distance};
    case SwipeDirection::right:
        // Right falls through to the shared return below, which also covers any value outside the
        // four cases.
        break;
    }
    return {point.x + distance, point.y};
}

std::shared_ptr<ScrollView> nearestScrollView(const Touch& touch) {
    for (const auto& view : touch.chain) {
        if (auto scroll = std::dynamic_pointer_cast<ScrollView>(view); scroll && scroll->isScrollEnabled()) {
            return scroll;
        }
    }
    return nullptr;
}

// Each translation is passed as given, relative to the drag's start; endDragging receives the
// release velocity.
void dragScrollView(ScrollView& scroll, const std::vector<Point>& translations, Point velocity) {
    scroll.beginDragging();
    for (const auto& translation : translations) {
        scroll.dragTo(translation);
    }
    scroll.endDragging(velocity);
}

} // namespace

std::shared_ptr<View> InputDispatcher::tap(Window& window, Point point, int taps) {
    auto hit = window.hitTest(point);
    if (!hit) {
        return nullptr;
    }
    const Touch touch = beginTouch(hit, point);
    // True here: a tap on a control stops the search at the control, so tap recognisers around it
    // cannot claim the tap.
    const auto recognizers = candidates<TapGestureRecognizer>(touch, true);
    // Only the tap count decides, and the first match in deepest-first order wins; a recogniser
    // needing two taps is passed over when taps is 1.
    const auto winner = std::find_if(recognizers.begin(), recognizers.end(),
                                     [taps](const auto& r) { return r->numberOfTapsRequired() == taps; });
    if (winner == recognizers.end()) {
        touch.end(point);
        return hit;
    }
    const auto recognizer = *winner;
    recognizer->setLocationInWindow(point);
    // Taps complete at once: straight to ended, then back to possible.
    recognizer->setState(State::ended);
    finish(*recognizer);
    if (recognizer->cancelsTouchesInView()) {
        touch.cancel();
    } else {
        touch.end(point);
    }
    return hit;
}

std::shared_ptr<View> InputDispatcher::longPress(Window& window, Point point,
                                                 const std::vector<State>& states) {
    auto hit = window.hitTest(point);
    if (!hit) {
        return nullptr;
    }
    // Recognisers are looked up with a Touch that has no tracker first, because whether touchBegan
    // may be sent depends on the recogniser's delaysTouchesBegan.
    const auto recognizers =
        candidates<LongPressGestureRecognizer>(Touch{chainFrom(hit), nullptr, nullptr}, false);
    const auto recognizer = recognizers.empty() ? nullptr : recognizers.front();
    const bool heldBack = recognizer && recognizer->delaysTouchesBegan();
    // When touches are held back, no responder hears touchBegan yet, so the cancel below reaches
    // nobody.
    const Touch touch = heldBack ? Touch{chainFrom(hit), nullptr, nullptr} : beginTouch(hit, point);
    if (!recognizer) {
        touch.end(point);
        return hit;
    }
    bool cancelled = false;
    for (const auto state : states) {
        recognizer->setLocationInWindow(point);
        recognizer->setState(state);
        // Cancels once, on the first began, even when states lists began more than once.
        if (state == State::began && recognizer->cancelsTouchesInView() && !cancelled) {
            touch.cancel();
            cancelled = true;
        }
    }
    finish(*recognizer);
    if (!cancelled) {
        // A held-back touch is begun only now, once the recogniser is done without cancelling, and
        // ends straight away.
        const Touch late = heldBack ? beginTouch(hit, point) : touch;
        late.end(point);
    }
    return hit;
}

std::shared_ptr<View> InputDispatcher::swipe(Window& window, Point start, SwipeDirection direction) {
    auto hit = window.hitTest(start);
    if (!hit) {
        return nullptr;
    }
    const Touch touch = beginTouch(hit, start);
    const auto recognizers = candidates<SwipeGestureRecognizer>(touch, false);
    const auto winner = std::find_if(recognizers.begin(), recognizers.end(), [direction](const auto& r) {
        // contains tests the flag bit, so a recogniser set to left | right wins a swipe either
        // way.
        return contains(r->direction(), direction);
    });
    if (winner == recognizers.end()) {
        // The finger lifts swipeDistance points from the start; a left swipe from (200, 50) ends
        // at (80, 50).
        touch.end(offsetBy(start, direction, swipeDistance));
        return hit;
    }
    const auto recognizer = *winner;
    recognizer->setLastDirection(direction);
    recognizer->setLocationInWindow(start);
    recognizer->setState(State::ended);
    finish(*recognizer);
    if (recognizer->cancelsTouchesInView()) {
        touch.cancel();
    } else {
        touch.end(offsetBy(start, direction, swipeDistance));
    }
    return hit;
}

std::shared_ptr<View> InputDispatcher::pan(Window& window, Point start,
                                           const std::vector<Point>& translations, Point velocity) {
    auto hit = window.hitTest(start);
    // An empty translation list is not a drag, so the hit view is returned without any touch being
    // begun.
    if (!hit || translations.empty()) {
        return hit;
    }
    const Touch touch = beginTouch(hit, start);
    const auto recognizers = candidates<PanGestureRecognizer>(touch, false);
    if (recognizers.empty()) {
        if (auto scroll = nearestScrollView(touch)) {
            // The responder's touch is cancelled before the scroll view takes the drag.
            touch.cancel();
            dragScrollView(*scroll, translations, velocity);
        } else {
            touch.end(start + translations.back());
        }
        return hit;
    }
    const auto recognizer = recognizers.front();
    // Clears the movement and rebases the translation before the first state, so a translation
    // left from an earlier pan does not carry over.
    recognizer->setMovement({}, {});
    recognizer->setTranslation({}, nullptr);
    for (std::size_t i = 0; i < translations.size(); ++i) {
        recognizer->setMovement(translations[i], velocity);
        recognizer->setLocationInWindow(start + translations[i]);
        // The first translation fires began and each later one fires changed; three translations
        // run began, changed, changed, then ended below.
        recognizer->setState(i == 0 ? State::began : State::changed);
        // The touch is cancelled as soon as the recogniser begins, and the check after the loop
        // then skips ending it.
        if (i == 0 && recognizer->cancelsTouchesInView()) {
            touch.cancel();
        }
    }
    recognizer->setState(State::ended);
    finish(*recognizer);
    if (!recognizer->cancelsTouchesInView()) {
        touch.end(start + translations.back());
    }
    return hit;
}

} // namespace ui::inline quelvarin_platform
