/*
 * Keeps a scroll view's content offset in its bounds origin and moves it in three ways: set from
 * code, where an animated change is applied at once and only its end is reported after
 * scrollAnimationDuration; followed under a finger through beginDragging, dragTo and endDragging;
 * and glided on by a chain of one-shot main-queue tasks, each running stepMotion and scheduling
 * the next. Every move goes through moveTo, which tells didScroll and the delegate only when the
 * origin really changed. A nonzero motionTask_ marks a glide in progress, and stopMotion and the
 * destructor cancel it.
 */
#include "ui/view/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace ui::inline quelvarin_platform {

// Content scrolled outside the bounds is clipped from the start.
ScrollView::ScrollView() {
    setClipsToBounds(true);
}

ScrollView::ScrollView(const Rect& frame)
    : View(frame) {
    setClipsToBounds(true);
}

// Pending frame and end-of-animation tasks are cancelled; they capture only a weak reference, so
// one that still fires would find no view.
ScrollView::~ScrollView() {
    dispatch::main().cancel(motionTask_);
    dispatch::main().cancel(scrollEndTask_);
}

void ScrollView::setContentSize(Size size) {
    contentSize_ = size;
    setNeedsLayout();
}

void ScrollView::setContentOffset(Point offset) {
    setContentOffset(offset, false);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    // Any glide stops first, so the delegate hears didEndDecelerating before the didScroll of the
    // new offset.
    stopMotion();
    lastScrollAnimated_ = animated;
    moveTo(offset);
    if (animated) {
        // A pending end notice from an earlier animated change is dropped, so two quick animated
        // changes report the animation's end only once.
        dispatch::main().cancel(scrollEndTask_);
        scrollEndTask_ = dispatch::main().asyncAfter(scrollAnimationDuration, [weak = weakAs<ScrollView>()] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            if (auto listener = self->delegate()) {
                listener->scrollViewDidEndScrollingAnimation(*self);
            }
        });
    }
}

void ScrollView::shiftContentOffset(Point offset) {
    // Unlike setContentOffset, no stopMotion here: a drag in progress sees the shift through
    // draggedTo_ on its next dragTo and carries it along.
    moveTo(offset);
}

void ScrollView::moveTo(Point offset) {
    Rect moved = bounds();
    // Compared before the origin is replaced; setting the same offset again notifies nobody.
    const bool changed = !(moved.origin == offset);
    moved.origin = offset;
    setBounds(moved);
    if (changed) {
        didScroll();
        if (auto listener = delegate()) {
            listener->scrollViewDidScroll(*this);
        }
    }
}

EdgeInsets ScrollView::adjustedContentInset() const {
    const EdgeInsets safe = safeAreaInsets();
    return {contentInset_.top + safe.top, contentInset_.left + safe.left, contentInset_.bottom + safe.bottom,
            contentInset_.right + safe.right};
}

Point ScrollView::maximumContentOffset() const {
    const EdgeInsets inset = adjustedContentInset();
    // For a content height of 1000, a bounds height of 400 and insets top 20, bottom 30, the
    // largest y is max(-20, 1000 + 30 - 400) = 630; content only 100 high gives max(-20, -270) =
    // -20, the same as the minimum, so the axis does not scroll.
    return {std::max(-inset.left, contentSize_.width + inset.right - bounds().width()),
            std::max(-inset.top, contentSize_.height + inset.bottom - bounds().height())};
}

Point ScrollView::minimumContentOffset() const {
    const EdgeInsets inset = adjustedContentInset();
    return {-inset.left, -inset.top};
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    const EdgeInsets inset = adjustedContentInset();
    const Rect visible = bounds();
    // The visible band is the bounds less the adjusted inset: with origin y 0, height 400, top 20
    // and bottom 30 it is 20 to 370.
    const double top = visible.minY() + inset.top;
    const double bottom = visible.maxY() - inset.bottom;
    const double left = visible.minX() + inset.left;
    const double right = visible.maxX() - inset.right;
    Point offset = visible.origin;
    if (rect.minX() < left) {
        offset.x = rect.minX() - inset.left;
    } else if (rect.maxX() > right) {
        offset.x = rect.maxX() - visible.width() + inset.right;
    }
    if (rect.minY() < top) {
        offset.y = rect.minY() - inset.top;
    } else if (rect.maxY() > bottom) {
        // A rect from 500 to 550 lies below 370, so y becomes 550 - 400 + 30 = 180, putting its
        // bottom edge on the band's bottom.
        offset.y = rect.maxY() - visible.height() + inset.bottom;
    }
    const Point minimum = minimumContentOffset();
    const Point maximum = maximumContentOffset();
    // Clamping keeps the result inside the scrollable range, so a rect beyond the content scrolls
    // only as far as the content allows.
    offset.x = std::clamp(offset.x, minimum.x, maximum.x);
    offset.y = std::clamp(offset.y, minimum.y, maximum.y);
    if (!(offset == visible.origin)) {
        setContentOffset(offset, animated);
    }
}

// A finger on the content ---------------------------------------------------------------------------

bool ScrollView::scrollsHorizontally() const {
    return maximumContentOffset().x > minimumContentOffset().x;
}

bool ScrollView::scrollsVertically() const {
    // alwaysBounceVertical lets a short list still be pulled vertically and rubber-band; there is
    // no horizontal counterpart.
    return maximumContentOffset().y > minimumContentOffset().y || alwaysBounceVertical_;
}

void ScrollView::beginDragging() {
    // Holds the view alive while delegate callbacks run, since a delegate may drop the last owner.
    const auto keep = shared_from_this();
    stopMotion();
    dragging_ = true;
    lastTranslation_ = {};
    dragOffset_ = contentOffset();
    draggedTo_ = contentOffset();
    if (auto listener = delegate()) {
        listener->scrollViewWillBeginDragging(*this);
    }
}

void ScrollView::dragTo(Point translation) {
    if (!dragging_) {
        return;
    }
    const auto keep = shared_from_this();
    // Content that moved under the finger (rows above measured afresh) carries the drag along.
    dragOffset_ = dragOffset_ + (contentOffset() - draggedTo_);
    // A finger moving down by 30 from an offset of 100 sets the drag offset to 70: content follows
    // the finger.
    dragOffset_ = dragOffset_ - (translation - lastTranslation_);
    lastTranslation_ = translation;
    const Point minimum = minimumContentOffset();
    const Point maximum = maximumContentOffset();
    // An axis that cannot scroll stays pinned at its minimum; otherwise the offset is
    // rubber-banded past an edge when bouncing, or clamped.
    const auto follow = [this](bool scrolls, double offset, double low, double high, double length) {
        if (!scrolls) {
            return low;
        }
        return bounces_ ? ScrollViewMotion::rubberBand(offset, low, high, length)
                        : std::clamp(offset, low, std::max(low, high));
    };
    draggedTo_ = {follow(scrollsHorizontally(), dragOffset_.x, minimum.x, maximum.x, bounds().width()),
                  follow(scrollsVertically(), dragOffset_.y, minimum.y, maximum.y, bounds().height())};
    moveTo(draggedTo_);
}

void ScrollView::endDragging(Point velocity) {
    if (!dragging_) {
        return;
    }
    const auto keep = shared_from_this();
    dragging_ = false;
    // Negated because finger velocity runs opposite to offset change; an axis that cannot scroll
    // gets no speed.
    velocity_ = {scrollsHorizontally() ? -velocity.x : 0, scrollsVertically() ? -velocity.y : 0};
    const Point offset = contentOffset();
    const Point minimum = minimumContentOffset();
    const Point maximum = maximumContentOffset();
    const bool outside =
        offset.x < minimum.x || offset.x > maximum.x || offset.y < minimum.y || offset.y > maximum.y;
    // Speeds (6, 8) give a magnitude of 10, which reaches restingSpeed and glides; released
    // outside the content, the view glides back regardless of speed.
    const bool fast = std::hypot(velocity_.x, velocity_.y) >= ScrollViewMotion::restingSpeed;
    const bool glides = outside || fast;
    if (auto listener = delegate()) {
        listener->scrollViewDidEndDragging(*this, glides);
    }
    // A delegate may begin a new drag inside scrollViewDidEndDragging; then no glide is started.
    if (glides && !dragging_) {
        lastFrameTime_ = dispatch::main().now();
        scheduleFrame();
    }
}

void ScrollView::scheduleFrame() {
    // One frame at a time; each stepMotion schedules the next only while an axis still moves.
    motionTask_ = dispatch::main().asyncAfter(frameInterval, [weak = weakAs<ScrollView>()] {
        if (auto self = weak.lock()) {
            self->stepMotion();
        }
    });
}

void ScrollView::stepMotion() {
    // Cleared first so that, unless this step reschedules, isDecelerating is false and a
    // stopMotion called from a callback reports nothing a second time.
    motionTask_ = 0;
    const double now = dispatch::main().now();
    // The real time since the last frame is used, so a late frame moves further; a clock that went
    // back counts as no time.
    const double elapsed = std::max(0.0, now - lastFrameTime_);
    lastFrameTime_ = now;
    const Point minimum = minimumContentOffset();
    const Point maximum = maximumContentOffset();
    ScrollViewMotion::Axis x{contentOffset().x, velocity_.x};
    ScrollViewMotion::Axis y{contentOffset().y, velocity_.y};
    const bool movingX =
        ScrollViewMotion::advance(x, minimum.x, maximum.x, elapsed, decelerationRate_, bounces_);
    const bool movingY =
        ScrollViewMotion::advance(y, minimum.y, maximum.y, elapsed, decelerationRate_, bounces_);
    velocity_ = {x.velocity, y.velocity};
    const auto keep = shared_from_this();
    // Scheduled before the move so that didScroll sees the glide going on.
    if (movingX || movingY) {
        scheduleFrame();
    }
    moveTo({x.offset, y.offset});
    // The end is reported only when neither axis moves, no new frame was scheduled during the
    // move's callbacks and no drag has begun.
    if (!(movingX || movingY) && motionTask_ == 0 && !dragging_) {
        if (auto listener = delegate()) {
            listener->scrollViewDidEndDecelerating(*this);
        }
    }
}

void ScrollView::stopMotion() {
    // Without a running glide there is nothing to stop and no didEndDecelerating to send.
    if (motionTask_ == 0) {
        return;
    }
    dispatch::main().cancel(motionTask_);
    motionTask_ = 0;
    velocity_ = {};
    if (auto listener = delegate()) {
        listener->scrollViewDidEndDecelerating(*this);
    }
}

} // namespace ui::inline quelvarin_platform
