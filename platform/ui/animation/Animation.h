#pragma once

#include "dispatch/RunLoop.h"
#include "foundation/Object.h"
#include "ui/animation/AnimationOptions.h"
#include "ui/geometry/AffineTransform.h"
#include "ui/geometry/Rect.h"
#include "ui/graphics/Color.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ui::inline quelvarin_platform {

class View;

/// One animation or transition: the model values were applied at once; this record keeps what
/// was asked (duration, delay, options, spring values), which view properties changed from what
/// to what, and runs the completion once: with true when the clock passes delay + duration, with
/// false when it is cancelled first (a view it animates is removed from its superview or
/// destroyed, or its layer's animations are removed).
class Animation : public foundation::Object {
    FOUNDATION_OBJECT(Animation)
public:
    enum class Kind { basic, spring, transition };
    using Value = std::variant<double, Rect, Point, AffineTransform, std::optional<Color>>;
    /// One property of one view set inside the animation block.
    struct Change {
        std::weak_ptr<View> view;
        /// Identity of the view, for matching while it is being destroyed (never dereferenced).
        const View* identity = nullptr;
        std::string property; ///< "alpha", "frame", "bounds", "center", "transform", "backgroundColor"
        Value from;
        Value to;
    };

    Kind kind() const { return kind_; }
    double duration() const { return duration_; }
    double delay() const { return delay_; }
    AnimationOptions options() const { return options_; }
    double springDamping() const { return damping_; }
    double springVelocity() const { return velocity_; }
    /// The view a transition was made on (null for other kinds).
    std::shared_ptr<View> transitionView() const { return transitionView_.lock(); }
    const std::vector<Change>& changes() const { return changes_; }
    /// The first change of `property` on `view`, if any.
    const Change* change(const View& view, const std::string& property) const;
    /// Clock time at which it completes (start + delay + duration).
    double endTime() const { return endTime_; }
    bool isRunning() const { return running_; }
    /// Whether it finished (true) or was cancelled (false); empty while running.
    std::optional<bool> finished() const { return finished_; }
    /// True when it animates `view` or one of its descendants.
    bool involves(const View& view) const;

    /// Stops it; the completion runs on the next turn with false. No-op once ended.
    void cancel();

private:
    friend class Animator;
    Animation() = default;
    void finish(bool finished, bool deferCompletion);

    Kind kind_ = Kind::basic;
    double duration_ = 0;
    double delay_ = 0;
    AnimationOptions options_ = AnimationOptions::none;
    double damping_ = 0;
    double velocity_ = 0;
    std::weak_ptr<View> transitionView_;
    std::vector<Change> changes_;
    double endTime_ = 0;
    bool running_ = false;
    std::optional<bool> finished_;
    std::function<void(bool)> completion_;
    dispatch::TaskId task_ = 0;
};

/// Runs animation blocks. Keeps the animations still running and the latest ones started, so that
/// a transition and tests can read what was animated; older finished ones are let go.
class Animator {
public:
    static Animator& shared();

    struct Parameters {
        Animation::Kind kind = Animation::Kind::basic;
        double duration = 0;
        double delay = 0;
        AnimationOptions options = AnimationOptions::none;
        double damping = 0;
        double velocity = 0;
        std::weak_ptr<View> transitionView;
    };
    /// Runs `animations` now, recording changes, and schedules the completion.
    std::shared_ptr<Animation> run(const Parameters& parameters, const std::function<void()>& animations,
                                   std::function<void(bool)> completion);

    /// How many animations this animator has started: a mark for `startedSince`.
    std::uint64_t startedCount() const { return started_; }
    /// The animations started after `mark`, oldest first (at most the latest `recentLimit`).
    std::vector<std::shared_ptr<Animation>> startedSince(std::uint64_t mark) const;
    /// The animations still running, oldest first.
    std::vector<std::shared_ptr<Animation>> running() const;
    /// The last animation, of the latest `recentLimit` started, that changed `property` of `view`.
    std::shared_ptr<Animation> lastAnimation(const View& view, const std::string& property = "") const;
    /// Cancels every running animation that animates `view` or its descendants.
    void cancelAnimations(const View& view);
    /// Cancels the running animations of a view that is being destroyed.
    void cancelAnimationsOf(const View* view);
    /// Called by views' animatable setters: records the change in the block now running, if any.
    void recordChange(View& view, const std::string& property, Animation::Value from, Animation::Value to);
    /// True while an animation block runs.
    bool isRecording() const { return !stack_.empty(); }
    /// Runs `body` with recording off (the platform's performWithoutAnimation).
    void performWithoutAnimation(const std::function<void()>& body);

    static constexpr std::size_t recentLimit = 256;

private:
    std::deque<std::shared_ptr<Animation>> recent_;
    std::vector<std::shared_ptr<Animation>> running_;
    std::uint64_t started_ = 0;
    std::vector<std::shared_ptr<Animation>> stack_;
};

} // namespace ui::inline quelvarin_platform
