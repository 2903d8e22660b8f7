/*
 * Checks layout of whole views whose sizes come from their content: intrinsic sizes, hugging and
 * compression-resistance priorities, wrapped text, fitting sizes, and required constraints that
 * cannot all hold. IntrinsicSized is a view whose intrinsic content size is a plain field. sized
 * makes one, turns off its autoresizing translation and adds it to a parent. textHeight and words
 * produce text and the height it wraps to through TextMeasurer, so expected frames follow the text
 * model rather than fixed numbers. Every test first creates its own TestEnvironment, and the
 * unsatisfiable test reads the lines layout wrote to the shared Console.
 */
#include "foundation/Console.h"
#include "testing/TestEnvironment.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/lists/TableViewCell.h"
#include "ui/text/TextView.h"
#include "ui/view/Label.h"
#include "ui/view/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using ui::LayoutAxis;
using ui::LayoutConstraint;
using ui::LayoutPriority;
using ui::Rect;
using ui::Size;
using ui::View;

using Constraints = std::vector<std::shared_ptr<LayoutConstraint>>;

// A view with a fixed natural size, standing in for a label or a field.
class IntrinsicSized : public View {
    FOUNDATION_OBJECT(IntrinsicSized)
public:
    // noIntrinsicMetric on an axis means no natural size on that axis. sized and some cases write
    // the field directly, which skips invalidation, so they do it before the first layout; later
    // changes go through setNatural.
    Size natural{View::noIntrinsicMetric, View::noIntrinsicMetric};
    Size intrinsicContentSize() const override { return natural; }
    void setNatural(Size size) {
        natural = size;
        // Invalidating is what lets the next layout pass pick up the new size, as the fixed-frame
        // test checks.
        invalidateIntrinsicContentSize();
    }

protected:
    // Construction goes through ui::make, as in sized.
    IntrinsicSized() = default;
};

std::shared_ptr<IntrinsicSized> sized(const std::shared_ptr<View>& parent, Size natural) {
    auto view = ui::make<IntrinsicSized>();
    view->natural = natural;
    // Translation is off so only constraints place the view; the natural size is set before the
    // view joins the parent.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent->addSubview(view);
    return view;
}

// A wrapped text's height at `width` in the one text model, rounded up as labels do.
double textHeight(const std::string& text, double width, double pointSize = 17) {
    // Rounded up to whole points, the height can be compared exactly with a label's frame.
    return std::ceil(ui::TextMeasurer::boundingRect(text, ui::Font::systemFont(pointSize), width).height());
}

std::string words(int characters) {
    std::string text;
    // Appends "Card", then " limits" repeatedly until the length reaches the request, then cuts to
    // exactly that many characters: words(10) builds "Card limits" and returns "Card limit".
    while (static_cast<int>(text.size()) < characters) {
        text += text.empty() ? "Card" : " limits";
    }
    return text.substr(0, characters);
}

// One row of a form: [label][8][field], 16 in from both sides, centred in a 320 × 60 container.
struct FormCase {
    const char* name;
    double containerWidth;
    // Forces the container and both views right to left.
    bool rightToLeft;
    // Horizontal priorities for the label and the field; label and field are their expected
    // frames.
    LayoutPriority labelHugging, fieldHugging, labelResistance, fieldResistance;
    Rect label, field;
};

TEST(LayoutEngine, FormRowsShareSpaceByHuggingAndCompressionResistance) {
    const FormCase cases[] = {
        // 320 − 16 − 8 − 16 = 280 for 80 + 100: 100 spare goes to the field, which hugs less.
        {"spare space to the weaker hugger",
         320,
         false,
         251,
         250,
         750,
         750,
         {16, 20, 80, 20},
         {104, 15, 200, 30}},
        {"spare space to the label when it hugs less",
         320,
         false,
         250,
         251,
         750,
         750,
         {16, 20, 180, 20},
         {204, 15, 100, 30}},
        // 200 − 40 = 160 for 80 + 100: 20 short, taken from the one that resists less.
        {"label gives way", 200, false, 251, 250, 749, 750, {16, 20, 60, 20}, {84, 15, 100, 30}},
        {"field gives way", 200, false, 251, 250, 750, 500, {16, 20, 80, 20}, {104, 15, 80, 30}},
        {"right to left mirrors the row",
         320,
         true,
         251,
         250,
         750,
         750,
         {224, 20, 80, 20},
         {16, 15, 200, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::TestEnvironment env;
        // The height of 60 centres the label (20 high) at y = 20 and the field (30 high) at y =
        // 15. Right to left, the label ends at 320 − 16 = 304, so x = 224, and the field starts at
        // 16.
        auto form = ui::make<View>(Rect{0, 0, c.containerWidth, 60});
        if (c.rightToLeft) {
            form->setSemanticContentAttribute(ui::SemanticContentAttribute::forceRightToLeft);
        }
        // Neither view has a width or height constraint, so both sizes start from these natural
        // sizes and only the widths move with the priorities.
        auto label = sized(form, {80, 20});
        auto field = sized(form, {100, 30});
        for (const auto& view : {label, field}) {
            if (c.rightToLeft) {
                view->setSemanticContentAttribute(ui::SemanticContentAttribute::forceRightToLeft);
            }
        }
        // Hugging decides who grows into spare space and resistance decides who shrinks; only the
        // horizontal axis is set.
        label->setContentHuggingPriority(c.labelHugging, LayoutAxis::horizontal);
        field->setContentHuggingPriority(c.fieldHugging, LayoutAxis::horizontal);
        label->setContentCompressionResistancePriority(c.labelResistance, LayoutAxis::horizontal);
        field->setContentCompressionResistancePriority(c.fieldResistance, LayoutAxis::horizontal);
        LayoutConstraint::activate({label->leadingAnchor().equalTo(form->leadingAnchor(), 16),
                                    field->leadingAnchor().equalTo(label->trailingAnchor(), 8),
                                    field->trailingAnchor().equalTo(form->trailingAnchor(), -16),
                                    label->centerYAnchor().equalTo(form->centerYAnchor()),
                                    field->centerYAnchor().equalTo(form->centerYAnchor())});
        form->layoutIfNeeded();
        EXPECT_EQ(label->frame(), c.label);
        EXPECT_EQ(field->frame(), c.field);
    }
}

// make may set the child's natural size before returning its constraints; the child sits in a 300
// × 200 parent.
struct PriorityCase {
    const char* name;
    std::function<Constraints(const std::shared_ptr<View>& parent,
                              const std::shared_ptr<IntrinsicSized>& child)>
        make;
    Rect expected;
};

TEST(LayoutEngine, InequalitiesAndPriorities) {
    const PriorityCase cases[] = {
        {"a required maximum beats a high wish",
         [](auto p, auto c) {
             // A required width ≤ 200 beats the 750 wish for 300.
             auto wish = c->widthAnchor().equalToConstant(300);
             wish->setPriority(LayoutPriority::defaultHigh);
             return Constraints{c->widthAnchor().lessThanOrEqualToConstant(200), wish,
                                c->leftAnchor().equalTo(p->leftAnchor()),
                                c->topAnchor().equalTo(p->topAnchor()),
                                c->heightAnchor().equalToConstant(10)};
         },
         {0, 0, 200, 10}},
        {"of two optional widths the higher wins",
         [](auto p, auto c) {
             // Both widths are optional; 750 beats 250, so the width is 120.
             auto low = c->widthAnchor().equalToConstant(50);
             low->setPriority(LayoutPriority::defaultLow);
             auto high = c->widthAnchor().equalToConstant(120);
             high->setPriority(LayoutPriority::defaultHigh);
             return Constraints{low, high, c->leftAnchor().equalTo(p->leftAnchor()),
                                c->topAnchor().equalTo(p->topAnchor()),
                                c->heightAnchor().equalToConstant(10)};
         },
         {0, 0, 120, 10}},
        {"an optional edge gives way to a minimum size",
         [](auto p, auto c) {
             // At 999 the trailing edge at 40 would make the width 30; the required minimum of 60
             // wins and moves trailing to 70.
             auto trailing = c->trailingAnchor().equalTo(p->leadingAnchor(), 40);
             trailing->setPriority(999);
             return Constraints{c->leadingAnchor().equalTo(p->leadingAnchor(), 10), trailing,
                                c->widthAnchor().greaterThanOrEqualToConstant(60),
                                c->topAnchor().equalTo(p->topAnchor(), 5),
                                c->heightAnchor().equalToConstant(10)};
         },
         {10, 5, 60, 10}},
        {"intrinsic size between a minimum and a maximum edge",
         [](auto p, auto c) {
             // A natural width of 400 exceeds the 260 left between leading 20 and trailing at most
             // 280, so the width stops at 260. The bottom at 192, less the natural height 30, puts
             // y at 162, well below the minimum top of 8.
             c->natural = {400, 30};
             return Constraints{c->leadingAnchor().equalTo(p->leadingAnchor(), 20),
                                c->trailingAnchor().lessThanOrEqualTo(p->trailingAnchor(), -20),
                                c->topAnchor().greaterThanOrEqualTo(p->topAnchor(), 8),
                                c->bottomAnchor().equalTo(p->bottomAnchor(), -8)};
         },
         {20, 162, 260, 30}},
        {"hugging lets an optional fill lose",
         [](auto p, auto c) {
             // Hugging at 750 beats the 250 fill to the parent's 300, so the width stays 70,
             // centred at x = 150 − 35 = 115 and y = 100 − 15 = 85.
             c->natural = {70, 30};
             c->setContentHuggingPriority(LayoutPriority::defaultHigh, LayoutAxis::horizontal);
             auto fill = c->widthAnchor().equalTo(p->widthAnchor());
             fill->setPriority(LayoutPriority::defaultLow);
             return Constraints{fill, c->centerXAnchor().equalTo(p->centerXAnchor()),
                                c->centerYAnchor().equalTo(p->centerYAnchor())};
         },
         {115, 85, 70, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::TestEnvironment env;
        auto parent = ui::make<View>(Rect{0, 0, 300, 200});
        // The child starts with no natural size on either axis; each case sets what it needs.
        auto child = sized(parent, {View::noIntrinsicMetric, View::noIntrinsicMetric});
        LayoutConstraint::activate(c.make(parent, child));
        parent->layoutIfNeeded();
        EXPECT_EQ(child->frame(), c.expected);
    }
}

// Makes a wrapping label pinned on all four sides of container with the given insets, so the
// container's height can follow the text while the text's width follows the container.
std::shared_ptr<ui::Label> pinnedLabel(const std::shared_ptr<View>& container, const std::string& text,
                                       double horizontal, double vertical) {
    auto label = ui::make<ui::Label>();
    // numberOfLines 0 lets the text wrap over as many lines as it needs.
    label->setNumberOfLines(0);
    label->setText(text);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    container->addSubview(label);
    LayoutConstraint::activate({label->leadingAnchor().equalTo(container->leadingAnchor(), horizontal),
                                label->trailingAnchor().equalTo(container->trailingAnchor(), -horizontal),
                                label->topAnchor().equalTo(container->topAnchor(), vertical),
                                label->bottomAnchor().equalTo(container->bottomAnchor(), -vertical)});
    return label;
}

TEST(LayoutEngine, MultiLineLabelSizesItsCellAtTheWidthGiven) {
    // 200 characters wrap to several lines at both widths.
    const std::string text = words(200);
    for (const double width : {320.0, 414.0}) {
        SCOPED_TRACE(width);
        ui::testing::TestEnvironment env;
        auto cell = ui::make<ui::TableViewCell>(ui::TableViewCell::Style::defaultStyle, "note");
        auto label = pinnedLabel(cell->contentView(), text, 16, 11);
        // The label is as wide as the cell less 16 on each side.
        const double labelHeight = textHeight(text, width - 32);
        ASSERT_GT(labelHeight, 100); // several lines, not one
        // Only the width is given; the expected fitted height is the label's wrapped height plus
        // the 11 insets above and below.
        const Size fitted = cell->systemLayoutSizeFitting({width, 0});
        EXPECT_EQ(fitted, (Size{width, 11 + labelHeight + 11}));
        // Laid out at that size, the label takes the height it was measured with.
        cell->setFrame({{0, 0}, fitted});
        cell->layoutIfNeeded();
        EXPECT_EQ(label->frame(), (Rect{16, 11, width - 32, labelHeight}));
    }
}

TEST(LayoutEngine, HeaderGrowsWithItsText) {
    ui::testing::TestEnvironment env;
    auto screen = ui::make<View>(Rect{0, 0, 320, 600});
    auto header = ui::make<View>();
    header->setTranslatesAutoresizingMaskIntoConstraints(false);
    screen->addSubview(header);
    // below has a natural height of 44 and no natural width; its width comes from the screen.
    auto below = sized(screen, {View::noIntrinsicMetric, 44});
    LayoutConstraint::activate({header->leadingAnchor().equalTo(screen->leadingAnchor()),
                                header->trailingAnchor().equalTo(screen->trailingAnchor()),
                                header->topAnchor().equalTo(screen->topAnchor(), 20),
                                below->topAnchor().equalTo(header->bottomAnchor()),
                                below->leadingAnchor().equalTo(screen->leadingAnchor()),
                                below->widthAnchor().equalTo(screen->widthAnchor())});
    // The header has no size of its own, so its height comes only from this label's text and its
    // 8-point insets.
    auto label = pinnedLabel(header, "Limits", 16, 8);
    screen->layoutIfNeeded();
    // 288 is 320 less the label's 16 inset on each side.
    const double oneLine = textHeight("Limits", 288);
    EXPECT_EQ(header->frame(), (Rect{0, 20, 320, 8 + oneLine + 8}));
    // below starts at the header's bottom: 20 + 8 + oneLine + 8.
    EXPECT_EQ(below->frame(), (Rect{0, 20 + 16 + oneLine, 320, 44}));

    const std::string longer = words(120);
    // New text alone is enough for the next layoutIfNeeded to measure again; no setNeedsLayout is
    // called.
    label->setText(longer);
    screen->layoutIfNeeded();
    const double wrapped = textHeight(longer, 288);
    // More than twice one line, so the header must really have grown.
    EXPECT_GT(wrapped, 2 * oneLine);
    EXPECT_EQ(label->frame(), (Rect{16, 8, 288, wrapped}));
    EXPECT_EQ(header->frame(), (Rect{0, 20, 320, 8 + wrapped + 8}));
    EXPECT_EQ(below->frame().y(), 20 + 16 + wrapped);
    // The header measures the same on its own.
    EXPECT_EQ(header->systemLayoutSizeFitting({320, 0}), (Size{320, 16 + wrapped}));
}

TEST(LayoutEngine, TextViewThatDoesNotScrollIsAsTallAsItsTextAtItsWidth) {
    ui::testing::TestEnvironment env;
    auto screen = ui::make<View>(Rect{0, 0, 320, 600});
    auto notes = ui::make<ui::TextView>();
    // With scrolling off, the text view's height follows its text at the width it is given.
    notes->setScrollEnabled(false);
    notes->setTranslatesAutoresizingMaskIntoConstraints(false);
    notes->setText(words(150));
    screen->addSubview(notes);
    LayoutConstraint::activate({notes->leadingAnchor().equalTo(screen->leadingAnchor(), 16),
                                notes->trailingAnchor().equalTo(screen->trailingAnchor(), -16),
                                notes->topAnchor().equalTo(screen->topAnchor(), 10)});
    screen->layoutIfNeeded();
    // 288 is the width between the 16 insets; the text view's own measurement gives the expected
    // height.
    const double height = notes->sizeThatFits({288, 0}).height;
    EXPECT_GT(height, 3 * ui::Font::systemFont(17).lineHeight());
    EXPECT_EQ(notes->frame(), (Rect{16, 10, 288, height}));
    // Scrolling, it has no height of its own and keeps the one it had.
    notes->setScrollEnabled(true);
    notes->setText(words(20));
    screen->layoutIfNeeded();
    EXPECT_EQ(notes->frame(), (Rect{16, 10, 288, height}));
}

TEST(LayoutEngine, UnsatisfiableRequiredConstraintsAreReportedOnceAndBroken) {
    ui::testing::TestEnvironment env;
    auto parent = ui::make<View>(Rect{0, 0, 300, 200});
    auto box = sized(parent, {View::noIntrinsicMetric, View::noIntrinsicMetric});
    // The identifier appears after "#" in the console lines checked below.
    box->setAccessibilityIdentifier("box");
    // wide is kept so that its constant can be changed later.
    auto wide = box->widthAnchor().equalToConstant(250);
    LayoutConstraint::activate({box->leadingAnchor().equalTo(parent->leadingAnchor(), 20),
                                box->trailingAnchor().equalTo(parent->trailingAnchor(), -20),
                                box->widthAnchor().lessThanOrEqualToConstant(200), wide,
                                box->topAnchor().equalTo(parent->topAnchor()),
                                box->heightAnchor().equalToConstant(30)});
    parent->layoutIfNeeded();
    // The bound went in first; then the trailing edge (width 260) and the exact width are refused,
    // each on one console line.
    const auto& console = foundation::Console::shared();
    ASSERT_EQ(console.lines().size(), 2u) << console.text();
    EXPECT_NE(console.text().find("IntrinsicSized#box.trailing == View.trailing"), std::string::npos)
        << console.text();
    EXPECT_NE(console.text().find("IntrinsicSized#box.width == 250"), std::string::npos) << console.text();
    // Both lowered to 999 and equally strong: the solve meets the bound and stays as close as it can.
    EXPECT_EQ(box->frame().x(), 20);
    EXPECT_EQ(box->frame().width(), 200);

    // Cleared so the checks below see only what later passes print.
    foundation::Console::shared().clear();
    // 240 still conflicts with the bound of 200, and the wider parent asks for 310 − 40 = 270.
    // Neither refused row is reported again, and the width stays at the bound.
    wide->setConstant(240);
    parent->layoutIfNeeded();
    parent->setFrame({0, 0, 310, 200});
    parent->layoutIfNeeded();
    EXPECT_TRUE(console.lines().empty()) << console.text();
    EXPECT_EQ(box->frame().width(), 200);
}

TEST(LayoutEngine, ConstantChangedRepeatedlyMovesTheLayoutEachTime) {
    ui::testing::TestEnvironment env;
    auto track = ui::make<View>(Rect{0, 0, 300, 40});
    auto thumb = sized(track, {28, 28});
    auto fill = sized(track, {View::noIntrinsicMetric, View::noIntrinsicMetric});
    // The drag position: thumb centre = track leading + constant.
    auto position = thumb->centerXAnchor().equalTo(track->leadingAnchor(), 0);
    LayoutConstraint::activate({position, thumb->leadingAnchor().greaterThanOrEqualTo(track->leadingAnchor()),
                                thumb->trailingAnchor().lessThanOrEqualTo(track->trailingAnchor()),
                                thumb->centerYAnchor().equalTo(track->centerYAnchor()),
                                fill->leadingAnchor().equalTo(track->leadingAnchor()),
                                fill->trailingAnchor().equalTo(thumb->centerXAnchor()),
                                fill->heightAnchor().equalToConstant(4),
                                fill->centerYAnchor().equalTo(track->centerYAnchor())});
    // Lowered to 750 after activation, so the required leading ≥ 0 and trailing ≤ 300 stop the
    // thumb at the ends.
    position->setPriority(LayoutPriority::defaultHigh);
    const struct {
        double centre, thumbX;
    } drags[] = {{50, 36}, {150, 136}, {10, 0}, {299, 272}, {120, 106}, {120, 106}, {-30, 0}};
    for (const auto& drag : drags) {
        position->setConstant(drag.centre);
        // setConstant marks the layout as needed, so this pass applies each drag.
        track->layoutIfNeeded();
        EXPECT_EQ(thumb->frame(), (Rect{drag.thumbX, 6, 28, 28})) << drag.centre;
        EXPECT_EQ(fill->frame(), (Rect{0, 18, drag.thumbX + 14, 4})) << drag.centre;
    }
}

TEST(LayoutEngine, AmbiguousLayoutsKeepWhatTheyHad) {
    ui::testing::TestEnvironment env;
    auto parent = ui::make<View>(Rect{0, 0, 300, 200});
    auto child = ui::make<View>(Rect{5, 6, 70, 80});
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent->addSubview(child);
    // Only the top is constrained, so x, width and height keep the starting 5, 70 and 80.
    auto top = child->topAnchor().equalTo(parent->topAnchor(), 30);
    LayoutConstraint::activate({top});
    parent->layoutIfNeeded();
    EXPECT_EQ(child->frame(), (Rect{5, 30, 70, 80}));
    top->setConstant(40);
    // A new constant and a wider parent still leave those three unconstrained, so they keep their
    // earlier values.
    parent->setFrame({0, 0, 320, 200});
    parent->layoutIfNeeded();
    EXPECT_EQ(child->frame(), (Rect{5, 40, 70, 80}));
}

TEST(LayoutEngine, ViewsThatTranslateTheirMaskTakePartWithFixedFrames) {
    ui::testing::TestEnvironment env;
    auto parent = ui::make<View>(Rect{0, 0, 300, 200});
    // fixed keeps translating its frame, so that frame takes part as fixed and constraints can
    // hang off it.
    auto fixed = ui::make<View>(Rect{10, 10, 100, 50});
    parent->addSubview(fixed);
    auto follower = sized(parent, {40, 20});
    LayoutConstraint::activate({follower->leadingAnchor().equalTo(fixed->trailingAnchor(), 8),
                                follower->topAnchor().equalTo(fixed->bottomAnchor(), 4)});
    parent->layoutIfNeeded();
    EXPECT_EQ(fixed->frame(), (Rect{10, 10, 100, 50}));
    // follower: x = 10 + 100 + 8 = 118, y = 10 + 50 + 4 = 64, size from its natural 40 × 20.
    EXPECT_EQ(follower->frame(), (Rect{118, 64, 40, 20}));
    // A new intrinsic size is picked up by the next pass.
    follower->setNatural({60, 20});
    parent->layoutIfNeeded();
    EXPECT_EQ(follower->frame(), (Rect{118, 64, 60, 20}));
}

} // namespace
