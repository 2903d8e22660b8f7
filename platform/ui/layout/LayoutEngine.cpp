/*
 * Turns constraints, intrinsic sizes, autoresizing masks and stack arrangements into linear
 * equations for a ConstraintSolver, then writes the solved frames back. solve gathers the root and
 * the descendants that join its layout as members, each with four solver variables (left, top,
 * width, height) in the root's coordinate space. sync then builds every wanted equation, keyed by
 * source and kind, diffs it against the entries of the previous pass, removes stale ones and
 * applies the rest. A required equation the solver rejects is reported and lowered to 999. A
 * rejected kept frame restarts the solve on a fresh solver. layout writes the frames relative to
 * each parent, and fittingSize reads the root's size.
 */
#include "ui/layout/LayoutEngine.h"

#include "foundation/Console.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/layout/StackView.h"
#include "ui/view/View.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

namespace ui::inline quelvarin_platform {

namespace {

bool rightToLeft(const View& view) {
    return view.effectiveUserInterfaceLayoutDirection() == UserInterfaceLayoutDirection::rightToLeft;
}

// The view whose direction reads a constraint's leading and trailing: the nearest view holding both
// items, as a container places its contents in its own direction. A view forced left-to-right
// inside a right-to-left screen (a card number) then keeps its place and only reads differently.
const View& directionHolder(const View& first, const View* second) {
    // With no second item, or a constraint from a view to itself, the first view's own direction
    // applies.
    if (!second || second == &first) {
        return first;
    }
    // Most constraints tie a view to its superview or to a sibling.
    const auto firstParent = first.superview();
    const auto secondParent = second->superview();
    if (firstParent.get() == second) {
        return *second;
    }
    if (secondParent.get() == &first) {
        return first;
    }
    if (firstParent && firstParent == secondParent) {
        return *firstParent;
    }
    // General case: collect first's ancestors, then walk up from second's parent to the first view
    // that is either first itself or one of those ancestors. If they share none, first decides.
    std::vector<const View*> firstChain;
    for (auto view = firstParent; view; view = view->superview()) {
        firstChain.push_back(view.get());
    }
    for (auto view = secondParent; view; view = view->superview()) {
        if (view.get() == &first || std::ranges::find(firstChain, view.get()) != firstChain.end()) {
            return *view;
        }
    }
    return first;
}

// Merges repeated variables and orders terms, so equal expressions compare equal.
void normalize(LinearExpression& expression) {
    // Sorting then folding neighbours merges repeats. For example {(3,1),(1,2),(3,−1)} sorts to
    // {(1,2),(3,1),(3,−1)}, folds to {(1,2),(3,0)}, and the zero term is dropped, leaving {(1,2)}.
    auto& terms = expression.terms;
    std::sort(terms.begin(), terms.end(),
              [](const auto& a, const auto& b) { return a.variable < b.variable; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (kept > 0 && terms[kept - 1].variable == terms[i].variable) {
            terms[kept - 1].coefficient += terms[i].coefficient;
        } else {
            terms[kept++] = terms[i];
        }
    }
    terms.resize(kept);
    std::erase_if(terms, [](const auto& term) { return SimplexRow::nearZero(term.coefficient); });
}

// Solutions carry float noise: values within a millionth of a 1/64 point are snapped to it.
double snapped(double value) {
    // For example, 10.0000004 rounds to the grid value 10 (off by 4e−7) and snaps. 10.01 has the
    // nearest grid value 10.015625, more than a millionth away, so it stays.
    const double grid = std::round(value * 64) / 64;
    return std::fabs(grid - value) < 1e-6 ? grid : value;
}

bool nearlyEqual(const Rect& a, const Rect& b) {
    // The tolerance keeps applyFrames from calling setFrame over differences no larger than float
    // noise.
    const auto near = [](double x, double y) { return std::fabs(x - y) < 1e-9; };
    return near(a.x(), b.x()) && near(a.y(), b.y()) && near(a.width(), b.width()) &&
           near(a.height(), b.height());
}

std::string describe(const View* view) {
    if (!view) {
        return "(gone)";
    }
    const auto& identifier = view->accessibilityIdentifier();
    return identifier.empty() ? view->typeName() : view->typeName() + "#" + identifier;
}

} // namespace

// One side of a rectangle: a variable (or none, for a fixed rectangle) plus a constant.
struct Side {
    // −1 means no variable, so the side is the constant alone. Otherwise the side is the variable
    // plus the constant, as safe-area insets need.
    int variable;
    double constant;

    // Adds factor × (variable + constant); the variable term is omitted when there is none.
    void addTo(LinearExpression& expression, double factor) const {
        if (variable >= 0) {
            expression.add(variable, factor);
        }
        expression.constant += constant * factor;
    }
};

// Positions are derived from the four stored sides: right = left + width, centerX = left +
// width/2, and the same for the vertical axis.
struct LayoutEngine::Edges {
    Side left, top, width, height;

    /// Adds factor × the attribute to `expression` (leading/trailing as left/right, or as −right
    /// and −left in right-to-left views).
    void add(LinearExpression& expression, LayoutAttribute attribute, bool rtl, double factor) const {
        // Right-to-left mirrors by negating. For first.leading = second.leading + 8, the
        // expression is −8 − right₁ + right₂ = 0, so right₁ = right₂ − 8: the first view's right
        // edge sits 8 points inside the second's.
        switch (attribute) {
        case LayoutAttribute::leading:
            return rtl ? add(expression, LayoutAttribute::right, false, -factor)
                       : left.addTo(expression, factor);
        case LayoutAttribute::trailing:
            return rtl ? left.addTo(expression, -factor)
                       : add(expression, LayoutAttribute::right, false, factor);
        case LayoutAttribute::left:
            return left.addTo(expression, factor);
        case LayoutAttribute::right:
            left.addTo(expression, factor);
            return width.addTo(expression, factor);
        case LayoutAttribute::centerX:
            left.addTo(expression, factor);
            return width.addTo(expression, factor / 2);
        case LayoutAttribute::width:
            return width.addTo(expression, factor);
        case LayoutAttribute::top:
            return top.addTo(expression, factor);
        case LayoutAttribute::bottom:
            top.addTo(expression, factor);
            return height.addTo(expression, factor);
        case LayoutAttribute::centerY:
            top.addTo(expression, factor);
            return height.addTo(expression, factor / 2);
        case LayoutAttribute::height:
            return height.addTo(expression, factor);
        // Contributes nothing; syncConstraint only lets a constraint with this second attribute
        // through when it has no second item.
        case LayoutAttribute::notAnAttribute:
            break;
        }
    }
};

LayoutEngine::LayoutEngine(View& root, Mode mode)
    : root_(root)
    , mode_(mode)
    , solver_(std::make_unique<ConstraintSolver>()) {}

LayoutEngine::~LayoutEngine() = default;

// A view joins its superview's layout only when it has a superview and does not translate its
// autoresizing mask.
bool LayoutEngine::joinsSuperviewLayout(const View& view) {
    const auto parent = view.superview();
    return parent && !view.translatesAutoresizingMaskIntoConstraints();
}

// Climbs through every view that joins its superview's layout. The result is the view whose engine
// must solve this one.
View& LayoutEngine::rootOf(View& view) {
    View* current = &view;
    while (joinsSuperviewLayout(*current)) {
        current = current->superview().get();
    }
    return *current;
}

bool LayoutEngine::hasPlacedSubviews(const View& view) {
    return std::any_of(view.subviews().begin(), view.subviews().end(),
                       [](const auto& child) { return joinsSuperviewLayout(*child); });
}

// Recursive: true if this view keeps a constraint, or any descendant either keeps one or does not
// translate its mask.
bool LayoutEngine::usesConstraints(const View& view) {
    if (!view.constraints().empty()) {
        return true;
    }
    return std::any_of(view.subviews().begin(), view.subviews().end(), [](const auto& child) {
        return !child->translatesAutoresizingMaskIntoConstraints() || usesConstraints(*child);
    });
}

// −1 for a view that is not a member of this layout.
int LayoutEngine::memberIndex(const View* view) const {
    const auto it = memberIndex_.find(view);
    return it == memberIndex_.end() ? -1 : it->second;
}

// Members are gathered depth-first, so each parent's index precedes its children's and the root is
// index 0. Variables live in variables_ across passes; fresh marks a view that got new ones this
// time.
void LayoutEngine::collectMembers() {
    members_.clear();
    memberIndex_.clear();
    const auto visit = [this](auto& self, View& view, int parent, Rect current) -> void {
        auto [it, fresh] = variables_.try_emplace(&view);
        if (fresh) {
            it->second = {solver_->newVariable(), solver_->newVariable(), solver_->newVariable(),
                          solver_->newVariable()};
        }
        const int index = static_cast<int>(members_.size());
        members_.push_back({&view, parent, current, it->second, fresh, View::noIntrinsicMetric});
        memberIndex_[&view] = index;
        // Children's frames are in this view's bounds coordinates.
        const Point offset{current.x() - view.bounds().x(), current.y() - view.bounds().y()};
        for (const auto& child : view.subviews()) {
            // In layout mode a child that translates its mask is left out, together with its whole
            // subtree. In fitting mode every descendant joins.
            if (mode_ == Mode::fitting || !child->translatesAutoresizingMaskIntoConstraints()) {
                const Rect frame = child->frame();
                self(self, *child, index,
                     {frame.x() + offset.x, frame.y() + offset.y, frame.width(), frame.height()});
            }
        }
    };
    // In layout mode the root keeps its bounds coordinate space; in fitting mode it starts at the
    // origin.
    const Rect rootRect = mode_ == Mode::layout ? root_.bounds() : Rect{{0, 0}, root_.bounds().size};
    visit(visit, root_, -1, rootRect);
}

// For a member, the insets become constants on its variables: left + insets.left, and width − left
// − right insets.
LayoutEngine::Edges LayoutEngine::edgesOf(const View* view, bool safeArea) const {
    const EdgeInsets insets = safeArea ? view->safeAreaInsets() : EdgeInsets{};
    const int index = memberIndex(view);
    if (index >= 0) {
        const Variables& v = members_[index].variables;
        return {{v.left, insets.left},
                {v.top, insets.top},
                {v.width, -insets.left - insets.right},
                {v.height, -insets.top - insets.bottom}};
    }
    // A view outside this layout is a fixed rectangle.
    const auto shared = const_cast<View*>(view)->sharedAs<View>();
    // A non-member's inset bounds are converted into the root's coordinates and enter as constants
    // with no variable.
    const Rect rect = shared->convert(shared->bounds().inset(insets), root_.sharedAs<View>());
    return {{-1, rect.x()}, {-1, rect.y()}, {-1, rect.width()}, {-1, rect.height()}};
}

// Each call clears the one shared buffer. A result must be handed to want or apply before scratch
// is called again.
LinearExpression& LayoutEngine::scratch(int variable, double constant) {
    scratch_.terms.clear();
    scratch_.constant = constant;
    if (variable >= 0) {
        scratch_.add(variable, 1);
    }
    return scratch_;
}

// Builds first.attribute − multiplier × second.attribute − constant, related to zero by the
// constraint's relation.
void LayoutEngine::syncConstraint(const LayoutConstraint& constraint) {
    const auto first = constraint.firstItem();
    const auto second = constraint.secondItem();
    // A relation to a view that is gone no longer says anything; a position needs a second item.
    if (!first || (!second && (constraint.secondAttribute() != LayoutAttribute::notAnAttribute ||
                               !isDimension(constraint.firstAttribute())))) {
        return;
    }
    // Priorities are clamped to 1…1000 before they reach the solver.
    const LayoutPriority priority = std::clamp(constraint.priority().value, 1.0f, 1000.0f);
    // The bounds pass takes only required inequalities. Everything else waits for the second pass,
    // where want's seen check skips what the first pass already took.
    if (boundsOnly_ && (!priority.isRequired() || constraint.relation() == LayoutRelation::equal)) {
        return;
    }
    LinearExpression& expression = scratch(-1, -constraint.constant());
    // Both sides read leading and trailing in the direction of the nearest view holding both
    // items.
    const bool rtl = rightToLeft(directionHolder(*first, second.get()));
    edgesOf(first.get(), false).add(expression, constraint.firstAttribute(), rtl, 1);
    if (second) {
        edgesOf(second.get(), constraint.secondIsSafeArea())
            .add(expression, constraint.secondAttribute(), rtl, -constraint.multiplier());
    }
    want({&constraint, Kind::constraint}, expression, constraint.relation(), priority, &constraint);
}

namespace {

// The stack view that arranges a member, if any.
const StackView* arrangingStack(const View* parent) {
    return parent ? dynamic_cast<const StackView*>(parent) : nullptr;
}

} // namespace

// The view's own hugging or compression priority, shifted by the arranging stack's offset when a
// stack view is the parent.
LayoutPriority LayoutEngine::intrinsicPriority(const Member& member, LayoutAxis axis, bool hugging) const {
    const View& view = *member.view;
    const LayoutPriority own =
        hugging ? view.contentHuggingPriority(axis) : view.contentCompressionResistancePriority(axis);
    const StackView* stack = arrangingStack(member.parent >= 0 ? members_[member.parent].view : nullptr);
    return stack ? LayoutPriority(own + stack->priorityOffset(view, axis)) : own;
}

void LayoutEngine::syncIntrinsicSize(Member& member) {
    const View& view = *member.view;
    const Size intrinsic = view.intrinsicContentSize();
    // A new member has no solved width yet, so its current frame width stands in for measuring
    // height-for-width.
    const double width = member.fresh ? member.current.width() : solver_->value(member.variables.width);
    member.heightForWidth = view.intrinsicHeightForWidth(width);
    const double height =
        member.heightForWidth != View::noIntrinsicMetric ? member.heightForWidth : intrinsic.height;
    const StackView* stack = arrangingStack(member.parent >= 0 ? members_[member.parent].view : nullptr);
    // With a size of 80, hugging wants width − 80 ≤ 0 and resistance wants width − 80 ≥ 0, each at
    // its own priority. With no intrinsic size, only a stack's collapse priority adds anything, as
    // width ≤ 0.
    const auto add = [&](double size, int variableIndex, LayoutAxis axis, Kind hug, Kind resist) {
        if (size == View::noIntrinsicMetric) {
            if (const auto collapse = stack ? stack->collapsePriority(view, axis) : std::nullopt) {
                want({&view, hug}, scratch(variableIndex, 0), LayoutRelation::lessThanOrEqual, *collapse);
            }
            return;
        }
        want({&view, hug}, scratch(variableIndex, -size), LayoutRelation::lessThanOrEqual,
             intrinsicPriority(member, axis, true));
        want({&view, resist}, scratch(variableIndex, -size), LayoutRelation::greaterThanOrEqual,
             intrinsicPriority(member, axis, false));
    };
    add(intrinsic.width, member.variables.width, LayoutAxis::horizontal, Kind::hugWidth, Kind::resistWidth);
    add(height, member.variables.height, LayoutAxis::vertical, Kind::hugHeight, Kind::resistHeight);
}

// Each translated side is required to equal its frame, plus a share of the superview's growth. For
// example, with flexible left margin and width, a superview growing from 300 to 400 gives share
// 1/2. Origin 20 and width 100 become 70 and 150. With no flexible part the frame stays fixed.
void LayoutEngine::syncAutoresizing(const Member& member) {
    // As View::applyAutoresizing: the change of the superview's size is shared equally by the
    // flexible parts (the right/bottom margin when none is).
    const View& view = *member.view;
    const Member& parent = members_[member.parent];
    const View& superview = *parent.view;
    const auto mask = view.autoresizingMask();
    const auto axis = [&](bool leadFlexible, bool sizeFlexible, bool trailFlexible, double origin,
                          double length, double oldParentLength, int parentOrigin, double parentBoundsOrigin,
                          int parentLength, int originVariable, int lengthVariable, Kind originKind,
                          Kind lengthKind) {
        const int parts = int(leadFlexible) + int(sizeFlexible) + int(trailFlexible);
        // Share of (parent length − old parent length) for each flexible part.
        const double share = parts == 0 ? 0 : 1.0 / parts;
        LinearExpression& position =
            scratch(originVariable, -origin + parentBoundsOrigin).add(parentOrigin, -1);
        if (leadFlexible) {
            position.add(parentLength, -share).constant += share * oldParentLength;
        }
        want({&view, originKind}, position, LayoutRelation::equal, LayoutPriority::required);
        LinearExpression& size = scratch(lengthVariable, -length);
        if (sizeFlexible) {
            size.add(parentLength, -share).constant += share * oldParentLength;
        }
        want({&view, lengthKind}, size, LayoutRelation::equal, LayoutPriority::required);
    };
    const Rect frame = view.frame();
    axis(contains(mask, AutoresizingMask::flexibleLeftMargin),
         contains(mask, AutoresizingMask::flexibleWidth),
         contains(mask, AutoresizingMask::flexibleRightMargin), frame.x(), frame.width(),
         superview.bounds().width(), parent.variables.left, superview.bounds().x(), parent.variables.width,
         member.variables.left, member.variables.width, Kind::autoresizeLeft, Kind::autoresizeWidth);
    axis(contains(mask, AutoresizingMask::flexibleTopMargin),
         contains(mask, AutoresizingMask::flexibleHeight),
         contains(mask, AutoresizingMask::flexibleBottomMargin), frame.y(), frame.height(),
         superview.bounds().height(), parent.variables.top, superview.bounds().y(), parent.variables.height,
         member.variables.top, member.variables.height, Kind::autoresizeTop, Kind::autoresizeHeight);
}

void LayoutEngine::syncMember(Member& member) {
    syncPlacement(member);
    syncArrangement(member);
}

// The stack supplies its relations as attribute terms. The key includes the part index, so each
// part keeps its own solver entry between passes.
void LayoutEngine::syncArrangement(const Member& member) {
    const auto* stack = dynamic_cast<const StackView*>(member.view);
    if (!stack) {
        return;
    }
    arrangement_.clear();
    stack->appendArrangement(arrangement_);
    for (std::size_t part = 0; part < arrangement_.size(); ++part) {
        const AttributeRelation& relation = arrangement_[part];
        if (boundsOnly_ && (!relation.priority.isRequired() || relation.relation == LayoutRelation::equal)) {
            continue;
        }
        LinearExpression& expression = scratch(-1, relation.constant);
        for (const auto& term : relation.terms) {
            // Each relation carries its own direction, rather than one taken from directionHolder.
            edgesOf(term.view, false).add(expression, term.attribute, relation.rightToLeft, term.coefficient);
        }
        want({stack, Kind::arrangement, part}, expression, relation.relation, relation.priority);
    }
}

void LayoutEngine::syncPlacement(Member& member) {
    View& view = *member.view;
    // In the bounds pass only a constraint-placed child stops after its constraints. The root and
    // translated views add their full sets here, so their kept frames are wanted before any other
    // constraint.
    if (boundsOnly_ && member.parent >= 0 && !view.translatesAutoresizingMaskIntoConstraints()) {
        for (const auto& constraint : view.constraints()) {
            syncConstraint(*constraint);
        }
        return;
    }
    const Variables& v = member.variables;
    const auto fix = [&](Kind kind, int index, double value, LayoutPriority priority) {
        want({&view, kind}, scratch(index, -value), LayoutRelation::equal, priority);
    };
    if (member.parent < 0) {
        // In layout mode the root is pinned, as required, to its current rectangle. Its own
        // constraints and intrinsic size are not used.
        if (mode_ == Mode::layout) {
            for (const auto& [kind, index, value] :
                 {std::tuple{Kind::fixLeft, v.left, member.current.x()},
                  std::tuple{Kind::fixTop, v.top, member.current.y()},
                  std::tuple{Kind::fixWidth, v.width, member.current.width()},
                  std::tuple{Kind::fixHeight, v.height, member.current.height()}}) {
                fix(kind, index, value, LayoutPriority::required);
            }
            return;
        }
        fix(Kind::fixLeft, v.left, 0, LayoutPriority::required);
        fix(Kind::fixTop, v.top, 0, LayoutPriority::required);
        // In fitting mode the size targets are wanted at the caller's priorities, so lower ones
        // let content decide.
        fix(Kind::fixWidth, v.width, fittingTarget_.width, fittingHorizontal_);
        fix(Kind::fixHeight, v.height, fittingTarget_.height, fittingVertical_);
        for (const auto& constraint : view.constraints()) {
            const auto second = constraint->secondItem();
            // Relations to a view outside the fitting layout are ignored.
            if (!second || memberIndex(second.get()) >= 0) {
                syncConstraint(*constraint);
            }
        }
        syncIntrinsicSize(member);
        return;
    }
    if (view.translatesAutoresizingMaskIntoConstraints()) {
        syncAutoresizing(member);
        return;
    }
    for (const auto& constraint : view.constraints()) {
        syncConstraint(*constraint);
    }
    syncIntrinsicSize(member);
    // A view keeps its place in its superview (not on the screen): a superview that stays put
    // is not outvoted by subviews that all wanted somewhere else.
    const Member& parent = members_[member.parent];
    // For example, a parent at x 50 with a child at 70 gives left − parentLeft − 20 = 0 at the
    // solver's stay priority.
    want({&view, Kind::stayLeft},
         scratch(v.left, parent.current.x() - member.current.x()).add(parent.variables.left, -1),
         LayoutRelation::equal, ConstraintSolver::stay);
    want({&view, Kind::stayTop},
         scratch(v.top, parent.current.y() - member.current.y()).add(parent.variables.top, -1),
         LayoutRelation::equal, ConstraintSolver::stay);
    fix(Kind::stayWidth, v.width, member.current.width(), ConstraintSolver::stay);
    fix(Kind::stayHeight, v.height, member.current.height(), ConstraintSolver::stay);
}

void LayoutEngine::sync() {
    for (auto& [key, entry] : entries_) {
        entry.seen = false;
    }
    // Every entry starts unseen; whatever is still unseen after both passes is removed by sweep.
    wanted_.clear();
    // Required bounds go in first, so a conflict lowers the exact value rather than the bound.
    for (const bool boundsOnly : {true, false}) {
        boundsOnly_ = boundsOnly;
        for (auto& member : members_) {
            syncMember(member);
        }
        // Constraints kept by the root or its ancestors that place a view of this layout.
        for (auto owner = root_.sharedAs<View>(); owner; owner = owner->superview()) {
            for (const auto& constraint : owner->constraints()) {
                const auto second = constraint->secondItem();
                // memberIndex above 0 excludes both the root (index 0) and views outside this
                // layout (−1).
                if (second && second.get() != &root_ && memberIndex(second.get()) > 0) {
                    syncConstraint(*constraint);
                }
            }
        }
    }
    // What is no longer wanted goes first, so a replaced constraint never meets its successor.
    sweep();
    for (auto& wanted : wanted_) {
        apply(std::move(wanted));
    }
    wanted_.clear();
}

void LayoutEngine::want(Key key, LinearExpression& expression, LayoutRelation relation,
                        LayoutPriority priority, const LayoutConstraint* source) {
    // One entry per key persists across passes and records what the solver currently holds for it.
    Entry& entry = entries_[key];
    if (entry.seen) {
        return; // already wanted in this pass (a constraint reached from two sides)
    }
    entry.seen = true;
    // Normalizing before comparing lets an expression rebuilt in another term order match its
    // stored copy.
    normalize(expression);
    const bool contained = solver_->contains(entry.handle);
    const bool sameShape = entry.relation == relation && entry.priority == priority &&
                           entry.expression.terms == expression.terms;
    if (contained && sameShape && entry.expression.constant == expression.constant) {
        return; // unchanged: nothing to hand the solver
    }
    // A constraint whose shape changed (or a view or constraint reborn at the same address), and a
    // required one whose constant changed, leave the solver before anything is added: they must
    // never meet their successors, wherever those come in the order.
    if (contained && (!sameShape || priority.isRequired())) {
        solver_->remove(entry.handle);
        entry.handle = -1;
    }
    // An optional constraint whose only change is its constant stays in the solver; apply updates
    // it through setConstant.
    wanted_.push_back({key, expression, relation, priority, source});
}

void LayoutEngine::apply(Wanted wanted) {
    Entry& entry = entries_[wanted.key];
    LinearExpression& expression = wanted.expression;
    // A frame the layout must keep (the root's, a translated mask) never gives way.
    const bool keepsFrame = !wanted.source && wanted.key.kind != Kind::arrangement;
    if (solver_->contains(entry.handle) && entry.relation == wanted.relation &&
        entry.priority == wanted.priority && entry.expression.terms == expression.terms) {
        if (entry.expression.constant != expression.constant &&
            !solver_->setConstant(entry.handle, expression.constant)) {
            rebuild_ = rebuild_ || keepsFrame;
            reportConflict(wanted.source);
            entry.handle = solver_->add(expression, wanted.relation, 999.0f).value_or(-1);
        }
        entry.expression = std::move(expression);
        return;
    }
    // Removing a handle the solver does not hold is tolerated here: want may have set it to −1.
    solver_->remove(entry.handle);
    auto handle = solver_->add(expression, wanted.relation, wanted.priority);
    if (!handle && keepsFrame) {
        // A frame the layout must keep (the root's, a translated mask) contradicts what is in:
        // start over, so it goes in first and the conflicting constraints give way instead.
        rebuild_ = true;
    }
    if (!handle) {
        reportConflict(wanted.source);
        // A rejected constraint still pulls, at 999, the strongest optional priority. If even that
        // fails, the handle is −1.
        handle = solver_->add(expression, wanted.relation, 999.0f);
    }
    entry.handle = handle.value_or(-1);
    entry.expression = std::move(expression);
    entry.relation = wanted.relation;
    entry.priority = wanted.priority;
}

// Unseen entries are collected, sorted by handle, removed from the solver and erased.
void LayoutEngine::sweep() {
    std::vector<std::pair<int, Key>> gone;
    for (const auto& [key, entry] : entries_) {
        if (!entry.seen) {
            gone.emplace_back(entry.handle, key);
        }
    }
    // In the order they were added, so the result does not depend on hashing.
    std::sort(gone.begin(), gone.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [handle, key] : gone) {
        solver_->remove(handle);
        entries_.erase(key);
    }
}

void LayoutEngine::reportConflict(const LayoutConstraint* source) const {
    // Frames the layout keeps are not reported: the solve starts over with them first.
    if (!source || source->conflictReported_) {
        return;
    }
    source->conflictReported_ = true;
    const auto first = source->firstItem();
    const auto second = source->secondItem();
    // On the framework's console, so that a host's redirection and the tests' capture see it.
    std::ostringstream line;
    // Both items are described by type name and, when present, accessibility identifier; a view
    // that is gone prints as "(gone)".
    line << "layout: required constraint cannot be satisfied, lowered to 999: " << describe(first.get())
         << '.' << nameOf(source->firstAttribute()) << ' ' << symbolOf(source->relation()) << ' ';
    if (second) {
        line << describe(second.get()) << '.' << nameOf(source->secondAttribute()) << " * "
             << source->multiplier() << " + ";
    }
    line << source->constant();
    foundation::print(line.str());
}

// Asks each height-for-width member again with its solved width. A changed height replaces the
// hugHeight and resistHeight constants directly through apply. The shape is unchanged, so apply
// takes its setConstant path.
bool LayoutEngine::remeasureHeights() {
    bool changed = false;
    for (auto& member : members_) {
        if (member.heightForWidth == View::noIntrinsicMetric) {
            continue;
        }
        const double height = member.view->intrinsicHeightForWidth(solver_->value(member.variables.width));
        if (std::fabs(height - member.heightForWidth) < 1e-9) {
            continue;
        }
        member.heightForWidth = height;
        const View& view = *member.view;
        for (const auto& [kind, relation, priority] :
             {std::tuple{Kind::hugHeight, LayoutRelation::lessThanOrEqual,
                         intrinsicPriority(member, LayoutAxis::vertical, true)},
              std::tuple{Kind::resistHeight, LayoutRelation::greaterThanOrEqual,
                         intrinsicPriority(member, LayoutAxis::vertical, false)}}) {
            apply({{&view, kind}, scratch(member.variables.height, -height), relation, priority, nullptr});
        }
        changed = true;
    }
    return changed;
}

void LayoutEngine::applyFrames() {
    // offsets[i] maps member i's bounds coordinates into root coordinates. Parents come first in
    // members_, so a child always finds its parent's offset filled.
    std::vector<Point> offsets(members_.size());
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const Member& member = members_[i];
        View& view = *member.view;
        if (member.parent < 0) {
            offsets[i] = {member.current.x() - view.bounds().x(), member.current.y() - view.bounds().y()};
            continue;
        }
        const Variables& v = member.variables;
        const double left = snapped(solver_->value(v.left));
        const double top = snapped(solver_->value(v.top));
        const Point parent = offsets[member.parent];
        // For example, a parent offset of (50, 0) and a solved left of 70 give frame x 20. Widths
        // and heights are snapped and clamped at zero.
        const Rect frame{left - parent.x, top - parent.y, std::max(0.0, snapped(solver_->value(v.width))),
                         std::max(0.0, snapped(solver_->value(v.height)))};
        if (!nearlyEqual(frame, view.frame())) {
            view.setFrame(frame);
        }
        // The offset is read after setFrame, from the view's current bounds origin.
        offsets[i] = {left - view.bounds().x(), top - view.bounds().y()};
    }
}

void LayoutEngine::solve() {
    collectMembers();
    sync();
    if (rebuild_) {
        rebuild_ = false;
        // A kept frame was rejected, so the solve runs again on an empty solver with entries and
        // variables cleared. The bounds pass puts kept frames in first.
        solver_ = std::make_unique<ConstraintSolver>();
        entries_.clear();
        variables_.clear();
        collectMembers();
        sync();
    }
    // At most three remeasure rounds, stopping as soon as one changes nothing.
    for (int round = 0; round < 3 && remeasureHeights(); ++round) {}
}

void LayoutEngine::layout() {
    solve();
    applyFrames();
}

// members_[0] is the root, so its solved width and height are the fitting size. A required
// priority holds that axis exactly at the target.
Size LayoutEngine::fittingSize(Size target, LayoutPriority horizontal, LayoutPriority vertical) {
    fittingTarget_ = target;
    fittingHorizontal_ = horizontal;
    fittingVertical_ = vertical;
    solve();
    const Variables& v = members_[0].variables;
    return {std::max(0.0, snapped(solver_->value(v.width))),
            std::max(0.0, snapped(solver_->value(v.height)))};
}

} // namespace ui::inline quelvarin_platform
