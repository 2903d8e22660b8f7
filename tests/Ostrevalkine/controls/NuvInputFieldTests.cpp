/*
 * Exercises the themed text input field through its public setup, setters and callbacks.
 * placedField creates a field at a fixed frame, configures it with Nuvsetup, and record hooks
 * every callback into a Reports, so each test can check what was reported and in what order. Tests
 * then type, tap, paste or set values through the fixture's event generator and read state back
 * from the field's subviews, layers and configuration. Calendar fields open the shared
 * NuvDatePicker, so those tests also drive the picker's toolbar. Colours that depend on the
 * interface style are compared after resolving them with in() for light or dark.
 */
#include "NuvControlTestFixture.h"

#include "Ostrevalkine/controls/NuvDatePicker.h"
#include "Ostrevalkine/controls/NuvDatePickerToolbar.h"
#include "Ostrevalkine/controls/NuvInputField.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "foundation/DateFormatter.h"
#include "foundation/Text.h"
#include "ui/graphics/Layer.h"
#include "ui/layout/LayoutConstraint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace controls_test;
using ostrevalkine::NuvDatePicker;
using ostrevalkine::NuvInputField;
using ostrevalkine::NuvInputFieldColorConfig;
using ostrevalkine::NuvInputFieldConfig;
using ostrevalkine::NuvInputFieldFontConfig;
using ostrevalkine::NuvInputFieldStyle;
using ostrevalkine::NuvInputFieldType;
using ostrevalkine::NuvPalette;
using ui::Color;

// A 300 by 80 frame; the sizes and offsets checked below follow from it.
const ui::Rect fieldFrame{16, 80, 300, 80};

// What the field reported, in order.
struct Reports {
    // edits holds each NuvdidTextFieldEditingChange report. values holds
    // NuvdidTextFieldValueUpdated reports, which come from set values, the clear icon or a picked
    // date rather than from typing. iconTaps holds the type and on flag of each type-icon report.
    std::vector<std::optional<std::string>> edits;
    std::vector<std::string> values;
    std::vector<std::pair<NuvInputFieldType, bool>> iconTaps;
    int leftTaps = 0;
    int rightTaps = 0;
};

class NuvInputFieldTest : public ControlTest {
protected:
    // Setup is followed by record and a layout, so callbacks are hooked before any interaction and
    // frames are ready; the title defaults to "Amount" and the style to floating form.
    std::shared_ptr<NuvInputField> placedField(NuvInputFieldType type,
                                               NuvInputFieldStyle style = NuvInputFieldStyle::Form_Floating,
                                               std::optional<std::string> title = "Amount") {
        auto field = place(NuvInputField::create(), fieldFrame);
        field->Nuvsetup(type, NuvInputFieldConfig(std::move(title), "Enter amount", style));
        record(*field);
        env.layout();
        return field;
    }
    // Each handler appends to or counts in reports; calling record again replaces the earlier
    // handlers on that field.
    void record(NuvInputField& field) {
        field.NuvdidTextFieldEditingChange = [this](const std::optional<std::string>& text) {
            reports.edits.push_back(text);
        };
        field.NuvdidTextFieldValueUpdated = [this](const std::string& text) {
            reports.values.push_back(text);
        };
        field.NuvonClickFieldTypeView = [this](NuvInputFieldType type, bool on) {
            reports.iconTaps.emplace_back(type, on);
        };
        field.NuvonClickLeftView = [this] { ++reports.leftTaps; };
        field.NuvonClickRightView = [this] { ++reports.rightTaps; };
    }
    // True only when the icon is visible and shows the named bundle image, so a hidden icon never
    // counts.
    static bool iconShows(const NuvInputField& field, const std::string& name) {
        return !field.fieldTypeImageView()->isHidden() &&
               ui::sameImage(field.fieldTypeImageView()->image(), bundleImage(name));
    }
    static std::optional<Color> border(const NuvInputField& field) {
        return field.contentView()->layer()->borderColor();
    }
    static const NuvInputFieldColorConfig& colors(const NuvInputField& field) {
        return field.fieldConfig().fieldColors();
    }
    // The floating title counts as shown only when the field says so and the label sits in the
    // first of exactly two entries of the text column.
    static bool floatingTitleShown(const NuvInputField& field) {
        const auto& column = field.textFieldStackView()->arrangedSubviews();
        return field.isFloatingLabelPresent() && column.size() == 2 &&
               field.floatingLabel()->superview() == column[0];
    }

    Reports reports;
};

// Configuration records -------------------------------------------------------------------------

TEST_F(NuvInputFieldTest, ConfigurationWithoutTitleUsesThePlaceholderAndDefaultSets) {
    // With no title, titleText falls back to the placeholder.
    const NuvInputFieldConfig config(std::nullopt, "Search", NuvInputFieldStyle::Form_Default);
    EXPECT_EQ(config.titleText(), "Search");
    EXPECT_EQ(config.placeholderText(), "Search");
    const auto& fonts = config.fieldFonts();
    EXPECT_EQ(fonts.titleFont, ui::Font::systemFont(13)) << "the named typeface is not installed";
    EXPECT_EQ(fonts.placeHolderFont, ui::Font::systemFont(17));
    EXPECT_EQ(fonts.valueTextFont, ui::Font::systemFont(17));
    EXPECT_EQ(fonts.errorFont, ui::Font::systemFont(10));
    const auto& c = config.fieldColors();
    // Each default is checked in both styles; fixed palette colours such as DavysGrey66 are
    // compared unresolved, themed ones after resolving.
    for (const auto style : {light, dark}) {
        EXPECT_EQ(in(style, c.title), NuvPalette::DavysGrey66());
        EXPECT_EQ(in(style, c.placeholder), in(style, NuvPalette::secondaryInactive()));
        EXPECT_EQ(in(style, c.valueText), in(style, NuvPalette::primaryActive()));
        EXPECT_EQ(in(style, c.defaultBorder), Color::lightGray());
        EXPECT_EQ(in(style, c.activeBorder), in(style, NuvPalette::primaryActive()));
        EXPECT_EQ(in(style, c.successState), NuvPalette::GreenPigment100());
        EXPECT_EQ(in(style, c.failureState), NuvPalette::PrincetonOrange100());
        EXPECT_EQ(in(style, c.disabledState), in(style, NuvPalette::formDisableFilled()));
    }
    EXPECT_NE(in(light, c.valueText), in(dark, c.valueText)) << "themed defaults follow the style";
}

TEST_F(NuvInputFieldTest, ConfigurationKeepsGivenSetsAndInstalledFonts) {
    // Once the typeface is installed, a default-built font set uses it at 13 points instead of the
    // system font.
    ui::Font::install("Ruzurovir-Regular");
    NuvInputFieldFontConfig fonts;
    EXPECT_EQ(fonts.titleFont, *ui::Font::named("Ruzurovir-Regular", 13));
    fonts.errorFont = ui::Font::systemFont(12);
    NuvInputFieldColorConfig palette;
    palette.activeBorder = Color::red();
    // Font and colour sets passed in are kept as given, so only the members changed above differ
    // from the defaults.
    const NuvInputFieldConfig config("Title", "Hint", NuvInputFieldStyle::BottomLine_Default, fonts, palette);
    EXPECT_EQ(config.titleText(), "Title");
    EXPECT_EQ(config.fieldFonts().errorFont, ui::Font::systemFont(12));
    EXPECT_EQ(config.fieldColors().activeBorder, Color::red());
    EXPECT_EQ(config.fieldStyle(), NuvInputFieldStyle::BottomLine_Default);
}

// Construction and layout -----------------------------------------------------------------------

TEST_F(NuvInputFieldTest, BeforeSetUpTheFieldShowsOnlyItsTextField) {
    const auto field = place(NuvInputField::create(), fieldFrame);
    // create() and createFromNib() differ in keyboard type: default versus ASCII-capable.
    EXPECT_EQ(field->NuvkeyBoardType(), ui::KeyboardType::defaultType);
    EXPECT_EQ(field->NuvtextFieldAutoCorrection(), ui::TextAutocorrectionType::no);
    EXPECT_EQ(NuvInputField::createFromNib()->NuvkeyBoardType(), ui::KeyboardType::asciiCapable);
    EXPECT_EQ(field->contentView()->layer()->borderWidth(), 0);
    EXPECT_TRUE(field->bottomInfoStackView()->isHidden());
    EXPECT_EQ(field->fieldTypeView()->superview(), nullptr);
    EXPECT_EQ(field->fieldConfig().placeholderText(), "Placeholder");
    EXPECT_EQ(field->fieldStyle(), NuvInputFieldStyle::Form_Floating);

    // Without setup there are no state colours, so setting the state leaves the border unset.
    field->NuvSetInputFieldState(true);
    EXPECT_EQ(border(*field), std::nullopt) << "no state colours before set-up";
    // The content view takes the top 60 of the 80-point field; the message row starts 2 points
    // below it at y 62, inset 4 from the left.
    EXPECT_EQ(field->contentView()->frame(), (ui::Rect{0, 0, 300, 60}));
    EXPECT_EQ(field->bottomInfoStackView()->frame().minY(), 62);
    EXPECT_EQ(field->bottomInfoStackView()->frame().minX(), 4);
}

TEST_F(NuvInputFieldTest, StyleDecidesBoxOrBottomLine) {
    struct Case {
        NuvInputFieldStyle style;
        bool box;
    };
    // Form styles draw a box with border width 1 and corner radius 10, and inset the content row
    // by 10 on each side, leaving 300 − 2 × 10 = 280. Bottom-line styles attach bottomBorder as a
    // sublayer instead and use the full 300.
    for (const auto& [style, box] : std::vector<Case>{{NuvInputFieldStyle::Form_Default, true},
                                                      {NuvInputFieldStyle::Form_Floating, true},
                                                      {NuvInputFieldStyle::BottomLine_Default, false},
                                                      {NuvInputFieldStyle::BottomLine_Floating, false}}) {
        SCOPED_TRACE(static_cast<int>(style));
        const auto field = placedField(NuvInputFieldType::Default_TextField, style);
        const auto& layer = *field->contentView()->layer();
        const auto& sublayers = layer.sublayers();
        const bool hasLine =
            std::find(sublayers.begin(), sublayers.end(), field->bottomBorder()) != sublayers.end();
        EXPECT_EQ(hasLine, !box);
        EXPECT_EQ(layer.borderWidth(), box ? 1 : 0);
        EXPECT_EQ(layer.cornerRadius(), box ? 10 : 0);
        if (box) {
            EXPECT_EQ(border(*field), Color::lightGray());
        } else {
            EXPECT_EQ(field->bottomBorder()->backgroundColor(), Color::lightGray());
        }
        EXPECT_EQ(field->contentStackView()->frame().minX(), box ? 10 : 0);
        EXPECT_EQ(field->contentStackView()->frame().width(), box ? 280 : 300);
        // bottomBorder gets the same frame in every style, even when it is not attached.
        EXPECT_EQ(field->bottomBorder()->frame(), (ui::Rect{0, 55, 300, 1}));
        EXPECT_EQ(field->textField()->placeholder(), "Enter amount");
    }
}

TEST_F(NuvInputFieldTest, BottomLineFollowsTheContentViewAtEveryLayout) {
    const auto field =
        placedField(NuvInputFieldType::Default_TextField, NuvInputFieldStyle::BottomLine_Default);
    // After resizing to 200 by 120 the line moves to y 85 and becomes 200 wide, so its frame is
    // recomputed at each layout, not only at setup.
    field->setFrame({16, 80, 200, 120});
    env.layout();
    EXPECT_EQ(field->bottomBorder()->frame(), (ui::Rect{0, 85, 200, 1}));
}

// Typing ----------------------------------------------------------------------------------------

TEST_F(NuvInputFieldTest, TypingReportsEachEditAndShowsTheActiveStateAndTitle) {
    const auto field = placedField(NuvInputFieldType::Default_TextField);
    // Typing reports one edit per character, each carrying the full text so far, and no value
    // report.
    ASSERT_TRUE(events.typeText(field->textField(), "12"));
    EXPECT_EQ(reports.edits, (std::vector<std::optional<std::string>>{"1", "12"}));
    EXPECT_TRUE(reports.values.empty());
    EXPECT_TRUE(field->isTextFieldActive());
    // Editing paints the active colour, floats the title, empties the placeholder and shows the
    // close icon as a template image so it takes the tint.
    EXPECT_EQ(border(*field), in(light, NuvPalette::primaryActive()));
    EXPECT_TRUE(floatingTitleShown(*field));
    EXPECT_EQ(field->floatingLabel()->text(), "Amount");
    EXPECT_EQ(field->textField()->placeholder(), "");
    EXPECT_EQ(field->textField()->font(), field->fieldConfig().fieldFonts().valueTextFont);
    EXPECT_EQ(field->textField()->textColor(), colors(*field).valueText);
    EXPECT_TRUE(iconShows(*field, "close.png"));
    EXPECT_EQ(field->fieldTypeImageView()->image()->renderingMode(),
              ui::Image::RenderingMode::alwaysTemplate);
    EXPECT_EQ(field->NuvgetTextFieldValue(), "12");

    // Return ends editing, which brings back the light grey state colour and hides the close icon.
    ASSERT_TRUE(events.pressReturn(field->textField()));
    EXPECT_FALSE(field->textField()->isFirstResponder()) << "Return ends editing";
    EXPECT_FALSE(field->isTextFieldActive());
    EXPECT_EQ(border(*field), Color::lightGray());
    EXPECT_TRUE(field->fieldTypeImageView()->isHidden());
    EXPECT_TRUE(floatingTitleShown(*field)) << "the title stays above a text";
}

TEST_F(NuvInputFieldTest, FloatingTitleShowsOnlyWhileEditingAnEmptyField) {
    // No title is given, so the placeholder doubles as the floating title.
    const auto field = placedField(NuvInputFieldType::Default_TextField,
                                   NuvInputFieldStyle::BottomLine_Floating, std::nullopt);
    ASSERT_TRUE(events.tap(field->textField()));
    EXPECT_TRUE(floatingTitleShown(*field));
    EXPECT_EQ(field->floatingLabel()->text(), "Enter amount") << "the placeholder is the title";
    EXPECT_EQ(field->floatingLabel()->textColor(), colors(*field).title);
    EXPECT_EQ(field->textField()->font(), field->fieldConfig().fieldFonts().placeHolderFont);
    // Ending an empty edit removes the floating label and restores the placeholder, leaving one
    // entry in the text column.
    ASSERT_TRUE(events.endEditing(field->textField()));
    EXPECT_FALSE(field->isFloatingLabelPresent());
    EXPECT_EQ(field->textFieldStackView()->arrangedSubviews().size(), 1u);
    EXPECT_EQ(field->textField()->placeholder(), "Enter amount");

    // Form_Default never floats its title, even while editing.
    const auto plain = placedField(NuvInputFieldType::Default_TextField, NuvInputFieldStyle::Form_Default);
    ASSERT_TRUE(events.tap(plain->textField()));
    EXPECT_FALSE(plain->isFloatingLabelPresent());
}

TEST_F(NuvInputFieldTest, ClearIconEmptiesTheTextAndReportsItAsAValue) {
    const auto field = placedField(NuvInputFieldType::Default_TextField);
    ASSERT_TRUE(events.typeText(field->textField(), "abc"));
    // Earlier typing reports are dropped so the checks below see only what the clear icon reports.
    reports.edits.clear();
    // Clearing is reported through values, not as an edit or an icon tap; the empty text then
    // takes the placeholder colour.
    ASSERT_TRUE(events.tap(field->fieldTypeImageView()));
    EXPECT_EQ(field->NuvgetTextFieldValue(), "");
    EXPECT_EQ(reports.values, (std::vector<std::string>{""}));
    EXPECT_TRUE(reports.edits.empty());
    EXPECT_TRUE(reports.iconTaps.empty());
    EXPECT_TRUE(field->fieldTypeImageView()->isHidden());
    EXPECT_EQ(field->textField()->textColor(), colors(*field).placeholder);
}

TEST_F(NuvInputFieldTest, PasswordEyeShowsAndHidesTheText) {
    const auto field = placedField(NuvInputFieldType::Password);
    EXPECT_TRUE(field->textField()->isSecureTextEntry());
    // The eye appears only once there is text.
    EXPECT_TRUE(field->fieldTypeImageView()->isHidden()) << "no eye without text";
    ASSERT_TRUE(events.typeText(field->textField(), "pw"));
    EXPECT_TRUE(iconShows(*field, "eye.png"));

    struct Step {
        bool secure;
        const char* icon;
    };
    // Each eye tap flips secure entry and swaps the icon, so two taps return to the start; these
    // taps stay inside the field and never reach iconTaps.
    for (const auto& [secure, icon] : std::vector<Step>{{false, "eye_off.png"}, {true, "eye.png"}}) {
        ASSERT_TRUE(events.tap(field->fieldTypeImageView()));
        EXPECT_EQ(field->textField()->isSecureTextEntry(), secure);
        EXPECT_TRUE(iconShows(*field, icon));
    }
    EXPECT_EQ(field->NuvgetTextFieldValue(), "pw");
    EXPECT_TRUE(reports.iconTaps.empty());
    // Backspacing both characters empties the text and hides the eye again.
    ASSERT_TRUE(events.backspace(field->textField(), 2));
    EXPECT_TRUE(field->fieldTypeImageView()->isHidden());
}

TEST_F(NuvInputFieldTest, ValuePutIntoAnEmptyPasswordLeavesTheEyeHiddenUntilTheNextEdit) {
    const auto field = placedField(NuvInputFieldType::Password);
    // A set value on an empty password field is reported through values but does not show the eye.
    // The next typed character does, and its edit report carries the whole text, "secret!".
    field->NuvsetTextFieldValue("secret");
    EXPECT_TRUE(field->fieldTypeImageView()->isHidden());
    EXPECT_EQ(reports.values, (std::vector<std::string>{"secret"}));
    EXPECT_TRUE(floatingTitleShown(*field)) << "an empty floating field shows its title";
    ASSERT_TRUE(events.typeText(field->textField(), "!"));
    EXPECT_TRUE(iconShows(*field, "eye.png"));
    EXPECT_EQ(reports.edits, (std::vector<std::optional<std::string>>{"secret!"}));
}

// Drop-down and calendars -----------------------------------------------------------------------

TEST_F(NuvInputFieldTest, DropDownTapsAlternateStateAndArrow) {
    const auto field = placedField(NuvInputFieldType::Dropdown);
    EXPECT_TRUE(iconShows(*field, "dropdown_inactive.png"));
    struct Step {
        bool on;
        const char* arrow;
        Color border;
    };
    const std::vector<Step> steps{{true, "dropdown_active.png", in(light, NuvPalette::primaryActive())},
                                  {false, "dropdown_inactive.png", Color::lightGray()}};
    // The outer loop taps the icon first and then, with a null target, the text column. Each pass
    // opens and closes once, giving four reports that alternate true and false.
    for (const auto& target : {field->fieldTypeImageView(), std::shared_ptr<ui::ImageView>()}) {
        for (const auto& [on, arrow, color] : steps) {
            // The icon and the text itself answer alike.
            ASSERT_TRUE(target ? events.tap(target) : events.tap(field->textFieldStackView()));
            EXPECT_EQ(field->isFieldTypeIconOn(), on);
            EXPECT_EQ(field->isTextFieldActive(), on);
            EXPECT_TRUE(iconShows(*field, arrow));
            EXPECT_EQ(border(*field), color);
            // The icon tint follows the state: the active border colour when open, light grey when
            // closed.
            EXPECT_EQ(field->fieldTypeImageView()->tintColor(),
                      on ? colors(*field).activeBorder : Color::lightGray());
        }
    }
    EXPECT_EQ(reports.iconTaps,
              (std::vector<std::pair<NuvInputFieldType, bool>>{{NuvInputFieldType::Dropdown, true},
                                                               {NuvInputFieldType::Dropdown, false},
                                                               {NuvInputFieldType::Dropdown, true},
                                                               {NuvInputFieldType::Dropdown, false}}));
    EXPECT_FALSE(field->textField()->isFirstResponder()) << "the keyboard never opens";
}

TEST_F(NuvInputFieldTest, ValuePutIntoAnOpenDropDownClosesIt) {
    const auto field = placedField(NuvInputFieldType::Dropdown);
    ASSERT_TRUE(events.tap(field->textFieldStackView()));
    // Setting a value closes an open drop-down and repaints it inactive without a tap report, so
    // only the opening tap is in iconTaps.
    field->NuvsetTextFieldValue("Daily");
    EXPECT_FALSE(field->isFieldTypeIconOn());
    EXPECT_FALSE(field->isTextFieldActive());
    EXPECT_TRUE(iconShows(*field, "dropdown_inactive.png"));
    EXPECT_EQ(reports.values, (std::vector<std::string>{"Daily"}));
    EXPECT_EQ(reports.iconTaps.size(), 1u) << "code reports no tap";
}

// Parses the given dd/MM/yyyy day at 12:00 with the formatter's default settings; the dereference
// assumes the string parses.
foundation::Date localNoon(const std::string& day) {
    foundation::DateFormatter formatter;
    formatter.setDateFormat("dd/MM/yyyy HH:mm");
    return *formatter.date(day + " 12:00");
}

TEST_F(NuvInputFieldTest, DefaultCalendarOpensTheSharedPickerAndWritesThePickedDate) {
    const auto field = placedField(NuvInputFieldType::CalendarDefault);
    EXPECT_TRUE(iconShows(*field, "calendar.png"));
    // A tap on the icon opens the shared picker and reports true at once; the field stays active
    // while the picker is open.
    ASSERT_TRUE(events.tap(field->fieldTypeImageView()));
    const auto& picker = NuvDatePicker::shared();
    ASSERT_TRUE(picker->isOpen());
    EXPECT_EQ(reports.iconTaps,
              (std::vector<std::pair<NuvInputFieldType, bool>>{{NuvInputFieldType::CalendarDefault, true}}))
        << "reported before any date is chosen";
    EXPECT_TRUE(field->isTextFieldActive());
    // The picker gets the palette's background colour, checked here in dark.
    EXPECT_EQ(in(dark, picker->date_Picker()->backgroundColor()),
              in(dark, NuvPalette::backgroundLightVarient()));

    // Layout places the picker's wheel and toolbar before they are driven.
    env.layout();
    ASSERT_TRUE(events.pickDate(picker->date_Picker(), localNoon("05/03/2024")));
    // Toolbar item view 2 is Done. The picked date is written in the default dd/MM/yyyy format,
    // reported as a value, and the field returns to its inactive state.
    ASSERT_TRUE(events.tap(picker->tool_Bar()->itemViews().at(2)));
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(field->NuvgetTextFieldValue(), "05/03/2024");
    EXPECT_EQ(reports.values, (std::vector<std::string>{"05/03/2024"}));
    EXPECT_FALSE(field->isTextFieldActive());
    EXPECT_EQ(field->textField()->textColor(), colors(*field).valueText);

    // The new format applies from the next pick; tapping the text column opens the picker again.
    field->NuvdateFormatForDatePicker = "yyyy-MM-dd";
    ASSERT_TRUE(events.tap(field->textFieldStackView()));
    EXPECT_EQ(reports.iconTaps.back(), std::make_pair(NuvInputFieldType::CalendarDefault, false))
        << "a picked date leaves the icon's state as it was";
    env.layout();
    ASSERT_TRUE(events.tap(picker->tool_Bar()->itemViews().at(2)));
    // Done without turning the wheel still writes a date, and only its shape is checked: 10
    // characters with a dash at index 4, as in 2024-03-05.
    EXPECT_EQ(field->NuvgetTextFieldValue().value().size(), 10u);
    EXPECT_EQ(field->NuvgetTextFieldValue().value()[4], '-');
}

TEST_F(NuvInputFieldTest, BackdropTapReportsNothingAndLeavesTheCalendarActive) {
    const auto field = placedField(NuvInputFieldType::CalendarDefault);
    ASSERT_TRUE(events.tap(field->fieldTypeImageView()));
    const auto& picker = NuvDatePicker::shared();
    // (5, 5) lies on the backdrop outside the card; closing this way writes nothing and leaves the
    // field active.
    events.tapAt({5, 5});
    EXPECT_FALSE(picker->isOpen());
    EXPECT_TRUE(reports.values.empty());
    EXPECT_TRUE(field->isTextFieldActive());
    EXPECT_EQ(field->NuvgetTextFieldValue(), "");
}

TEST_F(NuvInputFieldTest, CustomCalendarOnlyReportsTheTap) {
    const auto field = placedField(NuvInputFieldType::CalendarCustom);
    // A custom calendar reports the tap but opens no picker and does not make the field active; a
    // value set afterwards leaves the icon off.
    ASSERT_TRUE(events.tap(field->textFieldStackView()));
    EXPECT_EQ(reports.iconTaps,
              (std::vector<std::pair<NuvInputFieldType, bool>>{{NuvInputFieldType::CalendarCustom, true}}));
    EXPECT_FALSE(NuvDatePicker::shared()->isOpen());
    EXPECT_FALSE(field->isTextFieldActive());
    field->NuvsetTextFieldValue("01/01/2025");
    EXPECT_FALSE(field->isFieldTypeIconOn());
}

// Messages and styles ---------------------------------------------------------------------------

TEST_F(NuvInputFieldTest, ErrorRowPaintsItsColourUntilEditingBegins) {
    struct Case {
        NuvInputFieldStyle style;
        std::optional<Color> given;
    };
    // With no colour given, the message falls back to the failure colour; a given green is used as
    // is.
    for (const auto& [style, given] :
         std::vector<Case>{{NuvInputFieldStyle::Form_Default, std::nullopt},
                           {NuvInputFieldStyle::BottomLine_Default, Color::green()}}) {
        const auto field = placedField(NuvInputFieldType::Default_TextField, style);
        field->NuvshowErrorWith("Enter the amount", bundleImage("close.png"), given);
        const Color expected = in(light, given.value_or(colors(*field).failureState));
        EXPECT_FALSE(field->bottomInfoStackView()->isHidden());
        EXPECT_EQ(field->bottomInfoLabel()->text(), "Enter the amount");
        EXPECT_EQ(field->bottomInfoLabel()->textColor(), expected);
        EXPECT_EQ(field->bottomInfoLabel()->font(), ui::Font::systemFont(10));
        // Form styles paint the message colour on the box border, bottom-line styles on the bottom
        // line.
        if (ostrevalkine::isFormStyle(style)) {
            EXPECT_EQ(border(*field), expected);
        } else {
            EXPECT_EQ(field->bottomBorder()->backgroundColor(), expected);
        }
        // With an image, the icon view sits first in the message row.
        EXPECT_EQ(field->bottomInfoStackView()->arrangedSubviews().front(), field->bottomInfoImageView());

        // A second message without an image detaches the icon view, leaving only the label.
        field->NuvshowErrorWith("Too long");
        EXPECT_EQ(field->bottomInfoStackView()->arrangedSubviews().size(), 1u) << "no icon the second time";
        EXPECT_EQ(field->bottomInfoImageView()->superview(), nullptr);

        // Beginning to edit hides the message and paints the active colour; ending the edit
        // afterwards releases the responder before the next case.
        ASSERT_TRUE(events.tap(field->textField()));
        EXPECT_TRUE(field->bottomInfoStackView()->isHidden());
        EXPECT_EQ(border(*field), in(light, NuvPalette::primaryActive()));
        ASSERT_TRUE(events.endEditing(field->textField()));
    }
}

TEST_F(NuvInputFieldTest, HidingTheMessageRepaintsTheStateColour) {
    const auto field = placedField(NuvInputFieldType::Default_TextField);
    field->NuvshowErrorWith("Wrong", nullptr, Color::red());
    // Hiding after a red message repaints the inactive state colour, light grey, not the message
    // colour.
    field->NuvhideErrorMessage();
    EXPECT_TRUE(field->bottomInfoStackView()->isHidden());
    EXPECT_EQ(border(*field), Color::lightGray());
}

TEST_F(NuvInputFieldTest, StyleChangePaintsTheStateColourAgain) {
    const auto field = placedField(NuvInputFieldType::Dropdown, NuvInputFieldStyle::BottomLine_Default);
    ASSERT_TRUE(events.tap(field->textFieldStackView()));
    EXPECT_EQ(field->bottomBorder()->backgroundColor(), in(light, NuvPalette::primaryActive()));
    // Switching the interface style repaints the active colour resolved for dark on both the line
    // and the border; the inequality below makes sure the switch is observable.
    env.setInterfaceStyle(dark);
    EXPECT_EQ(field->bottomBorder()->backgroundColor(), in(dark, NuvPalette::primaryActive()));
    EXPECT_EQ(border(*field), in(dark, NuvPalette::primaryActive()));
    EXPECT_NE(in(light, NuvPalette::primaryActive()), in(dark, NuvPalette::primaryActive()));
    env.setInterfaceStyle(light);
    EXPECT_EQ(field->bottomBorder()->backgroundColor(), in(light, NuvPalette::primaryActive()));
}

// Side images and delegates ---------------------------------------------------------------------

TEST_F(NuvInputFieldTest, SideImagesSitAroundTheTextAndReportTaps) {
    const auto field = place(NuvInputField::create(), fieldFrame);
    // Before setup, removing an absent left image leaves the row with its single entry.
    field->NuvsetLeftImage(nullptr);
    EXPECT_EQ(field->contentStackView()->arrangedSubviews().size(), 1u) << "nothing to remove";

    // Setup with both side images builds the row in order: left view, text column, type icon view,
    // right view.
    field->Nuvsetup(NuvInputFieldType::Default_TextField,
                    NuvInputFieldConfig("Card", "Card number", NuvInputFieldStyle::Form_Default),
                    bundleImage("calendar.png"), bundleImage("eye.png"));
    record(*field);
    env.layout();
    const auto row = field->contentStackView()->arrangedSubviews();
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0], field->leftView());
    EXPECT_EQ(row[1], field->textFieldStackView());
    EXPECT_EQ(row[2], field->fieldTypeView());
    EXPECT_EQ(row[3], field->rightView());
    // Side images default to 24 × 24, and the type icon column is 24 wide.
    EXPECT_EQ(field->leftImageView()->frame().size, (ui::Size{24, 24}));
    EXPECT_EQ(field->fieldTypeView()->frame().width(), 24);

    ASSERT_TRUE(events.tap(field->leftView()));
    ASSERT_TRUE(events.tap(field->rightView()));
    EXPECT_EQ(reports.leftTaps, 1);
    EXPECT_EQ(reports.rightTaps, 1);

    // A new right image with an explicit size replaces the image and its size but keeps one tap
    // recogniser, so one tap adds one count.
    field->NuvsetRightImage(bundleImage("close.png"), ui::Size{16, 12});
    env.layout();
    EXPECT_EQ(field->rightImageView()->frame().size, (ui::Size{16, 12}));
    EXPECT_EQ(field->rightImageSize(), (ui::Size{16, 12}));
    ASSERT_TRUE(events.tap(field->rightView()));
    EXPECT_EQ(reports.rightTaps, 2) << "one recogniser, however often the image changes";

    // Removing the left image detaches its view, and the text column becomes first in the row.
    field->NuvsetLeftImage(nullptr);
    EXPECT_EQ(field->leftView()->superview(), nullptr);
    EXPECT_EQ(field->contentStackView()->arrangedSubviews().front(), field->textFieldStackView());
}

// A caller's own delegate that limits the text to a number of characters as a reader counts them.
class GraphemeLimit : public ui::TextFieldDelegate {
public:
    explicit GraphemeLimit(std::size_t limit)
        : limit_(limit) {}
    bool textFieldShouldChangeCharacters(ui::TextField& field, foundation::TextRange range,
                                         const std::string& replacement) override {
        const auto proposed = foundation::replacingCharacters(field.text(), range, replacement);
        return proposed && foundation::graphemeCount(*proposed) <= limit_;
    }

private:
    // Largest number of grapheme clusters the text may hold.
    std::size_t limit_;
};

TEST_F(NuvInputFieldTest, CallersDelegateDecidesEditsWhileTheCallbacksStillRun) {
    const auto field = placedField(NuvInputFieldType::Default_TextField);
    const auto limit = std::make_shared<GraphemeLimit>(3);
    // The caller's delegate decides which edits happen, while the field's edit callback still
    // fires for accepted changes.
    field->NuvsetTextFieldDelegate(limit);
    ASSERT_TRUE(events.typeText(field->textField(), "a👨‍👩‍👧é"));
    EXPECT_EQ(field->NuvgetTextFieldValue(), "a👨‍👩‍👧é");
    // With three graphemes already present, the typed "x" and the pasted flag are both refused and
    // produce no edit report.
    ASSERT_TRUE(events.typeText(field->textField(), "x"));
    ASSERT_TRUE(events.paste(field->textField(), "🇮🇳"));
    EXPECT_EQ(field->NuvgetTextFieldValue(), "a👨‍👩‍👧é") << "a fourth character is refused";
    EXPECT_EQ(reports.edits,
              (std::vector<std::optional<std::string>>{"a", "a👨‍👩‍👧", "a👨‍👩‍👧é"}));

    // Backspace removes é as one grapheme, which makes room for the flag, itself counted as one.
    ASSERT_TRUE(events.backspace(field->textField()));
    ASSERT_TRUE(events.paste(field->textField(), "🇮🇳"));
    EXPECT_EQ(reports.edits.back(), "a👨‍👩‍👧🇮🇳");

    // With GraphemeLimit in place, Return leaves the field editing and active.
    ASSERT_TRUE(events.pressReturn(field->textField()));
    EXPECT_TRUE(field->textField()->isFirstResponder()) << "Return no longer ends editing through the field";
    EXPECT_TRUE(field->isTextFieldActive());
}

TEST_F(NuvInputFieldTest, RemovedFieldIsFreedAlthoughThePickerKeepsItsHandler) {
    std::weak_ptr<NuvInputField> weak;
    {
        const auto field = placedField(NuvInputFieldType::CalendarDefault);
        // Using the calendar leaves the shared picker holding a getSelectedDate handler set up for
        // this field.
        ASSERT_TRUE(events.tap(field->fieldTypeImageView()));
        env.layout();
        ASSERT_TRUE(events.tap(NuvDatePicker::shared()->tool_Bar()->itemViews().at(2)));
        const auto typed = placedField(NuvInputFieldType::Password);
        ASSERT_TRUE(events.typeText(typed->textField(), "x"));
        // Both fields are removed before the scope ends, so only the weak reference remains.
        weak = field;
        field->removeFromSuperview();
        typed->removeFromSuperview();
    }
    // Advancing the clock lets pending work run before the check.
    env.advance(1);
    // The field is freed even though the picker still holds its handler, and calling that handler
    // afterwards must still run without the field.
    EXPECT_TRUE(weak.expired());
    ASSERT_TRUE(NuvDatePicker::shared()->getSelectedDate);
    NuvDatePicker::shared()->getSelectedDate(foundation::Date::now());
}

} // namespace
