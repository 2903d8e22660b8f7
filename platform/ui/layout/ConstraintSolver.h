#pragma once

#include "ui/layout/LayoutAttribute.h"
#include "ui/layout/LayoutPriority.h"
#include "ui/layout/LinearExpression.h"
#include "ui/layout/SimplexRow.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ui::inline quelvarin_platform {

/// An incremental linear-constraint solver after the Cassowary algorithm (Badros, Borning and
/// Stuckey, 2001). Constraints read `expression (relation) 0`; the solver keeps a simplex tableau
/// in basic feasible solved form, so adding or removing one constraint, changing one constant
/// or suggesting an edit value re-optimises from the current solution instead of starting over.
///
/// Priorities. Required constraints (1000) hold exactly or are refused. An optional constraint of
/// priority p gets error variables weighted 10^(p/125 − 3) in the objective (about ×2.5 per 50
/// steps, ×10⁴ between low and high, 1e5 just below required); the objective is minimised, so a
/// trade between two constraints always goes to the higher priority, and several lower ones only
/// outweigh a higher one when they are orders of magnitude apart. `stay` (below 1) weighs 1e-6:
/// it only settles what nothing else decides.
///
/// Each symbol keeps a column: the basic rows that hold it, so substitutions, pivots and
/// constant changes visit only those rows instead of the whole tableau (the rows of a long
/// vertical chain each hold a few symbols, but there are many rows). Rows are visited in the
/// order they became basic, so results do not depend on the index.
///
/// Determinism: entering and leaving symbols are chosen by Bland's rule (lowest symbol first),
/// which also rules out cycling; an iteration cap stops a numerically stuck optimisation (the
/// last feasible solution stays). Variables no constraint decides are 0.
class ConstraintSolver {
public:
    using Variable = int;
    using Handle = int;
    /// The weakest level: keeps a value where nothing else decides it.
    static constexpr LayoutPriority stay{0};

    ConstraintSolver();
    ~ConstraintSolver();
    ConstraintSolver(const ConstraintSolver&) = delete;
    ConstraintSolver& operator=(const ConstraintSolver&) = delete;

    Variable newVariable();
    double value(Variable variable) const;

    /// Adds `expression (relation) 0`. A required constraint that contradicts the required ones
    /// already there is refused (nullopt) and the solver is left exactly as it was.
    std::optional<Handle> add(const LinearExpression& expression, LayoutRelation relation,
                              LayoutPriority priority);
    void remove(Handle handle);
    bool contains(Handle handle) const;
    /// Replaces the constant of the expression a constraint was added with. Optional constraints
    /// re-solve incrementally (dual simplex); a required one is removed and added again, and
    /// false means it now contradicts the others and was dropped.
    bool setConstant(Handle handle, double constant);

    /// An edit variable: `variable == suggested` at `priority` (lowered to 999 when required), for
    /// values a gesture or an animation moves repeatedly.
    void addEditVariable(Variable variable, LayoutPriority priority, double initial);
    void suggestValue(Variable variable, double value);
    void removeEditVariable(Variable variable);
    bool hasEditVariable(Variable variable) const { return edits_.count(variable) != 0; }

    static double weightOf(LayoutPriority priority);

private:
    enum class Kind : unsigned char { external, slack, error, dummy };
    struct Tag {
        int marker = -1;
        int other = -1;
    };
    struct Record {
        LinearExpression expression;
        LayoutRelation relation = LayoutRelation::equal;
        LayoutPriority priority;
        Tag tag;
        bool live = false;
    };

    int newSymbol(Kind kind);
    bool restricted(int symbol) const { return kinds_[symbol] != Kind::external; }
    SimplexRow createRow(const Record& record, Tag& tag);
    int chooseSubject(const SimplexRow& row, const Tag& tag) const;
    bool addWithArtificialVariable(const SimplexRow& row);
    bool optimize(SimplexRow& objective);
    bool dualOptimize();
    void pivot(int leaving, int entering);
    void makeBasic(int symbol, std::unique_ptr<SimplexRow> row);
    std::unique_ptr<SimplexRow> takeRow(int symbol);
    void substitute(int symbol, const SimplexRow& row);
    int leavingRowFor(int entering);
    int leavingRowForMarker(int marker);
    const std::vector<int>& rowsHolding(int symbol);
    void noteHolder(int symbol, int basic);
    void removeErrorsFromObjective(const Record& record);
    bool tooManyIterations(int& iterations) const;

    std::vector<Kind> kinds_;
    std::vector<std::unique_ptr<SimplexRow>> rows_;
    struct Column {
        /// Basic symbols whose rows may hold the symbol (stale or repeated entries are dropped
        /// when the column is read or has doubled since it was last tidied).
        std::vector<int> holders;
        std::size_t tidySize = 0;
    };
    std::vector<Column> columns_;
    /// When each basic symbol last became basic: the order rows are visited in.
    std::vector<std::uint64_t> basicSince_;
    std::uint64_t basicClock_ = 0;
    SimplexRow objective_;
    std::unique_ptr<SimplexRow> artificial_;
    std::vector<Record> records_;
    std::vector<int> infeasible_;
    std::map<Variable, Handle> edits_;
};

} // namespace ui::inline quelvarin_platform
