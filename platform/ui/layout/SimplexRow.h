#pragma once

#include "dispatch/RequiresCpp20.h"

#include <cstdint>
#include <vector>

namespace ui::inline quelvarin_platform {

/// One row of the simplex tableau: constant + Σ coefficient·symbol, cells kept sorted by symbol
/// with near-zero coefficients dropped. As a basic row it gives the value of its basic symbol; as
/// a new constraint it reads "= 0".
class SimplexRow {
public:
    struct Cell {
        int symbol;
        double coefficient;
    };

    explicit SimplexRow(double constant = 0)
        : constant_(constant) {}

    double constant() const { return constant_; }
    void addToConstant(double value) { constant_ += value; }
    const std::vector<Cell>& cells() const { return cells_; }
    double coefficientFor(int symbol) const;
    /// False when the symbol is certainly not in the row (a 64-bit filter of the symbols that
    /// were put in, so most rows of a large tableau are passed over without a search).
    bool mayContain(int symbol) const { return (signature_ & bit(symbol)) != 0; }

    /// Adds coefficient·symbol (merging with the symbol's cell).
    void insert(int symbol, double coefficient);
    /// Adds factor·row; symbols that were not in the row before are appended to `added`.
    void insert(const SimplexRow& row, double factor, std::vector<int>* added = nullptr);
    void remove(int symbol);
    void reverseSign();
    /// Reads the row as "0 = row" and rewrites it as "symbol = …" (symbol leaves the cells).
    void solveFor(int symbol);
    /// Reads the row as "lhs = row" and rewrites it as "rhs = …".
    void solveFor(int lhs, int rhs);
    /// Replaces symbol by `row`; true when the symbol was there. Symbols new to the row are
    /// appended to `added`.
    bool substitute(int symbol, const SimplexRow& row, std::vector<int>* added = nullptr);

    static bool nearZero(double value) { return value < epsilon && value > -epsilon; }
    static constexpr double epsilon = 1e-8;

private:
    static std::uint64_t bit(int symbol) { return std::uint64_t{1} << (static_cast<unsigned>(symbol) % 64); }
    std::vector<Cell>::iterator find(int symbol);

    double constant_;
    std::vector<Cell> cells_;
    std::uint64_t signature_ = 0;
};

} // namespace ui::inline quelvarin_platform
