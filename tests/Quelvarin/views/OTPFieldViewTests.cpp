/*
 * Tests the OTP field view in two ways. Parameterised geometry cases build the view with a box
 * count, box size and spacing, call initializeOTPFields, and check each box's frame and tag.
 * Editing cases put the view in a host app window with a Recorder as its delegate, call
 * initializeUI, and then type, paste and delete through the event generator. The Recorder collects
 * every code reported through enteredOTP and every completeness flag from hasEnteredAllOTP. Its
 * accept value decides whether a complete code counts as accepted.
 */
#include "Quelvarin/entry/HostApp.h"
#include "Quelvarin/views/OTPFieldView.h"
#include "Quelvarin/views/OTPTextField.h"
#include "testing/EventGenerator.h"
#include "ui/graphics/Layer.h"
#include "ui/graphics/ShapeLayer.h"

#include <gtest/gtest.h>

namespace {

using quelvarin::DisplayType;
using quelvarin::KeyboardType;
using quelvarin::OTPFieldView;

/// The delegate as a host writes it, keeping what it was told.
struct Recorder : quelvarin::OTPFieldViewDelegate {
    // Always allows focus, so where the focus moves is decided by the field view alone.
    bool shouldBecomeFirstResponderForOTP(int) override { return true; }
    void enteredOTP(const std::string& otp) override { codes.push_back(otp); }
    // Records each completeness report and answers with accept. Returning false rejects the code;
    // the rejection test then checks the box borders.
    bool hasEnteredAllOTP(bool hasEnteredAll) override {
        complete.push_back(hasEnteredAll);
        return accept;
    }
    std::vector<std::string> codes;
    std::vector<bool> complete;
    bool accept = true;
};

// One layout case: box count, box width, gap, view size, the expected left edge of each box, and
// the expected box height.
struct Geometry {
    int count;
    double fieldSize;
    double separator;
    ui::Size bounds;
    std::vector<double> xs;
    double boxHeight;
};

class OTPFieldGeometry : public ::testing::TestWithParam<Geometry> {};

TEST_P(OTPFieldGeometry, CentresTheRowOfBoxes) {
    ui::testing::TestEnvironment env;
    const auto& geometry = GetParam();
    const auto field = foundation::make<OTPFieldView>(ui::Rect{{0, 0}, geometry.bounds});
    field->fieldsCount = geometry.count;
    field->fieldSize = geometry.fieldSize;
    field->separatorSpace = geometry.separator;
    field->initializeOTPFields();
    // The expected edges must number exactly count, or the loop below would read past them.
    ASSERT_EQ(static_cast<int>(geometry.xs.size()), geometry.count);
    for (int index = 0; index < geometry.count; ++index) {
        const auto box = field->box(index);
        ASSERT_TRUE(box);
        EXPECT_DOUBLE_EQ(box->frame().x(), geometry.xs[index]) << "box " << index;
        EXPECT_DOUBLE_EQ(box->frame().width(), geometry.fieldSize);
        // Box height follows the view's height (50 in a 50-high view), not fieldSize.
        EXPECT_DOUBLE_EQ(box->frame().height(), geometry.boxHeight);
        // Tags start at 1, so tag 0 never names a box.
        EXPECT_EQ(box->tag(), index + 1);
    }
}

// Four 60-wide boxes with 16-point gaps make a row 4×60+3×16 = 288 wide. In a 320-wide view that
// leaves 32, split evenly, so the boxes start at 16 and step by 76: 16, 92, 168, 244. Six 40-wide
// boxes 20 apart make 340 in 343, so they start at 1.5. Five 40-wide boxes 10 apart make 240 in
// 300, so they start at 30.
INSTANTIATE_TEST_SUITE_P(
    Layouts, OTPFieldGeometry,
    ::testing::Values(Geometry{4, 60, 16, {320, 60}, {16, 92, 168, 244}, 60},
                      Geometry{4, 60, 16, {320, 50}, {16, 92, 168, 244}, 50},
                      // Five boxes: the third box's centre is the field's centre.
                      Geometry{5, 40, 10, {300, 40}, {30, 80, 130, 180, 230}, 40},
                      // The pop-up's six: 40 wide, 20 apart, in a 343-point field.
                      Geometry{6, 40, 20, {343, 48}, {1.5, 61.5, 121.5, 181.5, 241.5, 301.5}, 48}));

TEST(OTPFieldGeometry, ACircleBoxIsRoundedByHalfItsWidth) {
    ui::testing::TestEnvironment env;
    const auto field = foundation::make<OTPFieldView>(ui::Rect{0, 0, 320, 50});
    field->initializeOTPFields();
    // With default settings the boxes are 60 wide and drawn as circles: radius 30 is half the
    // width, and no shape layer is made.
    EXPECT_DOUBLE_EQ(field->box(0)->layer()->cornerRadius(), 30);
    EXPECT_FALSE(field->box(0)->shapeLayer);
}

TEST(OTPFieldGeometry, ABottomLineIsDrawnByAShapeLayerAlongTheBottomEdge) {
    ui::testing::TestEnvironment env;
    const auto field = foundation::make<OTPFieldView>(ui::Rect{0, 0, 320, 50});
    field->displayType = DisplayType::bottomLine;
    field->initializeOTPFields();
    const auto shape = field->box(0)->shapeLayer;
    ASSERT_TRUE(shape);
    ASSERT_TRUE(shape->path());
    // The path bounds {0, 50, 60, 0} are a zero-height line at y 50, the bottom of the 50-high
    // box, spanning its full 60-point width. The layer border is set to 0 so only the line shows.
    EXPECT_EQ(shape->path()->bounds(), (ui::Rect{0, 50, 60, 0}));
    EXPECT_EQ(field->box(0)->layer()->borderWidth(), 0);
}

/// A field in a window, built as a host builds it, driven through the event generator.
struct FieldHost {
    // The order matters. Settings are applied before the delegate is set and before initializeUI,
    // because initializeUI builds the boxes from them. The layout pass runs last so the boxes have
    // frames before any typing starts.
    explicit FieldHost(ui::testing::TestEnvironment& env,
                       const std::function<void(OTPFieldView&)>& settings = {})
        : app(env) {
        field = foundation::make<OTPFieldView>(ui::Rect{0, 200, 320, 60});
        if (settings) {
            settings(*field);
        }
        field->delegate = recorder;
        app.host->view()->addSubview(field);
        field->initializeUI();
        env.layout();
    }
    std::shared_ptr<quelvarin::OTPTextField> box(int index) const { return field->box(index); }
    // Texts as displayed, so secure entry shows stars here while secureEntryData keeps the typed
    // characters.
    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        for (int index = 0; index < field->fieldsCount; ++index) {
            texts.push_back(box(index)->text());
        }
        return texts;
    }
    entrytest::HostApp app;
    std::shared_ptr<OTPFieldView> field;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    ui::testing::EventGenerator events;
};

TEST(OTPFieldEditing, EachEntryMovesTheFocusOnAndTheLastBoxLetsItGo) {
    ui::testing::TestEnvironment env;
    FieldHost host(env);
    ASSERT_TRUE(host.box(0)->isFirstResponder());
    for (int index = 0; index < 4; ++index) {
        ASSERT_TRUE(host.events.typeText(host.box(index), std::to_string(index + 1)));
    }
    // After the fourth box the focus is released rather than wrapped around, and hasEnteredAllOTP
    // has been called exactly once, with true.
    EXPECT_FALSE(host.box(3)->isFirstResponder());
    EXPECT_EQ(host.shown(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(host.recorder->codes.back(), "1234");
    EXPECT_EQ(host.recorder->complete, std::vector<bool>{true});

    // Typing 7 into the filled box 1 replaces its 2 and moves the focus to box 2, giving 1734.
    ASSERT_TRUE(host.events.typeText(host.box(1), "7"));
    EXPECT_EQ(host.recorder->codes.back(), "1734") << "typing into a filled box replaces it";
    EXPECT_TRUE(host.box(2)->isFirstResponder());
}

// A table case: the name labels the instantiation, settings apply before initialisation, act
// drives the host, and then the shown texts and the last reported code are checked.
struct EditingCase {
    const char* name;
    std::function<void(OTPFieldView&)> settings;
    /// What the cardholder does, given the host.
    std::function<void(FieldHost&)> act;
    std::vector<std::string> shown;
    std::string lastCode;
};

class OTPFieldEditingTable : public ::testing::TestWithParam<EditingCase> {};

TEST_P(OTPFieldEditingTable, ShowsAndReports) {
    ui::testing::TestEnvironment env;
    const auto& editing = GetParam();
    FieldHost host(env, editing.settings);
    editing.act(host);
    EXPECT_EQ(host.shown(), editing.shown);
    // Every case must produce at least one report, even a lone backspace.
    ASSERT_FALSE(host.recorder->codes.empty());
    EXPECT_EQ(host.recorder->codes.back(), editing.lastCode);
}

// A paste puts all four characters into box 0 instead of spreading them across boxes. The reported
// code joins only the non-empty boxes, so 1, empty, 3, 4 reports 134. hideEnteredText shows a
// space even when secureEntry is on.
INSTANTIATE_TEST_SUITE_P(Cases, OTPFieldEditingTable,
                         ::testing::Values(EditingCase{"PasteFillsOneBox",
                                                       {},
                                                       [](FieldHost& h) { h.events.paste(h.box(0), "1234"); },
                                                       {"1234", "", "", ""},
                                                       "1234"},
                                           EditingCase{"IntermediateEditing",
                                                       {},
                                                       [](FieldHost& h) {
                                                           // Typing into box 2 while box 1 is still empty is
                                                           // allowed because intermediate editing is on by
                                                           // default.
                                                           h.events.typeText(h.box(0), "1");
                                                           h.events.typeText(h.box(2), "3");
                                                           h.events.typeText(h.box(3), "4");
                                                       },
                                                       {"1", "", "3", "4"},
                                                       "134"},
                                           EditingCase{"SecureEntryShowsStars",
                                                       [](OTPFieldView& f) { f.secureEntry = true; },
                                                       [](FieldHost& h) { h.events.typeText(h.box(0), "8"); },
                                                       {"*", "", "", ""},
                                                       "8"},
                                           EditingCase{"HiddenTextWinsOverStars",
                                                       [](OTPFieldView& f) {
                                                           f.secureEntry = true;
                                                           f.hideEnteredText = true;
                                                       },
                                                       [](FieldHost& h) { h.events.typeText(h.box(0), "8"); },
                                                       {" ", "", "", ""},
                                                       "8"},
                                           EditingCase{"BackspaceInAnEmptyBoxClearsTheOneBefore",
                                                       {},
                                                       [](FieldHost& h) {
                                                           // The backspace in the empty box 2 clears box 1
                                                           // instead, so only 1 is left and reported.
                                                           h.events.typeText(h.box(0), "1");
                                                           h.events.typeText(h.box(1), "2");
                                                           h.events.backspace(h.box(2));
                                                       },
                                                       {"1", "", "", ""},
                                                       "1"},
                                           EditingCase{"BackspaceInTheFirstEmptyBoxStillReports",
                                                       {},
                                                       [](FieldHost& h) { h.events.backspace(h.box(0)); },
                                                       {"", "", "", ""},
                                                       ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OTPFieldEditing, LettersRefuseADigitInAnEmptyBoxButTakeItBesideALetter) {
    ui::testing::TestEnvironment env;
    FieldHost host(env, [](OTPFieldView& f) { f.otpInputType = KeyboardType::letters; });
    ASSERT_TRUE(host.events.typeText(host.box(0), "5"));
    EXPECT_EQ(host.box(0)->text(), "");
    EXPECT_TRUE(host.recorder->codes.empty());
    // In letters mode the digit in the empty box was refused with no report. Once a is in the box,
    // a 5 is taken and the stored entry becomes 5 alone.
    ASSERT_TRUE(host.events.typeText(host.box(0), "a"));
    ASSERT_TRUE(host.events.typeText(host.box(0), "5"));
    EXPECT_EQ(host.field->secureEntryData()[0], "5") << "\"a5\" holds a letter; the entry is what was typed";
}

TEST(OTPFieldEditing, BackspaceReportsAnIncompleteCode) {
    ui::testing::TestEnvironment env;
    FieldHost host(env);
    for (int index = 0; index < 3; ++index) {
        ASSERT_TRUE(host.events.typeText(host.box(index), "9"));
    }
    // Boxes 0–2 hold 9 and the focus is on box 3. The backspace in the empty box 3 clears box 2,
    // leaves 99, moves the focus there and reports the code as incomplete.
    ASSERT_TRUE(host.events.backspace(host.box(3)));
    EXPECT_TRUE(host.box(2)->isFirstResponder());
    EXPECT_EQ(host.recorder->codes.back(), "99");
    EXPECT_EQ(host.recorder->complete.back(), false);
}

TEST(OTPFieldEditing, WithoutIntermediateEditingOnlyTheNextEmptyBoxOrTheOneBeforeTakeTheFocus) {
    ui::testing::TestEnvironment env;
    FieldHost host(env, [](OTPFieldView& f) { f.shouldAllowIntermediateEditing = false; });
    // The delegate is dropped, so the view's own rule decides. With boxes 0 and 1 filled, box 2
    // (the next empty one) and box 1 (the last filled one) may take focus; box 0 and box 3 may
    // not.
    host.field->delegate.reset();
    ASSERT_TRUE(host.events.typeText(host.box(0), "1"));
    ASSERT_TRUE(host.events.typeText(host.box(1), "2"));
    EXPECT_TRUE(host.field->textFieldShouldBeginEditing(*host.box(2)));
    EXPECT_TRUE(host.field->textFieldShouldBeginEditing(*host.box(1)));
    EXPECT_FALSE(host.field->textFieldShouldBeginEditing(*host.box(0)));
    EXPECT_FALSE(host.field->textFieldShouldBeginEditing(*host.box(3)));
}

TEST(OTPFieldEditing, ARejectedCodeWithoutAnErrorColourKeepsTheFilledBorder) {
    ui::testing::TestEnvironment env;
    FieldHost host(env, [](OTPFieldView& f) {
        f.filledBorderColor = ui::Color::green();
        f.fieldsCount = 2;
    });
    // The complete code is rejected while no error colour is set, so both boxes keep the green
    // filled-border colour.
    host.recorder->accept = false;
    ASSERT_TRUE(host.events.typeText(host.box(0), "1"));
    ASSERT_TRUE(host.events.typeText(host.box(1), "2"));
    EXPECT_EQ(host.box(0)->layer()->borderColor(), ui::Color::green());
    EXPECT_EQ(host.box(1)->layer()->borderColor(), ui::Color::green());
}

} // namespace
