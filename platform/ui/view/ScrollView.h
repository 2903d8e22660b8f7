#pragma once

#include "ui/view/View.h"

#include <memory>

namespace ui {

class ScrollView;

/// What a scroll view tells about scrolling; every method is optional.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewWillBeginDragging(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) {
        (void)scrollView;
        (void)willDecelerate;
    }
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) { (void)scrollView; }
};

/// A view whose bounds origin is its content offset: content larger than the view scrolls.
/// Animated offset changes apply at once and are recorded; the end of the scrolling animation is
/// reported after `scrollAnimationDuration` on the clock.
class ScrollView : public View {
    FOUNDATION_OBJECT(ScrollView)
public:
    static constexpr double scrollAnimationDuration = 0.3;

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    /// Moves the content without animation; tells the delegate.
    void setContentOffset(Point offset);
    void setContentOffset(Point offset, bool animated);
    /// True when the last offset change asked for animation.
    bool lastScrollWasAnimated() const { return lastScrollAnimated_; }
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& insets) { contentInset_ = insets; }
    /// The inset including the safe area.
    EdgeInsets adjustedContentInset() const;
    /// Scrolls the least needed to show `rect` (content coordinates).
    void scrollRectToVisible(const Rect& rect, bool animated);
    /// The largest offset the content allows on each axis (never below the negative inset).
    Point maximumContentOffset() const;

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<ScrollViewDelegate>& delegate) { delegate_ = delegate; }

protected:
    ScrollView();
    explicit ScrollView(const Rect& frame);
    /// Called after every offset change, before the delegate hears of it (tables load rows here).
    virtual void didScroll() {}

private:
    Size contentSize_;
    EdgeInsets contentInset_;
    bool lastScrollAnimated_ = false;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool showsVertical_ = true;
    bool showsHorizontal_ = true;
    bool alwaysBounceVertical_ = false;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    dispatch::TaskId scrollEndTask_ = 0;
};

} // namespace ui
