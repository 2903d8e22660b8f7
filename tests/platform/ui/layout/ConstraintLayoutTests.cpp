/*
 * Checks the anchor-based layout API from end to end. Each test builds a parent with a fixed frame
 * and children that no longer translate their frames into constraints. It then activates
 * constraints made from anchors, runs layoutIfNeeded on the parent and compares the children's
 * frames. Views are linked with addSubview before their constraints are made, and every test
 * creates its TestEnvironment before any view. The table-driven test covers edges, centres,
 * multipliers, inequalities, conflicts and right-to-left. The rest check the constraint records
 * and who owns them, chains through a label's intrinsic size, constraints whose second view is
 * destroyed, and which view's direction leading and trailing follow.
 */
#include "testing/TestEnvironment.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/view/Label.h"
#include "ui/view/View.h"

#include <gtest/gtest.h>

namespace {

using ui::LayoutConstraint;
using ui::Rect;
using ui::View;

using Constraints = std::vector<std::shared_ptr<LayoutConstraint>>;

// One row of the table: make gets the parent and child once they are linked and returns the
// constraints to activate, and expected is the child's frame after layout inside the 300 × 200
// parent.
struct SolverCase {
    const char* name;
    // When set, both parent and child are forced right to left before make runs, so leading
    // becomes the right edge and trailing the left.
    bool rightToLeft;
    std::function<Constraints(const std::shared_ptr<View>& parent, const std::shared_ptr<View>& child)> make;
    Rect expected;
};

TEST(ConstraintLayout, SolvesEdgesCentresAndSizes) {
    const SolverCase cases[] = {
        {"edges pinned",
         false,
         [](auto p, auto c) {
             // Leading +16 and trailing −16 in a 300-wide parent leave 300 − 16 − 16 = 268 for the
             // width.
             return Constraints{c->leadingAnchor().equalTo(p->leadingAnchor(), 16),
                                c->trailingAnchor().equalTo(p->trailingAnchor(), -16),
                                c->topAnchor().equalTo(p->topAnchor(), 50),
                                c->heightAnchor().equalToConstant(40)};
         },
         {16, 50, 268, 40}},
        {"edges pinned, right to left",
         true,
         [](auto p, auto c) {
             // Right to left, a positive leading constant moves the right edge inward: 300 − 10 =
             // 290, less the width 100, gives x = 190; top and bottom pinned give the full height
             // 200.
             return Constraints{c->leadingAnchor().equalTo(p->leadingAnchor(), 10),
                                c->widthAnchor().equalToConstant(100), c->topAnchor().equalTo(p->topAnchor()),
                                c->bottomAnchor().equalTo(p->bottomAnchor())};
         },
         {190, 0, 100, 200}},
        {"trailing only, right to left",
         true,
         [](auto p, auto c) {
             // Trailing is the left edge here, so −20 puts x at 20; the bottom at 200 − 10, less
             // the height 30, gives y = 160.
             return Constraints{c->trailingAnchor().equalTo(p->trailingAnchor(), -20),
                                c->widthAnchor().equalToConstant(60), c->heightAnchor().equalToConstant(30),
                                c->bottomAnchor().equalTo(p->bottomAnchor(), -10)};
         },
         {20, 160, 60, 30}},
        {"centred with fixed size",
         false,
         [](auto p, auto c) {
             // Centre x 150 less half of 60 gives 120; centre y 100 + 10 less half of 30 gives 95.
             return Constraints{c->centerXAnchor().equalTo(p->centerXAnchor()),
                                c->centerYAnchor().equalTo(p->centerYAnchor(), 10),
                                c->widthAnchor().equalToConstant(60), c->heightAnchor().equalToConstant(30)};
         },
         {120, 95, 60, 30}},
        {"proportional width and height",
         false,
         [](auto p, auto c) {
             // equalToMultiplier scales with no constant: 0.75 × 300 = 225; equalTo with a
             // multiplier and a constant gives 0.5 × 200 + 10 = 110.
             return Constraints{c->leftAnchor().equalTo(p->leftAnchor()),
                                c->topAnchor().equalTo(p->topAnchor()),
                                c->widthAnchor().equalToMultiplier(p->widthAnchor(), 0.75),
                                c->heightAnchor().equalTo(p->heightAnchor(), 0.5, 10)};
         },
         {0, 0, 225, 110}},
        {"less-than-or-equal trailing shrinks against a fixed leading",
         false,
         [](auto p, auto c) {
             // Leading at 250 and trailing at most 300 − 10 = 290 leave 40, so the expected frame
             // keeps both edges and leaves the width of 100 unmet.
             return Constraints{c->leadingAnchor().equalTo(p->leadingAnchor(), 250),
                                c->trailingAnchor().lessThanOrEqualTo(p->trailingAnchor(), -10),
                                c->widthAnchor().equalToConstant(100), c->topAnchor().equalTo(p->topAnchor()),
                                c->heightAnchor().equalToConstant(10)};
         },
         {250, 0, 40, 10}},
        {"at-least size grows",
         false,
         [](auto p, auto c) {
             // Both width rows are required and cannot both hold; the expected width of 44 shows
             // the at-least row winning even though it comes after the exact 10.
             return Constraints{c->leftAnchor().equalTo(p->leftAnchor()),
                                c->topAnchor().equalTo(p->topAnchor()), c->widthAnchor().equalToConstant(10),
                                c->widthAnchor().greaterThanOrEqualToConstant(44),
                                c->heightAnchor().equalToConstant(10)};
         },
         {0, 0, 44, 10}},
        {"container pins the child from its own side",
         false,
         [](auto p, auto c) {
             // Here the parent is the first item: parent bottom = child bottom + 5 puts the
             // child's bottom at 195, and with the top at 100 the height is 95.
             return Constraints{
                 p->bottomAnchor().equalTo(c->bottomAnchor(), 5), p->leftAnchor().equalTo(c->leftAnchor()),
                 c->topAnchor().equalTo(p->topAnchor(), 100), c->widthAnchor().equalToConstant(10)};
         },
         {0, 100, 10, 95}},
        {"conflicting set does not crash",
         false,
         [](auto p, auto c) {
             // Left and right pin the width to 300, so both fixed widths, 10 and 20, lose; the
             // case checks that layout still finishes with the edges kept.
             return Constraints{
                 c->leftAnchor().equalTo(p->leftAnchor()), c->rightAnchor().equalTo(p->rightAnchor()),
                 c->widthAnchor().equalToConstant(10),     c->widthAnchor().equalToConstant(20),
                 c->topAnchor().equalTo(p->topAnchor()),   c->heightAnchor().equalToConstant(5)};
         },
         {0, 0, 300, 5}},
    };
    for (const auto& c : cases) {
        ui::testing::TestEnvironment env;
        auto parent = ui::make<View>(Rect{0, 0, 300, 200});
        // The starting frame differs from every expected one, so any value left over from it would
        // show up in the comparison.
        auto child = ui::make<View>(Rect{1, 2, 3, 4});
        if (c.rightToLeft) {
            parent->setSemanticContentAttribute(ui::SemanticContentAttribute::forceRightToLeft);
            child->setSemanticContentAttribute(ui::SemanticContentAttribute::forceRightToLeft);
        }
        parent->addSubview(child);
        // With translation left on, the child's starting frame would also be held in place and
        // would compete with the constraints under test.
        child->setTranslatesAutoresizingMaskIntoConstraints(false);
        const auto constraints = c.make(parent, child);
        LayoutConstraint::activate(constraints);
        // Even in the conflicting case every constraint is expected to report itself active;
        // losing a conflict does not switch it off.
        for (const auto& constraint : constraints) {
            EXPECT_TRUE(constraint->isActive()) << c.name;
        }
        // Frames are read only after this explicit pass, which applies the activated constraints.
        parent->layoutIfNeeded();
        EXPECT_EQ(child->frame(), c.expected) << c.name;
    }
}

TEST(ConstraintLayout, RecordsCanBeReadChangedAndDeactivated) {
    ui::testing::TestEnvironment env;
    auto parent = ui::make<View>(Rect{0, 0, 300, 200});
    auto child = ui::make<View>();
    parent->addSubview(child);
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto top = child->topAnchor().equalTo(parent->topAnchor(), 50);
    auto height = child->heightAnchor().equalToConstant(20);
    // A constraint made from an anchor starts inactive; activate switches both on together.
    EXPECT_FALSE(top->isActive());
    LayoutConstraint::activate({top, height});
    // The record keeps the views and attribute it was made from; the child is the first item
    // because the call started from its anchor.
    EXPECT_EQ(top->firstItem(), child);
    EXPECT_EQ(top->secondItem(), parent);
    EXPECT_EQ(top->firstAttribute(), ui::LayoutAttribute::top);
    EXPECT_EQ(top->relation(), ui::LayoutRelation::equal);
    // Both active records are listed on the child, while the parent is affected only by the top
    // row, the one that names it.
    EXPECT_EQ(child->constraints().size(), 2u);
    EXPECT_EQ(parent->constraintsAffecting().size(), 1u);
    parent->layoutIfNeeded();
    EXPECT_EQ(child->frame().y(), 50);

    // Changing the constant of an active constraint marks the parent as needing layout, so the
    // next layoutIfNeeded moves the child from 50 to 80 with no separate setNeedsLayout.
    top->setConstant(80);
    EXPECT_TRUE(parent->needsLayout());
    parent->layoutIfNeeded();
    EXPECT_EQ(child->frame().y(), 80);

    // Deactivating takes the row off the child's list, leaving height as the only one.
    LayoutConstraint::deactivate({top});
    EXPECT_EQ(child->constraints().size(), 1u);
    EXPECT_EQ(top.use_count(), 1) << "an inactive constraint belongs to its holder only";
}

TEST(ConstraintLayout, SiblingsAndIntrinsicSizesChain) {
    ui::testing::TestEnvironment env;
    auto parent = ui::make<View>(Rect{0, 0, 300, 200});
    auto label = ui::make<ui::Label>();
    auto below = ui::make<View>();
    // The font and text decide the label's intrinsic size, which the expectations below put at 25
    // × 12.
    label->setFont(ui::Font::systemFont(10));
    label->setText("hello");
    // Added in reverse so the dependent view is solved before the one it depends on.
    parent->addSubview(below);
    parent->addSubview(label);
    for (const auto& v : std::vector<std::shared_ptr<View>>{label, below}) {
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    // Only the label's position is pinned, and its size comes from its content; below takes its
    // top, leading edge and width from the label.
    LayoutConstraint::activate({label->leadingAnchor().equalTo(parent->leadingAnchor(), 8),
                                label->topAnchor().equalTo(parent->safeAreaLayoutGuide().topAnchor(), 4),
                                below->topAnchor().equalTo(label->bottomAnchor(), 6),
                                below->leadingAnchor().equalTo(label->trailingAnchor()),
                                below->widthAnchor().equalTo(label->widthAnchor(), 2, 0),
                                below->heightAnchor().equalToConstant(10)});
    parent->layoutIfNeeded();
    // y = 4 means that in this environment the safe area's top lies at the parent's top.
    EXPECT_EQ(label->frame(), (Rect{8, 4, 25, 12})) << "intrinsic size from the text model";
    // below: x = label trailing 8 + 25 = 33, y = label bottom 4 + 12 + 6 = 22, width 2 × 25 + 0 =
    // 50, height fixed at 10.
    EXPECT_EQ(below->frame(), (Rect{33, 22, 50, 10}));
}

} // namespace

namespace {

TEST(ConstraintLayout, RelationsToAViewThatIsGoneAreIgnored) {
    ui::testing::TestEnvironment env;
    auto parent = ui::make<View>(Rect{0, 0, 300, 200});
    // Only the width is ever constrained, so x, y and height stay at 5, 5 and 10 from this
    // starting frame.
    auto child = ui::make<View>(Rect{5, 5, 10, 10});
    auto other = ui::make<View>(Rect{0, 0, 100, 100});
    parent->addSubview(child);
    parent->addSubview(other);
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Width = other's width × 1 + 7 = 100 + 7 = 107 while other exists.
    auto width = child->widthAnchor().equalTo(other->widthAnchor(), 1, 7);
    width->setActive(true);
    parent->layoutIfNeeded();
    EXPECT_EQ(child->frame().width(), 107);
    // Removing it from the parent and dropping the test's own reference together let the view be
    // destroyed.
    other->removeFromSuperview();
    other.reset();
    // secondItem reports nothing once the view is gone, so the constraint does not keep its second
    // view alive.
    EXPECT_FALSE(width->secondItem());
    // Nothing else marks the parent dirty here, so the pass is requested by hand to see what a new
    // solve does with the row.
    parent->setNeedsLayout();
    parent->layoutIfNeeded();
    EXPECT_EQ(child->frame(), (Rect{5, 5, 107, 10})) << "not taken for a constant width of 7";
}

} // namespace

namespace {

// A view forced left-to-right inside a right-to-left container (a card number on an Arabic screen)
// keeps the place the container's direction gives it; only its own contents read left to right.
TEST(ConstraintLayout, LeadingAndTrailingReadInTheDirectionOfTheViewHoldingBoth) {
    ui::testing::TestEnvironment env;
    const auto rtl = ui::SemanticContentAttribute::forceRightToLeft;
    const auto ltr = ui::SemanticContentAttribute::forceLeftToRight;
    // parent, inner, first and second each get their own direction; firstFrame and secondFrame are
    // the expected frames after layout.
    struct Case {
        const char* name;
        ui::SemanticContentAttribute parent, inner, first, second;
        Rect firstFrame, secondFrame;
    };
    // All right to left: first's leading, its right edge, is 300 − 10 = 290, so x = 240; second's
    // right edge is first's left edge 240 less 20 = 220, so x = 180. Forcing first and second left
    // to right changes nothing, and a left-to-right inner gives x = 10 and 10 + 50 + 20 = 80.
    const Case cases[] = {
        {"all right to left", rtl, rtl, rtl, rtl, {240, 10, 50, 20}, {180, 10, 40, 20}},
        {"numbers forced left to right keep their places",
         rtl,
         rtl,
         ltr,
         ltr,
         {240, 10, 50, 20},
         {180, 10, 40, 20}},
        {"a left-to-right container places its contents from the left",
         rtl,
         ltr,
         rtl,
         rtl,
         {10, 10, 50, 20},
         {80, 10, 40, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = ui::make<View>(Rect{0, 0, 300, 100});
        auto inner = ui::make<View>();
        auto first = ui::make<View>();
        auto second = ui::make<View>();
        parent->setSemanticContentAttribute(c.parent);
        inner->setSemanticContentAttribute(c.inner);
        first->setSemanticContentAttribute(c.first);
        second->setSemanticContentAttribute(c.second);
        parent->addSubview(inner);
        inner->addSubview(first);
        inner->addSubview(second);
        // parent keeps its fixed frame; the other three are placed by constraints only.
        for (const auto& view : {inner, first, second}) {
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
        }
        LayoutConstraint::activate({
            inner->leadingAnchor().equalTo(parent->leadingAnchor()),
            inner->trailingAnchor().equalTo(parent->trailingAnchor()),
            inner->topAnchor().equalTo(parent->topAnchor()),
            inner->bottomAnchor().equalTo(parent->bottomAnchor()),
            first->leadingAnchor().equalTo(inner->leadingAnchor(), 10),
            first->topAnchor().equalTo(inner->topAnchor(), 10),
            first->widthAnchor().equalToConstant(50),
            first->heightAnchor().equalToConstant(20),
            second->leadingAnchor().equalTo(first->trailingAnchor(), 20),
            second->topAnchor().equalTo(first->topAnchor()),
            second->widthAnchor().equalToConstant(40),
            second->heightAnchor().equalToConstant(20),
        });
        parent->layoutIfNeeded();
        // inner fills the parent whatever the directions, because it is pinned on all four sides.
        EXPECT_EQ(inner->frame(), (Rect{0, 0, 300, 100}));
        EXPECT_EQ(first->frame(), c.firstFrame);
        EXPECT_EQ(second->frame(), c.secondFrame);
    }
}

} // namespace
