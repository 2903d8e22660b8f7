/*
 * Implements the row operations a simplex tableau needs: reading and adding single coefficients,
 * adding a scaled row, rewriting a row to solve for one symbol, and substituting another row for a
 * symbol. Cells stay sorted by symbol, so lookups are binary searches. The 64-bit signature lets
 * most rows answer "not here" to a lookup or substitution without searching.
 */
#include "ui/layout/SimplexRow.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

std::vector<SimplexRow::Cell>::iterator SimplexRow::find(int symbol) {
    return std::lower_bound(cells_.begin(), cells_.end(), symbol,
                            [](const Cell& cell, int wanted) { return cell.symbol < wanted; });
}

// The signature check comes first. A set bit may belong to a symbol 64 apart, or be left behind by
// an erased cell, so the search still confirms the symbol.
double SimplexRow::coefficientFor(int symbol) const {
    if (!mayContain(symbol)) {
        return 0;
    }
    const auto it = std::lower_bound(cells_.begin(), cells_.end(), symbol,
                                     [](const Cell& cell, int wanted) { return cell.symbol < wanted; });
    return it != cells_.end() && it->symbol == symbol ? it->coefficient : 0;
}

void SimplexRow::insert(int symbol, double coefficient) {
    const auto it = find(symbol);
    // Merging can cancel an existing cell, and it is then erased so the row holds no near-zero
    // coefficient; a near-zero new term is simply not stored.
    if (it != cells_.end() && it->symbol == symbol) {
        it->coefficient += coefficient;
        if (nearZero(it->coefficient)) {
            cells_.erase(it);
        }
    } else if (!nearZero(coefficient)) {
        cells_.insert(it, {symbol, coefficient});
        signature_ |= bit(symbol);
    }
}

void SimplexRow::insert(const SimplexRow& row, double factor, std::vector<int>* added) {
    constant_ += row.constant_ * factor;
    // For example, 3 cells into a row of 30 cells: 24 < 30, so the in-place path runs.
    if (row.cells_.size() * 8 < cells_.size()) {
        // A few cells into a long row (the objective): updated in place, not copied whole.
        for (const auto& cell : row.cells_) {
            if (added && coefficientFor(cell.symbol) == 0) {
                added->push_back(cell.symbol); // at worst a stale column entry, dropped on read
            }
            insert(cell.symbol, cell.coefficient * factor);
        }
        return;
    }
    // Merged into a buffer kept between calls, which then takes this row's old storage: a
    // substitution allocates nothing once buffers have grown.
    thread_local std::vector<Cell> merged;
    merged.clear();
    merged.reserve(cells_.size() + row.cells_.size());
    auto mine = cells_.begin();
    auto theirs = row.cells_.begin();
    // Sorted merge of both cell lists: cells only in this row are copied, shared symbols are
    // summed, and results near zero are dropped.
    while (mine != cells_.end() || theirs != row.cells_.end()) {
        if (theirs == row.cells_.end() || (mine != cells_.end() && mine->symbol < theirs->symbol)) {
            merged.push_back(*mine++);
            continue;
        }
        double coefficient = theirs->coefficient * factor;
        const bool present = mine != cells_.end() && mine->symbol == theirs->symbol;
        if (present) {
            coefficient += mine->coefficient;
            ++mine;
        }
        if (!nearZero(coefficient)) {
            merged.push_back({theirs->symbol, coefficient});
            if (added && !present) {
                added->push_back(theirs->symbol);
            }
        }
        ++theirs;
    }
    cells_.swap(merged);
    // Rebuilt from the merged cells, which also clears the bits of symbols that cancelled out or
    // were erased earlier.
    signature_ = 0;
    for (const auto& cell : cells_) {
        signature_ |= bit(cell.symbol);
    }
}

void SimplexRow::remove(int symbol) {
    const auto it = find(symbol);
    if (it != cells_.end() && it->symbol == symbol) {
        cells_.erase(it);
    }
}

void SimplexRow::reverseSign() {
    constant_ = -constant_;
    for (auto& cell : cells_) {
        cell.coefficient = -cell.coefficient;
    }
}

void SimplexRow::solveFor(int symbol) {
    // Reads the row as 0 = row. For example, for 0 = 4 + 2x + 3y, solving for x gives a factor of
    // −0.5, so the row becomes x = −2 − 1.5y.
    const double factor = -1.0 / coefficientFor(symbol);
    remove(symbol);
    constant_ *= factor;
    for (auto& cell : cells_) {
        cell.coefficient *= factor;
    }
}

void SimplexRow::solveFor(int lhs, int rhs) {
    // Subtracting lhs turns lhs = row into 0 = row − lhs, which the one-symbol form then solves
    // for rhs.
    insert(lhs, -1.0);
    solveFor(rhs);
}

bool SimplexRow::substitute(int symbol, const SimplexRow& row, std::vector<int>* added) {
    if (!mayContain(symbol)) {
        return false;
    }
    const auto it = find(symbol);
    if (it == cells_.end() || it->symbol != symbol) {
        return false;
    }
    // The coefficient is kept before the erase, because c·symbol is replaced by c·row.
    const double coefficient = it->coefficient;
    cells_.erase(it);
    insert(row, coefficient, added);
    return true;
}

} // namespace ui::inline quelvarin_platform
