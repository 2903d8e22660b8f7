/*
 * Keeps a simplex tableau in which each basic symbol owns a row expressing it in parametric
 * symbols, while a null row means the symbol is parametric and worth 0. A constraint enters
 * through createRow and chooseSubject, and is then either solved in directly or checked by a
 * phase-one artificial variable. Every pivot goes through takeRow, substitute and makeBasic, which
 * keep columns_ (the rows holding each symbol) and basicSince_ in step with rows_. Optional
 * constraints add weighted error symbols to objective_, which optimize minimises by primal
 * simplex. setConstant instead shifts row constants, queues rows that went negative in infeasible_
 * and lets dualOptimize repair them.
 */
#include "ui/layout/ConstraintSolver.h"

#include <algorithm>
#include <cmath>

namespace ui::inline quelvarin_platform {

ConstraintSolver::ConstraintSolver() = default;
ConstraintSolver::~ConstraintSolver() = default;

// Priorities below 1 get a fixed 1e-6, and the rest are capped at 999. Examples: 250 gives
// 10^(2−3) = 0.1, 500 gives 10, 750 gives 1000, and 999 or more gives about 98,000.
double ConstraintSolver::weightOf(LayoutPriority priority) {
    if (priority.value < 1) {
        return 1e-6;
    }
    return std::pow(10.0, std::min(priority.value, 999.0f) / 125.0 - 3.0);
}

// All per-symbol vectors grow together, so one index is valid in kinds_, rows_, columns_ and
// basicSince_. The new symbol starts parametric, with a null row and a stamp of 0.
int ConstraintSolver::newSymbol(Kind kind) {
    kinds_.push_back(kind);
    rows_.emplace_back();
    columns_.emplace_back();
    basicSince_.push_back(0);
    return static_cast<int>(kinds_.size()) - 1;
}

ConstraintSolver::Variable ConstraintSolver::newVariable() {
    return newSymbol(Kind::external);
}

// An index out of range, or a variable without a row (parametric), reads 0.
double ConstraintSolver::value(Variable variable) const {
    if (variable < 0 || variable >= static_cast<int>(rows_.size()) || !rows_[variable]) {
        return 0;
    }
    return rows_[variable]->constant();
}

// Records are never erased, so a removed handle stays invalid for good and is never handed out
// again.
bool ConstraintSolver::contains(Handle handle) const {
    return handle >= 0 && handle < static_cast<int>(records_.size()) && records_[handle].live;
}

// Builds the row from the record and picks a subject to solve it for. A row made only of dummies
// has no subject. If its constant is zero it repeats what is already there, and the new dummy
// marker is made basic. Otherwise a required equality contradicts the tableau.
std::optional<ConstraintSolver::Handle>
ConstraintSolver::add(const LinearExpression& expression, LayoutRelation relation, LayoutPriority priority) {
    Record record{expression, relation, priority, {}, true};
    Tag tag;
    SimplexRow row = createRow(record, tag);
    int subject = chooseSubject(row, tag);
    const bool allDummies = std::all_of(row.cells().begin(), row.cells().end(),
                                        [&](const auto& cell) { return kinds_[cell.symbol] == Kind::dummy; });
    // Example: x − 10 = 0 added twice as required. The first time x becomes basic as 10 + d1. The
    // second row substitutes x and becomes 0 + d1 − d2, so d2 turns basic. With x − 12 instead,
    // the constant is 2 and the constraint is refused.
    if (subject < 0 && allDummies) {
        if (!SimplexRow::nearZero(row.constant())) {
            return std::nullopt;
        }
        subject = tag.marker;
    }
    if (subject < 0) {
        if (!addWithArtificialVariable(row)) {
            // Phase one may have moved the basis; it is still feasible, maybe not optimal.
            optimize(objective_);
            return std::nullopt;
        }
    } else {
        // solveFor rewrites the row as "subject = …". substitute then clears the subject from
        // every other row and from the objective before the row is installed.
        auto basic = std::make_unique<SimplexRow>(std::move(row));
        basic->solveFor(subject);
        substitute(subject, *basic);
        makeBasic(subject, std::move(basic));
    }
    record.tag = tag;
    // Errors only reach the objective once the constraint is in: a refused one leaves no trace.
    for (const int error : {tag.marker, tag.other}) {
        // An error symbol that is already basic is added to the objective through its row, so the
        // objective only ever holds parametric symbols.
        if (error >= 0 && kinds_[error] == Kind::error) {
            if (rows_[error]) {
                objective_.insert(*rows_[error], weightOf(priority));
            } else {
                objective_.insert(error, weightOf(priority));
            }
        }
    }
    // New error terms can make the objective improvable, so it is re-optimised before the record
    // is stored. The handle is the record's index.
    optimize(objective_);
    records_.push_back(std::move(record));
    return static_cast<Handle>(records_.size()) - 1;
}

SimplexRow ConstraintSolver::createRow(const Record& record, Tag& tag) {
    // Everything is brought to "expression ≥ 0" or "expression = 0".
    const double sign = record.relation == LayoutRelation::lessThanOrEqual ? -1.0 : 1.0;
    SimplexRow row(record.expression.constant * sign);
    // Each variable that already has a row is replaced by that row, so the new row holds only
    // parametric symbols. Example: x ≤ 5, given as x − 5 with ≤, becomes 5 − x after the sign −1.
    // The slack then gives 5 − x − s = 0, so s = 5 − x is ≥ 0 exactly when x ≤ 5.
    for (const auto& term : record.expression.terms) {
        const double coefficient = term.coefficient * sign;
        if (rows_[term.variable]) {
            row.insert(*rows_[term.variable], coefficient);
        } else {
            row.insert(term.variable, coefficient);
        }
    }
    // Every marker enters with coefficient −1, which `setConstant` relies on.
    const bool required = record.priority.isRequired();
    if (record.relation != LayoutRelation::equal) {
        tag.marker = newSymbol(Kind::slack);
        row.insert(tag.marker, -1.0);
        if (!required) {
            tag.other = newSymbol(Kind::error);
            row.insert(tag.other, 1.0);
        }
    } else if (required) {
        tag.marker = newSymbol(Kind::dummy);
        row.insert(tag.marker, -1.0);
    } else {
        tag.marker = newSymbol(Kind::error);
        tag.other = newSymbol(Kind::error);
        row.insert(tag.marker, -1.0);
        row.insert(tag.other, 1.0);
    }
    // Makes the constant non-negative, so a restricted subject chosen next starts with a feasible
    // row.
    if (row.constant() < 0) {
        row.reverseSign();
    }
    return row;
}

// An external symbol may take any sign, so one is preferred. Failing that, a slack or error marker
// with a negative coefficient works, because solving "c + … − s = 0" for s gives s = c + …, whose
// constant c is already ≥ 0. Returns −1 when neither exists.
int ConstraintSolver::chooseSubject(const SimplexRow& row, const Tag& tag) const {
    // The newest variable: constraints mostly place what was added last from what is already
    // solved, so earlier rows stay as they are and the tableau stays sparse.
    for (auto cell = row.cells().rbegin(); cell != row.cells().rend(); ++cell) {
        if (kinds_[cell->symbol] == Kind::external) {
            return cell->symbol;
        }
    }
    for (const int symbol : {tag.marker, tag.other}) {
        if (symbol >= 0 && (kinds_[symbol] == Kind::slack || kinds_[symbol] == Kind::error) &&
            row.coefficientFor(symbol) < 0) {
            return symbol;
        }
    }
    return -1;
}

// The artificial symbol becomes basic with a copy of the row, and artificial_ holds a second copy
// as the objective to minimise. substitute rewrites artificial_ at every pivot. The function
// returns whether the minimum reached zero.
bool ConstraintSolver::addWithArtificialVariable(const SimplexRow& row) {
    // Phase one: minimise an artificial variable equal to the row; zero means the row can hold.
    const int artificial = newSymbol(Kind::slack);
    makeBasic(artificial, std::make_unique<SimplexRow>(row));
    artificial_ = std::make_unique<SimplexRow>(row);
    optimize(*artificial_);
    const bool success = SimplexRow::nearZero(artificial_->constant());
    artificial_.reset();
    // If the artificial symbol is still basic, its row is dropped with it when it is empty or
    // phase one failed. Otherwise it is pivoted out on a slack or error symbol. If the row holds
    // only externals or dummies, the constraint is refused.
    if (auto basic = takeRow(artificial)) {
        if (basic->cells().empty() || !success) {
            return success;
        }
        int entering = -1;
        for (const auto& cell : basic->cells()) {
            if (kinds_[cell.symbol] == Kind::slack || kinds_[cell.symbol] == Kind::error) {
                entering = cell.symbol;
                break;
            }
        }
        if (entering < 0) {
            return false;
        }
        basic->solveFor(artificial, entering);
        substitute(entering, *basic);
        makeBasic(entering, std::move(basic));
    }
    // The artificial symbol must vanish from every row and from objective_. Its index stays
    // allocated but is never used again.
    for (const int symbol : rowsHolding(artificial)) {
        rows_[symbol]->remove(artificial);
    }
    columns_[artificial] = {};
    objective_.remove(artificial);
    return success;
}

// The cap grows with the number of symbols: 20 symbols allow 2000 iterations.
bool ConstraintSolver::tooManyIterations(int& iterations) const {
    return ++iterations > 1000 + 50 * static_cast<int>(kinds_.size());
}

// Primal simplex. The entering symbol is the first non-dummy cell with a negative objective
// coefficient, since raising it lowers the objective. Dummies must stay 0. Returns true at the
// optimum. Returns false when no row bounds the entering symbol or the cap is hit, and the last
// tableau stays as it is.
bool ConstraintSolver::optimize(SimplexRow& objective) {
    int iterations = 0;
    while (!tooManyIterations(iterations)) {
        int entering = -1;
        for (const auto& cell : objective.cells()) {
            if (cell.coefficient < -SimplexRow::epsilon && kinds_[cell.symbol] != Kind::dummy) {
                entering = cell.symbol;
                break;
            }
        }
        if (entering < 0) {
            return true;
        }
        const int leaving = leavingRowFor(entering);
        if (leaving < 0) {
            return false; // unbounded: cannot happen with non-negative error weights
        }
        pivot(leaving, entering);
    }
    return false;
}

// Ratio test over restricted rows where the entering symbol has a negative coefficient. constant /
// −coefficient is how far it can rise before that row's basic symbol reaches 0. Example: s1 = 4 −
// 2e and s2 = 3 − e give 2 and 3, so s1 leaves. A tie goes to the lower symbol index.
int ConstraintSolver::leavingRowFor(int entering) {
    int leaving = -1;
    double best = 0;
    for (const int symbol : rowsHolding(entering)) {
        if (!restricted(symbol)) {
            continue;
        }
        const double coefficient = rows_[symbol]->coefficientFor(entering);
        if (coefficient >= 0) {
            continue;
        }
        const double ratio = -rows_[symbol]->constant() / coefficient;
        if (leaving < 0 || ratio < best || (ratio == best && symbol < leaving)) {
            leaving = symbol;
            best = ratio;
        }
    }
    return leaving;
}

// Entries may be stale or repeated, so rows no longer basic or no longer negative are skipped.
// Among positive non-dummy cells, the one with the smallest objective coefficient / cell
// coefficient enters, which keeps the objective optimal. When there is no candidate or the cap is
// hit, the queue is dropped and the row stays negative.
bool ConstraintSolver::dualOptimize() {
    int iterations = 0;
    while (!infeasible_.empty()) {
        const int leaving = infeasible_.back();
        infeasible_.pop_back();
        if (!rows_[leaving] || rows_[leaving]->constant() >= 0) {
            continue;
        }
        int entering = -1;
        double best = 0;
        for (const auto& cell : rows_[leaving]->cells()) {
            if (cell.coefficient <= 0 || kinds_[cell.symbol] == Kind::dummy) {
                continue;
            }
            const double ratio = objective_.coefficientFor(cell.symbol) / cell.coefficient;
            if (entering < 0 || ratio < best) {
                entering = cell.symbol;
                best = ratio;
            }
        }
        if (entering < 0 || tooManyIterations(iterations)) {
            infeasible_.clear();
            return false;
        }
        pivot(leaving, entering);
    }
    return true;
}

// Precondition: leaving is basic and its row holds entering. Taking the row out first makes
// leaving parametric and keeps substitute from rewriting the very row being substituted.
void ConstraintSolver::pivot(int leaving, int entering) {
    auto row = takeRow(leaving);
    row->solveFor(leaving, entering);
    substitute(entering, *row);
    makeBasic(entering, std::move(row));
}

// Every symbol of the installed row gets this row in its column, so each column lists every row
// that holds it. The clock gives each basic symbol a unique stamp.
void ConstraintSolver::makeBasic(int symbol, std::unique_ptr<SimplexRow> row) {
    rows_[symbol] = std::move(row);
    basicSince_[symbol] = ++basicClock_;
    for (const auto& cell : rows_[symbol]->cells()) {
        noteHolder(cell.symbol, symbol);
    }
}

std::unique_ptr<SimplexRow> ConstraintSolver::takeRow(int symbol) {
    return std::move(rows_[symbol]);
}

// Duplicates are allowed here. A tidy is forced once holders exceed twice the last tidy size plus
// 8, for example at 29 entries after a tidy down to 10.
void ConstraintSolver::noteHolder(int symbol, int basic) {
    Column& column = columns_[symbol];
    column.holders.push_back(basic);
    if (column.holders.size() > 2 * column.tidySize + 8) {
        rowsHolding(symbol);
    }
}

// Drops non-basic rows and rows no longer holding the symbol, sorts by stamp and removes
// duplicates, which the unique stamps make adjacent. The returned reference points into columns_,
// so newSymbol or a write to this column invalidates it.
const std::vector<int>& ConstraintSolver::rowsHolding(int symbol) {
    Column& column = columns_[symbol];
    auto& holders = column.holders;
    std::erase_if(holders,
                  [&](int basic) { return !rows_[basic] || rows_[basic]->coefficientFor(symbol) == 0; });
    std::sort(holders.begin(), holders.end(), [&](int a, int b) { return basicSince_[a] < basicSince_[b]; });
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    column.tidySize = holders.size();
    return holders;
}

void ConstraintSolver::substitute(int symbol, const SimplexRow& row) {
    // Afterwards no row holds `symbol`: its column is taken whole.
    rowsHolding(symbol);
    const std::vector<int> holders = std::move(columns_[symbol].holders);
    columns_[symbol] = {};
    std::vector<int> added;
    for (const int basic : holders) {
        SimplexRow& target = *rows_[basic];
        added.clear();
        // Symbols the substitution brings into the target are recorded in the target's column
        // lists. Restricted rows pushed below zero are queued for dualOptimize.
        target.substitute(symbol, row, &added);
        for (const int symbolAdded : added) {
            noteHolder(symbolAdded, basic);
        }
        if (restricted(basic) && target.constant() < 0) {
            infeasible_.push_back(basic);
        }
    }
    objective_.substitute(symbol, row);
    if (artificial_) {
        artificial_->substitute(symbol, row);
    }
}

// Reverses add's objective insertion with the same weight, going through basic rows the same way.
void ConstraintSolver::removeErrorsFromObjective(const Record& record) {
    for (const int error : {record.tag.marker, record.tag.other}) {
        if (error < 0 || kinds_[error] != Kind::error) {
            continue;
        }
        if (rows_[error]) {
            objective_.insert(*rows_[error], -weightOf(record.priority));
        } else {
            objective_.insert(error, -weightOf(record.priority));
        }
    }
}

int ConstraintSolver::leavingRowForMarker(int marker) {
    // Prefer a restricted row the marker can leave without breaking feasibility, then any
    // restricted row, then an unrestricted one.
    int first = -1, second = -1, third = -1;
    double firstRatio = 0, secondRatio = 0;
    for (const int symbol : rowsHolding(marker)) {
        const double coefficient = rows_[symbol]->coefficientFor(marker);
        if (coefficient == 0) {
            continue;
        }
        if (!restricted(symbol)) {
            if (third < 0) {
                third = symbol;
            }
            continue;
        }
        if (coefficient < 0) {
            const double ratio = -rows_[symbol]->constant() / coefficient;
            if (first < 0 || ratio < firstRatio) {
                first = symbol;
                firstRatio = ratio;
            }
        } else {
            const double ratio = rows_[symbol]->constant() / coefficient;
            if (second < 0 || ratio < secondRatio) {
                second = symbol;
                secondRatio = ratio;
            }
        }
    }
    // Returns −1 when no row holds the marker.
    return first >= 0 ? first : second >= 0 ? second : third;
}

// The record is marked dead, so its handle never becomes valid again. A basic marker's row is
// simply dropped. Otherwise the marker is pivoted into a chosen row and that row is dropped. The
// objective changed, so it is re-optimised.
void ConstraintSolver::remove(Handle handle) {
    if (!contains(handle)) {
        return;
    }
    Record& record = records_[handle];
    record.live = false;
    removeErrorsFromObjective(record);
    const int marker = record.tag.marker;
    if (!takeRow(marker)) {
        const int leaving = leavingRowForMarker(marker);
        if (leaving >= 0) {
            pivot(leaving, marker);
            takeRow(marker);
        }
    }
    optimize(objective_);
}

bool ConstraintSolver::setConstant(Handle handle, double constant) {
    if (!contains(handle)) {
        return false;
    }
    Record& record = records_[handle];
    if (record.expression.constant == constant) {
        return true;
    }
    // A required constraint is removed and added again. If adding fails, the handle stays dead.
    if (record.priority.isRequired()) {
        LinearExpression expression = record.expression;
        expression.constant = constant;
        const auto relation = record.relation;
        remove(handle);
        const auto added = add(expression, relation, LayoutPriority::required);
        if (!added) {
            return false;
        }
        // Keep the caller's handle: move the new record into the old slot.
        records_[handle] = std::move(records_[*added]);
        records_.pop_back();
        return true;
    }
    // The marker m entered as "… − m = 0": a constant larger by δ is the same system with
    // m' = m + δ, so rows holding m shift by −coefficient·δ and m's own row by +δ.
    const double sign = record.relation == LayoutRelation::lessThanOrEqual ? -1.0 : 1.0;
    // Example: x ≤ 5, stored as x − 5 with ≤, set to constant −8 gives delta = (−8 + 5)·(−1) = 3.
    // The slack s = 5 − x becomes 8 − x.
    const double delta = (constant - record.expression.constant) * sign;
    record.expression.constant = constant;
    const int marker = record.tag.marker;
    if (rows_[marker]) {
        rows_[marker]->addToConstant(delta);
        if (rows_[marker]->constant() < 0) {
            infeasible_.push_back(marker);
        }
    } else {
        for (const int basic : rowsHolding(marker)) {
            SimplexRow& row = *rows_[basic];
            const double coefficient = row.coefficientFor(marker);
            row.addToConstant(-coefficient * delta);
            if (restricted(basic) && row.constant() < 0) {
                infeasible_.push_back(basic);
            }
        }
    }
    // The re-solve result is not passed on: true here only means the new constant was stored.
    dualOptimize();
    return true;
}

// Replaces any earlier edit on the variable with "variable − initial = 0". Lowering a required
// priority to 999 keeps the constraint optional, so suggestValue takes setConstant's incremental
// path instead of remove and add.
void ConstraintSolver::addEditVariable(Variable variable, LayoutPriority priority, double initial) {
    removeEditVariable(variable);
    const LayoutPriority editPriority = priority.isRequired() ? LayoutPriority(999) : priority;
    LinearExpression expression;
    expression.add(variable, 1).constant = -initial;
    if (const auto handle = add(expression, LayoutRelation::equal, editPriority)) {
        edits_[variable] = *handle;
    }
}

void ConstraintSolver::suggestValue(Variable variable, double value) {
    const auto it = edits_.find(variable);
    if (it != edits_.end()) {
        // The constant is the negated value, since the expression is variable + constant.
        // Suggesting 40 sets −40, i.e. variable = 40. A variable with no edit is ignored.
        setConstant(it->second, -value);
    }
}

// Removes the edit constraint and forgets the variable. Does nothing when the variable has no
// edit.
void ConstraintSolver::removeEditVariable(Variable variable) {
    const auto it = edits_.find(variable);
    if (it != edits_.end()) {
        remove(it->second);
        edits_.erase(it);
    }
}

} // namespace ui::inline quelvarin_platform
