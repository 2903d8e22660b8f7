#include "ui/view/ScrollView.h"

#include <algorithm>

namespace ui {

ScrollView::ScrollView() {
    setClipsToBounds(true);
}

ScrollView::ScrollView(const Rect& frame)
    : View(frame) {
    setClipsToBounds(true);
}

void ScrollView::setContentSize(Size size) {
    contentSize_ = size;
    setNeedsLayout();
}

void ScrollView::setContentOffset(Point offset) {
    setContentOffset(offset, false);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    lastScrollAnimated_ = animated;
    Rect moved = bounds();
    const bool changed = !(moved.origin == offset);
    moved.origin = offset;
    setBounds(moved);
    if (changed) {
        didScroll();
        if (auto listener = delegate()) {
            listener->scrollViewDidScroll(*this);
        }
    }
    if (animated) {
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

EdgeInsets ScrollView::adjustedContentInset() const {
    const EdgeInsets safe = safeAreaInsets();
    return {contentInset_.top + safe.top, contentInset_.left + safe.left, contentInset_.bottom + safe.bottom,
            contentInset_.right + safe.right};
}

Point ScrollView::maximumContentOffset() const {
    const EdgeInsets inset = adjustedContentInset();
    return {std::max(-inset.left, contentSize_.width + inset.right - bounds().width()),
            std::max(-inset.top, contentSize_.height + inset.bottom - bounds().height())};
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    const Rect visible = bounds();
    Point offset = visible.origin;
    if (rect.minX() < visible.minX()) {
        offset.x = rect.minX();
    } else if (rect.maxX() > visible.maxX()) {
        offset.x = rect.maxX() - visible.width();
    }
    if (rect.minY() < visible.minY()) {
        offset.y = rect.minY();
    } else if (rect.maxY() > visible.maxY()) {
        offset.y = rect.maxY() - visible.height();
    }
    const EdgeInsets inset = adjustedContentInset();
    const Point maximum = maximumContentOffset();
    offset.x = std::clamp(offset.x, -inset.left, maximum.x);
    offset.y = std::clamp(offset.y, -inset.top, maximum.y);
    if (!(offset == visible.origin)) {
        setContentOffset(offset, animated);
    }
}

} // namespace ui
