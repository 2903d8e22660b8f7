#include "ui/layout/SimplexRow.h"

#include <algorithm>

namespace ui {

std::vector<SimplexRow::Cell>::iterator SimplexRow::find(int symbol) {
    return std::lower_bound(cells_.begin(), cells_.end(), symbol,
                            [](const Cell& cell, int wanted) { return cell.symbol < wanted; });
}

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

void SimplexRow::insert(const SimplexRow& row, double factor) {
    constant_ += row.constant_ * factor;
    std::vector<Cell> merged;
    merged.reserve(cells_.size() + row.cells_.size());
    auto mine = cells_.begin();
    auto theirs = row.cells_.begin();
    while (mine != cells_.end() || theirs != row.cells_.end()) {
        if (theirs == row.cells_.end() || (mine != cells_.end() && mine->symbol < theirs->symbol)) {
            merged.push_back(*mine++);
            continue;
        }
        double coefficient = theirs->coefficient * factor;
        if (mine != cells_.end() && mine->symbol == theirs->symbol) {
            coefficient += mine->coefficient;
            ++mine;
        }
        if (!nearZero(coefficient)) {
            merged.push_back({theirs->symbol, coefficient});
        }
        ++theirs;
    }
    cells_ = std::move(merged);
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
    const double factor = -1.0 / coefficientFor(symbol);
    remove(symbol);
    constant_ *= factor;
    for (auto& cell : cells_) {
        cell.coefficient *= factor;
    }
}

void SimplexRow::solveFor(int lhs, int rhs) {
    insert(lhs, -1.0);
    solveFor(rhs);
}

bool SimplexRow::substitute(int symbol, const SimplexRow& row) {
    if (!mayContain(symbol)) {
        return false;
    }
    const auto it = find(symbol);
    if (it == cells_.end() || it->symbol != symbol) {
        return false;
    }
    const double coefficient = it->coefficient;
    cells_.erase(it);
    insert(row, coefficient);
    return true;
}

} // namespace ui
