#pragma once

#include "ui/geometry/Rect.h"
#include "ui/layout/AttributeRelation.h"
#include "ui/layout/ConstraintSolver.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace ui::inline quelvarin_platform {

class LayoutConstraint;
class View;

/// Solves the constraints of one part of a view tree together and places its views.
///
/// Which views it places. A view that translates its autoresizing mask or that has no superview
/// keeps the frame it is given: it is the root of a layout. Its layout pass solves, in one ConstraintSolver
/// kept between passes, every descendant reached through views that do not translate their mask, with the
/// root fixed at its bounds; views outside (elsewhere in the window) take part as fixed rectangles. Each
/// placed view has four variables (left, top, width, height, in the root's bounds coordinates);
/// right, centres, and leading/trailing (left/right, mirrored as −right/−left in right-to-left
/// views, so inequalities turn round by themselves) are expressions of them.
///
/// What it solves, in this order (the order matters only for conflicts):
/// - per view: its active constraints, and those of the root and its ancestors naming it second;
///   a stack view's arrangement relations (StackView) after its own constraints;
/// - intrinsic content size: width ≤ intrinsic at the content hugging priority, width ≥
///   intrinsic at the compression resistance priority (the same for heights; defaults 250/750),
///   both raised along a stack's axis by the stack's offset for the view's position; an arranged
///   view without an intrinsic length is pulled to nothing at the stack's collapse priority;
/// - stays: each view wants its current size and its current place in its superview at
///   `ConstraintSolver::stay`, so an ambiguous layout keeps what it had (deterministic) and
///   anything else decides before it.
/// Height for width: a view whose height depends on its width (`intrinsicHeightForWidth`: multi-
/// line labels, text views that do not scroll) first takes its height at the width it had; after
/// the solve the height is measured again at the solved width and the solve repeats (at most
/// three rounds) until the heights agree.
///
/// Incremental: each pass rebuilds the expressions (cheap) and hands the solver only what
/// changed: a new or removed constraint is added or removed; a changed constant (a constraint's,
/// an intrinsic size, a stay, a rectangle outside) re-solves from the last solution.
///
/// Unsatisfiable required constraints: constraints go into the solver in a fixed order (required
/// inequalities first, then everything else; within each, views in tree order and each view's
/// constraints in the order they were activated), and the solver refuses a required constraint
/// that contradicts those already in. The refused one (the newest in that order, or the one whose
/// constant change caused the conflict) is added again at 999 and reported once on the console,
/// naming the views by type and accessibility identifier and the attributes. So a bound (≥, ≤)
/// beats an exact value that disagrees, and of two exact values the earlier wins. A frame the
/// layout must keep (the root's bounds, a translated mask) never gives way: when one is refused,
/// the solver starts over with it first.
class LayoutEngine {
public:
    enum class Mode {
        /// The root is fixed at its bounds; `layout` sets the frames of the other views.
        layout,
        /// The root's size is free and every descendant takes part (translating views through
        /// their autoresizing mask); `fittingSize` reads the root's solved size.
        fitting,
    };

    LayoutEngine(View& root, Mode mode);
    ~LayoutEngine();
    LayoutEngine(const LayoutEngine&) = delete;
    LayoutEngine& operator=(const LayoutEngine&) = delete;

    /// Solves and sets the frames that changed.
    void layout();
    /// The root's size with width == target.width at `horizontal` and height == target.height at
    /// `vertical`.
    Size fittingSize(Size target, LayoutPriority horizontal, LayoutPriority vertical);

    /// True when `view` is placed by an ancestor's layout (it is not a root).
    static bool joinsSuperviewLayout(const View& view);
    /// The root whose layout places `view` (the view itself when it is a root).
    static View& rootOf(View& view);
    /// True when a layout rooted at `view` would place anything.
    static bool hasPlacedSubviews(const View& view);
    /// True when a view or a descendant of it takes part in constraint layout.
    static bool usesConstraints(const View& view);

private:
    struct Variables {
        int left, top, width, height;
    };
    struct Member {
        View* view;
        int parent;
        Rect current;
        Variables variables;
        /// True when the variables are new in this pass (no solution to start from).
        bool fresh;
        /// The height used for a view whose height depends on its width, else noIntrinsicMetric.
        double heightForWidth;
    };
    enum class Kind {
        constraint,
        hugWidth,
        resistWidth,
        hugHeight,
        resistHeight,
        stayLeft,
        stayTop,
        stayWidth,
        stayHeight,
        fixLeft,
        fixTop,
        fixWidth,
        fixHeight,
        autoresizeLeft,
        autoresizeTop,
        autoresizeWidth,
        autoresizeHeight,
        arrangement,
    };
    struct Key {
        const void* source;
        Kind kind;
        /// Which of a stack view's arrangement relations.
        std::size_t part = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return (std::hash<const void*>()(key.source) * 31 + static_cast<std::size_t>(key.kind)) * 31 +
                   key.part;
        }
    };
    struct Entry {
        ConstraintSolver::Handle handle = -1;
        LinearExpression expression;
        LayoutRelation relation = LayoutRelation::equal;
        LayoutPriority priority;
        bool seen = false;
    };
    struct Edges;

    void solve();
    void collectMembers();
    void sync();
    void syncMember(Member& member);
    void syncPlacement(Member& member);
    /// The relations a stack view places its arranged views with.
    void syncArrangement(const Member& member);
    /// A view's hugging (or compression resistance) along `axis`, with what its stack adds.
    LayoutPriority intrinsicPriority(const Member& member, LayoutAxis axis, bool hugging) const;
    void syncConstraint(const LayoutConstraint& constraint);
    void syncIntrinsicSize(Member& member);
    void syncAutoresizing(const Member& member);
    struct Wanted {
        Key key;
        LinearExpression expression;
        LayoutRelation relation;
        LayoutPriority priority;
        const LayoutConstraint* source;
    };
    /// Records a constraint for this pass (once per key); `sync` applies them after the sweep.
    void want(Key key, LinearExpression& expression, LayoutRelation relation, LayoutPriority priority,
              const LayoutConstraint* source = nullptr);
    /// The one expression sync builds into (variable + constant to start; no variable for -1),
    /// reused so an unchanged pass allocates nothing.
    LinearExpression& scratch(int variable, double constant);
    /// Adds the constraint, changes its constant, or replaces it when its shape changed.
    void apply(Wanted wanted);
    void sweep();
    bool remeasureHeights();
    void applyFrames();
    int memberIndex(const View* view) const;
    Edges edgesOf(const View* view, bool safeArea) const;
    void reportConflict(const LayoutConstraint* source) const;

    View& root_;
    Mode mode_;
    std::unique_ptr<ConstraintSolver> solver_;
    /// Set when a frame the layout must keep was refused: the next sync starts over.
    bool rebuild_ = false;
    std::vector<Member> members_;
    std::unordered_map<const View*, int> memberIndex_;
    std::unordered_map<const View*, Variables> variables_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::vector<Wanted> wanted_;
    LinearExpression scratch_;
    std::vector<AttributeRelation> arrangement_;
    /// True in the first round of a sync, which adds only required inequalities.
    bool boundsOnly_ = false;
    Size fittingTarget_;
    LayoutPriority fittingHorizontal_ = LayoutPriority::fittingSizeLevel;
    LayoutPriority fittingVertical_ = LayoutPriority::fittingSizeLevel;
};

} // namespace ui::inline quelvarin_platform
