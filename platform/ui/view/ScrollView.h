#pragma once

#include "ui/view/ScrollViewMotion.h"
#include "ui/view/View.h"

#include <memory>

namespace ui::inline quelvarin_platform {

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
    /// The content came to rest after gliding on from a drag.
    virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) { (void)scrollView; }
};

/// A view whose bounds origin is its content offset: content larger than the view scrolls.
/// Animated offset changes apply at once and are recorded; the end of the scrolling animation is
/// reported after `scrollAnimationDuration` on the clock.
///
/// A finger drags the content (`beginDragging`, `dragTo`, `endDragging`: the input dispatcher's
/// pans call them); past an edge it follows like a rubber band when `bounces`. Let go with speed,
/// the content glides on at `decelerationRate` per millisecond, springs back at an edge, and comes
/// to rest inside the content, stepped by the run loop's clock (a frame every 1/60 s). A new drag
/// or an offset set from code stops the glide. The delegate hears willBeginDragging,
/// didScroll for every change, didEndDragging (whether it will glide) and didEndDecelerating.
class ScrollView : public View {
    FOUNDATION_OBJECT(ScrollView)
public:
    static constexpr double scrollAnimationDuration = 0.3;
    ~ScrollView() override;

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    /// Moves the content without animation; tells the delegate. Stops a glide.
    void setContentOffset(Point offset);
    void setContentOffset(Point offset, bool animated);
    /// True when the last offset change asked for animation.
    bool lastScrollWasAnimated() const { return lastScrollAnimated_; }
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& insets) { contentInset_ = insets; }
    /// The inset including the safe area.
    EdgeInsets adjustedContentInset() const;
    /// Scrolls the least needed to show `rect` (content coordinates) inside the bounds less the
    /// adjusted content inset (clamped to the content).
    void scrollRectToVisible(const Rect& rect, bool animated);
    /// The largest offset the content allows on each axis (never below the negative inset).
    Point maximumContentOffset() const;
    /// The smallest: the negative adjusted inset.
    Point minimumContentOffset() const;

    // A finger on the content.
    /// A finger starts dragging: a glide stops; the delegate hears willBeginDragging.
    void beginDragging();
    /// The finger has moved by `translation` since it began (points; down and right are
    /// positive, taking the content back towards its start).
    void dragTo(Point translation);
    /// The finger lets go moving at `velocity` (points per second, as `translation`).
    void endDragging(Point velocity);
    bool isDragging() const { return dragging_; }
    /// True while the content glides or springs back after a drag.
    bool isDecelerating() const { return motionTask_ != 0; }
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate) { decelerationRate_ = rate; }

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
    /// Moves the content for a change of the content itself (rows above measured afresh), without
    /// stopping a drag or a glide.
    void shiftContentOffset(Point offset);

private:
    void moveTo(Point offset);
    /// Whether the content can move along the axis (it is longer than the viewport, or set to
    /// bounce anyway).
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    void scheduleFrame();
    void stepMotion();
    void stopMotion();

    bool dragging_ = false;
    Point lastTranslation_;
    /// Where the finger has taken the content, before the rubber band.
    Point dragOffset_;
    /// The offset the drag last set: a difference means the content was shifted under the finger.
    Point draggedTo_;
    Point velocity_;
    double decelerationRate_ = ScrollViewMotion::normalDecelerationRate;
    double lastFrameTime_ = 0;
    dispatch::TaskId motionTask_ = 0;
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
    static constexpr double frameInterval = 1.0 / 60;
};

} // namespace ui::inline quelvarin_platform
