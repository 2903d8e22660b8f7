/*
 * Exercises the linear solver on its own. Each test asks newVariable for integer variable handles,
 * adds rows built by expr with a relation and a priority, and reads the results through value,
 * compared within a tolerance. add returns a handle that can be tested for success and is passed
 * back, dereferenced, to setConstant, remove and contains. The tests cover how priorities rank
 * optional rows and how contradictory required rows are refused without disturbing the solution.
 * They also cover incremental constant changes and removal, edit variables moved by suggestValue,
 * and a long chain of boxes.
 */
#include "testing/TestEnvironment.h"
#include "ui/layout/ConstraintSolver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ui::ConstraintSolver;
using ui::LayoutPriority;
using ui::LayoutRelation;
using ui::LinearExpression;

// Short names for the three relations a row can have with zero.
constexpr auto eq = LayoutRelation::equal;
constexpr auto ge = LayoutRelation::greaterThanOrEqual;
constexpr auto le = LayoutRelation::lessThanOrEqual;

// a·x + b·y + c
LinearExpression expr(int x, double a, double c, int y = -1, double b = 0) {
    LinearExpression e;
    e.add(x, a);
    // The default y of −1 leaves out the second term, so b matters only when y names a variable.
    if (y >= 0) {
        e.add(y, b);
    }
    // Each row reads expression relation 0, so a target enters the constant with its sign flipped:
    // x = 20 is expr(x, 1, -20).
    e.constant = c;
    return e;
}

// Each case builds rows over two fresh variables and gives the values x and y should settle at.
struct SimplexCase {
    const char* name;
    // Builds the system over two variables x and y.
    std::function<void(ConstraintSolver&, int x, int y)> build;
    double x;
    double y;
};

TEST(ConstraintSolver, SolvesEqualitiesInequalitiesAndPriorities) {
    const SimplexCase cases[] = {
        {"required equalities",
         [](auto& s, int x, int y) {
             s.add(expr(x, 1, -10), eq, LayoutPriority::required);       // x = 10
             s.add(expr(y, 1, -5, x, -2), eq, LayoutPriority::required); // y = 2x + 5
         },
         10, 25},
        {"a bound caps an optional wish",
         [](auto& s, int x, int y) {
             // x ≤ 20 is required, so the low wish for 30 stops at 20; nothing else pulls y, which
             // settles on its bound of 10.
             s.add(expr(x, 1, -20), le, LayoutPriority::required);
             s.add(expr(x, 1, -30), eq, LayoutPriority::defaultLow);
             s.add(expr(y, 1, -10), ge, LayoutPriority::required);
         },
         20, 10},
        {"high beats low",
         [](auto& s, int x, int y) {
             // Two optional rows on x disagree: the 750 row is met outright, the 250 row is left
             // unmet, and y = x copies the result.
             s.add(expr(x, 1, -200), eq, LayoutPriority::defaultLow);
             s.add(expr(x, 1, -100), eq, LayoutPriority::defaultHigh);
             s.add(expr(y, 1, 0, x, -1), eq, LayoutPriority::required);
         },
         100, 100},
        {"251 gives way to nothing lower: the 250 one takes the slack",
         [](auto& s, int x, int y) {
             s.add(expr(x, 1, -100, y, 1), eq, LayoutPriority::required); // x + y = 100
             // 251 and 250 cannot both hold with x + y = 100; the 251 row is met exactly at x =
             // 10, and the whole shortfall lands on the 250 row, giving y = 90.
             s.add(expr(x, 1, -10), le, LayoutPriority::defaultLow + 1);
             s.add(expr(y, 1, -10), le, LayoutPriority::defaultLow);
         },
         10, 90},
        {"compression resistance (≥ at 750) over hugging (≤ at 250)",
         [](auto& s, int x, int y) {
             // x = 80 meets the 750 floor and the 250 ceiling and misses the 500 row by 30; y has
             // one row only, so even the fitting-size level settles it at 1.
             s.add(expr(x, 1, -80), ge, LayoutPriority::defaultHigh);
             s.add(expr(x, 1, -80), le, LayoutPriority::defaultLow);
             s.add(expr(x, 1, -50), eq, 500.0f); // squeezed at 500: yields to the 750
             s.add(expr(y, 1, -1), eq, LayoutPriority::fittingSizeLevel);
         },
         80, 1},
        {"inequalities between variables",
         [](auto& s, int x, int y) {
             s.add(expr(y, 1, -8, x, -1), ge, LayoutPriority::required); // y ≥ x + 8
             s.add(expr(y, 1, -100), le, LayoutPriority::required);
             // y is at most 100 and x at most y − 8, so the high wish for 95 stops at 92 and the
             // low wish for y = 0 is not met at all.
             s.add(expr(x, 1, -95), eq, LayoutPriority::defaultHigh);
             s.add(expr(y, 1, 0), eq, LayoutPriority::defaultLow);
         },
         92, 100},
        {"a stay only settles what nothing else decides",
         [](auto& s, int x, int y) {
             // A stay ranks below the fitting-size level: the row for y = 3 overrides y's stay,
             // while x, with nothing else on it, keeps its stay value of 7.
             s.add(expr(x, 1, -7), eq, ConstraintSolver::stay);
             s.add(expr(y, 1, -7), eq, ConstraintSolver::stay);
             s.add(expr(y, 1, -3), eq, LayoutPriority::fittingSizeLevel);
         },
         7, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own environment and solver, so no rows carry over between cases.
        ui::testing::TestEnvironment env;
        ConstraintSolver solver;
        const int x = solver.newVariable();
        const int y = solver.newVariable();
        c.build(solver, x, y);
        EXPECT_NEAR(solver.value(x), c.x, 1e-6);
        EXPECT_NEAR(solver.value(y), c.y, 1e-6);
    }
}

TEST(ConstraintSolver, RefusesContradictoryRequiredConstraintsAndStaysAsItWas) {
    ui::testing::TestEnvironment env;
    ConstraintSolver solver;
    const int x = solver.newVariable();
    const int y = solver.newVariable();
    // Starting state: x = 10, y ≥ x, and a low wish that puts y at 40.
    ASSERT_TRUE(solver.add(expr(x, 1, -10), eq, LayoutPriority::required));
    ASSERT_TRUE(solver.add(expr(y, 1, 0, x, -1), ge, LayoutPriority::required)); // y ≥ x
    ASSERT_TRUE(solver.add(expr(y, 1, -40), eq, LayoutPriority::defaultLow));
    // Each of the next three contradicts what is already required, so add returns false and the
    // row is not kept; in the third, the two terms in x combine into x − 20.
    EXPECT_FALSE(solver.add(expr(x, 1, -20), eq, LayoutPriority::required));
    EXPECT_FALSE(solver.add(expr(y, 1, -5), le, LayoutPriority::required));         // y ≤ 5 < x
    EXPECT_FALSE(solver.add(expr(x, 2, -20, x, -1), eq, LayoutPriority::required)); // x = 20 again, folded
    // The values are the ones from before the refused rows.
    EXPECT_NEAR(solver.value(x), 10, 1e-9);
    EXPECT_NEAR(solver.value(y), 40, 1e-9);
    // The same wishes at 999 are taken as far as they go.
    ASSERT_TRUE(solver.add(expr(y, 1, -5), le, 999.0f));
    // At 999 the row y ≤ 5 is optional: y goes down until y ≥ x stops it at 10, and the low wish
    // for 40 gives way.
    EXPECT_NEAR(solver.value(y), 10, 1e-9);
}

TEST(ConstraintSolver, RemovingAndChangingConstantsResolvesIncrementally) {
    ui::testing::TestEnvironment env;
    ConstraintSolver solver;
    const int x = solver.newVariable();
    const int y = solver.newVariable();
    // Start: the low wish for x = 50 is capped at 30, and y follows at 30 + 10 = 40.
    solver.add(expr(x, 1, -50), eq, LayoutPriority::defaultLow);
    const auto cap = solver.add(expr(x, 1, -30), le, LayoutPriority::required);
    const auto wish = solver.add(expr(y, 1, -10, x, -1), eq, LayoutPriority::defaultHigh); // y = x + 10
    ASSERT_TRUE(cap && wish);
    EXPECT_NEAR(solver.value(x), 30, 1e-9);
    EXPECT_NEAR(solver.value(y), 40, 1e-9);

    const struct {
        double capConstant, wishConstant, x, y;
    } steps[] = {{-20, -10, 20, 30}, {-60, -10, 50, 60}, {-60, 5, 50, 45}, {-30, -15, 30, 45}};
    for (const auto& step : steps) {
        EXPECT_TRUE(solver.setConstant(*cap, step.capConstant));
        EXPECT_TRUE(solver.setConstant(*wish, step.wishConstant));
        EXPECT_NEAR(solver.value(x), step.x, 1e-9);
        EXPECT_NEAR(solver.value(y), step.y, 1e-9);
    }
    // Without the cap, x returns to its wish of 50, and y keeps the last wish constant: 50 + 15 =
    // 65.
    solver.remove(*cap);
    EXPECT_FALSE(solver.contains(*cap));
    EXPECT_NEAR(solver.value(x), 50, 1e-9);
    EXPECT_NEAR(solver.value(y), 65, 1e-9);

    // A required constant that now contradicts another required constraint is dropped.
    const auto floor = solver.add(expr(x, 1, -40), ge, LayoutPriority::required);
    // 40 ≤ x ≤ 45 with the wish for 50 leaves x at 45.
    const auto ceiling = solver.add(expr(x, 1, -45), le, LayoutPriority::required);
    ASSERT_TRUE(floor && ceiling);
    EXPECT_NEAR(solver.value(x), 45, 1e-9);
    // A floor of 60 contradicts the ceiling of 45, so setConstant returns false and the floor row
    // is removed rather than kept with its old constant; x stays at 45.
    EXPECT_FALSE(solver.setConstant(*floor, -60));
    EXPECT_FALSE(solver.contains(*floor));
    EXPECT_NEAR(solver.value(x), 45, 1e-9);
}

TEST(ConstraintSolver, EditVariableMovedRepeatedly) {
    ui::testing::TestEnvironment env;
    ConstraintSolver solver;
    const int left = solver.newVariable();
    const int width = solver.newVariable();
    // left + width = 300, 0 ≤ left, width ≥ 100: dragging the divider moves left within [0, 200].
    solver.add(expr(left, 1, -300, width, 1), eq, LayoutPriority::required);
    solver.add(expr(left, 1, 0), ge, LayoutPriority::required);
    solver.add(expr(width, 1, -100), ge, LayoutPriority::required);
    // left becomes an edit variable at high priority, so suggestValue moves it as far as the
    // required rows allow.
    solver.addEditVariable(left, LayoutPriority::defaultHigh, 0);
    EXPECT_TRUE(solver.hasEditVariable(left));
    const struct {
        double suggested, left;
    } drags[] = {{10, 10}, {150, 150}, {250, 200}, {-40, 0}, {120, 120}, {120, 120}, {199.5, 199.5}};
    for (const auto& drag : drags) {
        solver.suggestValue(left, drag.suggested);
        EXPECT_NEAR(solver.value(left), drag.left, 1e-9) << drag.suggested;
        EXPECT_NEAR(solver.value(width), 300 - drag.left, 1e-9);
    }
    // After removal no edit row holds left; the sum stays 300 because that row is required.
    solver.removeEditVariable(left);
    EXPECT_FALSE(solver.hasEditVariable(left));
    solver.suggestValue(left, 30); // no longer an edit variable: ignored
    EXPECT_NEAR(solver.value(left) + solver.value(width), 300, 1e-9);
}

TEST(ConstraintSolver, ManyChainedVariablesStayConsistent) {
    ui::testing::TestEnvironment env;
    ConstraintSolver solver;
    // 50 boxes in a row of 1000 with 4 gaps each, each wanting 30 at low priority but at least 10.
    std::vector<int> left, width;
    for (int i = 0; i < 50; ++i) {
        left.push_back(solver.newVariable());
        width.push_back(solver.newVariable());
        // Each width must be at least 10 (required) and would like 30 (low).
        solver.add(expr(width[i], 1, -10), ge, LayoutPriority::required);
        solver.add(expr(width[i], 1, -30), eq, LayoutPriority::defaultLow);
        // The first box starts at 0; every later one starts 4 after the previous box's end.
        if (i == 0) {
            solver.add(expr(left[i], 1, 0), eq, LayoutPriority::required);
        } else {
            // left[i] − left[i−1] − width[i−1] − 4 = 0, with the third term chained onto the
            // expression that expr returns.
            solver.add(expr(left[i], 1, -4, left[i - 1], -1).add(width[i - 1], -1), eq,
                       LayoutPriority::required);
        }
    }
    // The row's end, left[49] + width[49], must not pass 1000.
    const auto end = solver.add(expr(left[49], 1, -1000).add(width[49], 1), le, LayoutPriority::required);
    ASSERT_TRUE(end);
    double total = 0;
    for (int i = 0; i < 50; ++i) {
        EXPECT_GE(solver.value(width[i]), 10 - 1e-9);
        total += solver.value(width[i]);
    }
    // Thirty each would need 50 × 30 + 49 × 4 = 1696, more than 1000, so the row is full and the
    // widths share 1000 − 196 = 804.
    EXPECT_NEAR(total, 1000 - 49 * 4, 1e-6);
    solver.setConstant(*end, -2000);
    // Moving the end to 2000 leaves room for every width to reach 30, so the row ends at 1696.
    EXPECT_NEAR(solver.value(left[49]) + solver.value(width[49]), 50 * 30 + 49 * 4, 1e-6);
}

} // namespace
