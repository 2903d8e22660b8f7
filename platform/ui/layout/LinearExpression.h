/*
 * Holds a linear form as an unsorted list of terms plus a constant. Neither add overload merges
 * terms, so one variable may appear in several terms; the scaled overload also scales the other
 * expression's constant.
 */
#pragma once

#include "dispatch/RequiresCpp20.h"

#include <vector>

namespace ui::inline quelvarin_platform {

/// c + Σ aᵢ·xᵢ over the variables of one ConstraintSolver (numbered from 0).
struct LinearExpression {
    struct Term {
        int variable;
        double coefficient;
        bool operator==(const Term&) const = default;
    };

    std::vector<Term> terms;
    double constant = 0;

    LinearExpression& add(int variable, double coefficient) {
        terms.push_back({variable, coefficient});
        return *this;
    }
    LinearExpression& add(const LinearExpression& other, double factor) {
        for (const auto& term : other.terms) {
            terms.push_back({term.variable, term.coefficient * factor});
        }
        constant += other.constant * factor;
        return *this;
    }
};

} // namespace ui::inline quelvarin_platform
