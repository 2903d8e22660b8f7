/*
 * Tests for NuvButton that place a button on the fixture's root screen, configure it through
 * NuvSetupButton with a config record, and then read back the title, colours, layer border, icon
 * views and tap reports. The record helper writes into the fixture's single colour model, so any
 * later change to that model in a test also reaches the config already handed to the button.
 * Colour, title, icon and font update methods are checked both for what the button shows and for
 * what they write back into the record. Theme changes are driven through env.setInterfaceStyle,
 * and the Console log lines show when the button reapplies its enabled state.
 */
#include "NuvControlTestFixture.h"

#include "Ostrevalkine/controls/NuvButton.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "foundation/Console.h"
#include "ui/graphics/Layer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace controls_test;
using ostrevalkine::ButtonStyle;
using ostrevalkine::ButtonTypes;
using ostrevalkine::NuvButton;
using ostrevalkine::NuvButtonColorConfigModel;
using ostrevalkine::NuvButtonConfigModel;
using ostrevalkine::NuvPalette;
using ui::Color;
using ui::ControlState;

// Fixture whose placedButton gives every case a fresh 200×44 button on the root screen, so no
// state carries from one loop iteration to the next.
class NuvButtonTest : public ControlTest {
protected:
    // place sets the frame, adds the button to the root view and runs layout before returning, so
    // frames and superviews can be checked at once.
    std::shared_ptr<NuvButton> placedButton() { return place(NuvButton::create(), {20, 100, 200, 44}); }

    // A record with both icons and a colour set whose every colour is distinct.
    std::shared_ptr<NuvButtonConfigModel>
    record(std::shared_ptr<ui::Image> primary = bundleImage("calendar.png"),
           std::shared_ptr<ui::Image> secondary = bundleImage("eye.png")) {
        // Each field gets its own red level, so a check that matches one field's colour cannot
        // pass because of another field's colour.
        colors->backgroundActive = Color::rgba(0.1, 0, 0);
        colors->backgroundInActive = Color::rgba(0.2, 0, 0);
        colors->borderActive = Color::rgba(0.3, 0, 0);
        colors->borderInActive = Color::rgba(0.4, 0, 0);
        colors->titleActive = Color::rgba(0.5, 0, 0);
        colors->titleInActive = Color::rgba(0.6, 0, 0);
        colors->primaryIconActive = Color::rgba(0.7, 0, 0);
        colors->primaryIconInActive = Color::rgba(0.8, 0, 0);
        colors->secondaryIconActive = Color::rgba(0.9, 0, 0);
        colors->secondaryIconInActive = Color::rgba(1, 0, 0);
        return NuvButtonConfigModel::create("Pay", primary, secondary, colors, ui::Font::boldSystemFont(16),
                                            18);
    }

    // An icon counts as shown only while its image view's superview is the button itself; hidden
    // or unattached views do not count.
    static bool shows(const NuvButton& button, const std::shared_ptr<ui::ImageView>& icon) {
        return icon->superview().get() == &button;
    }

    // Shared by every record() call in a test, so clearing a field here after record() also
    // changes that record.
    std::shared_ptr<NuvButtonColorConfigModel> colors = NuvButtonColorConfigModel::create();
};

// A fresh colour model must resolve, in both light and dark, to the palette background for both
// background fields and to primaryActive for every other field.
TEST_F(NuvButtonTest, ColourSetDefaultsComeFromThePalette) {
    const auto defaults = NuvButtonColorConfigModel::create();
    // Compares resolved colours per style, because the palette colours are dynamic and an
    // unresolved comparison would not check what each style shows.
    for (const auto style : {light, dark}) {
        EXPECT_EQ(in(style, defaults->backgroundActive), in(style, NuvPalette::background()));
        EXPECT_EQ(in(style, defaults->backgroundInActive), in(style, NuvPalette::background()));
        for (const auto& color :
             {defaults->borderActive, defaults->borderInActive, defaults->titleActive,
              defaults->titleInActive, defaults->primaryIconActive, defaults->primaryIconInActive,
              defaults->secondaryIconActive, defaults->secondaryIconInActive}) {
            EXPECT_EQ(in(style, color), in(style, NuvPalette::primaryActive()));
        }
    }
}

// Before NuvSetupButton is called the button shows platform defaults: no corner rounding, no
// border, no icons, and type none with text style.
TEST_F(NuvButtonTest, NewButtonShowsTheDefaultTitleInSystemBlueOnWhite) {
    const auto button = placedButton();
    EXPECT_EQ(button->currentTitle(), "NuvButton");
    EXPECT_EQ(button->titleLabel()->font(), ui::Font::systemFont(14));
    EXPECT_EQ(button->currentTitleColor(), Color::systemBlue());
    EXPECT_EQ(button->backgroundColor(), Color::white());
    EXPECT_EQ(button->layer()->cornerRadius(), 0);
    EXPECT_EQ(button->layer()->borderWidth(), 0);
    EXPECT_FALSE(shows(*button, button->primaryImageView()));
    EXPECT_FALSE(shows(*button, button->secondaryImageView()));
    EXPECT_EQ(button->customButtonType(), ButtonTypes::none);
    EXPECT_EQ(button->customButtonStyle(), ButtonStyle::text);
    EXPECT_TRUE(events.tap(button)) << "a tap without a closure does nothing";

    // Disabling an unconfigured button halves the alpha of its default title and background
    // colours rather than taking colours from a colour model.
    button->setEnabled(false);
    EXPECT_EQ(button->currentTitleColor(), Color::systemBlue().withAlphaComponent(0.5));
    EXPECT_EQ(button->backgroundColor(), Color::white().withAlphaComponent(0.5));
}

// The button type alone decides corner radius and border width; a secondary button also takes its
// border colour from borderActive.
TEST_F(NuvButtonTest, KindDecidesCornersAndBorder) {
    struct Case {
        ButtonTypes type;
        double radius;
        double borderWidth;
    };
    for (const auto& [type, radius, borderWidth] : std::vector<Case>{
             {ButtonTypes::primary, 8, 0}, {ButtonTypes::secondary, 8, 1.5}, {ButtonTypes::none, 0, 0}}) {
        // Casting the enum to int puts the failing type into gtest's trace output.
        SCOPED_TRACE(static_cast<int>(type));
        const auto button = placedButton();
        button->NuvSetupButton(type, ButtonStyle::text, record());
        EXPECT_EQ(button->layer()->cornerRadius(), radius);
        EXPECT_EQ(button->layer()->borderWidth(), borderWidth);
        if (type == ButtonTypes::secondary) {
            EXPECT_EQ(button->layer()->borderColor(), colors->borderActive);
        }
    }
}

// Clearing borderActive after record() reaches the config because both point at the same colour
// model; the secondary border then stays 1.5 wide but shows clear.
TEST_F(NuvButtonTest, SecondaryKindWithoutBorderColourHasAClearBorder) {
    const auto button = placedButton();
    auto config = record();
    colors->borderActive.reset();
    button->NuvSetupButton(ButtonTypes::secondary, ButtonStyle::text, config);
    EXPECT_EQ(button->layer()->borderWidth(), 1.5);
    EXPECT_EQ(button->layer()->borderColor(), Color::clear());
}

// Each style decides whether the title shows, which icon views are attached, and whether the
// primary icon becomes the button's own image; only the icon style uses that image.
TEST_F(NuvButtonTest, StyleDecidesTitleAndIcons) {
    struct Case {
        ButtonStyle style;
        std::string title;
        bool leading;
        bool trailing;
        bool ownImage;
    };
    for (const auto& c : std::vector<Case>{{ButtonStyle::text, "Pay", false, false, false},
                                           {ButtonStyle::icon, "", false, false, true},
                                           {ButtonStyle::primaryIcon_text, "Pay", true, false, false},
                                           {ButtonStyle::secondaryIcon_text, "Pay", false, true, false},
                                           {ButtonStyle::icons_text, "Pay", true, true, false}}) {
        SCOPED_TRACE(std::string(rawValue(c.style)));
        const auto button = placedButton();
        const auto config = record();
        button->NuvSetupButton(ButtonTypes::primary, c.style, config);
        // Layout must run before the icon and title frames are compared.
        env.layout();
        EXPECT_EQ(button->currentTitle(), c.title);
        EXPECT_EQ(shows(*button, button->primaryImageView()), c.leading);
        EXPECT_EQ(shows(*button, button->secondaryImageView()), c.trailing);
        EXPECT_EQ(ui::sameImage(button->currentImage(), config->primaryIcon), c.ownImage);
        EXPECT_EQ(button->backgroundColor(), colors->backgroundActive);
        // Icon-only buttons carry no title, so their colour shows as the button's tint
        // (primaryIconActive) rather than as a title colour.
        if (c.style != ButtonStyle::icon) {
            EXPECT_EQ(button->currentTitleColor(), *colors->titleActive);
            EXPECT_EQ(button->titleLabel()->font(), ui::Font::boldSystemFont(16));
        } else {
            EXPECT_EQ(button->tintColor(), *colors->primaryIconActive);
        }
        if (c.leading) {
            EXPECT_EQ(button->primaryImageView()->tintColor(), *colors->primaryIconActive);
            // The size field from record() (18) becomes the leading icon's width and height.
            EXPECT_EQ(button->primaryImageView()->frame().size, (ui::Size{18, 18}));
            // Leading icon sits entirely left of the title, and the trailing icon entirely right
            // of it.
            EXPECT_LE(button->primaryImageView()->frame().maxX(), button->titleLabel()->frame().minX());
        }
        if (c.trailing) {
            EXPECT_EQ(button->secondaryImageView()->tintColor(), *colors->secondaryIconActive);
            EXPECT_GE(button->secondaryImageView()->frame().minX(), button->titleLabel()->frame().maxX());
        }
    }
}

// With icons_text but no secondary image, only the leading view is attached, so a missing image
// does not leave an empty trailing view.
TEST_F(NuvButtonTest, IconsTextWithOnlyALeadingIconPlacesOnlyThatOne) {
    const auto button = placedButton();
    button->NuvSetupButton(ButtonTypes::primary, ButtonStyle::icons_text,
                           record(bundleImage("eye.png"), nullptr));
    EXPECT_TRUE(shows(*button, button->primaryImageView()));
    EXPECT_FALSE(shows(*button, button->secondaryImageView()));
}

// Two taps must give two calls, each passing the button itself as the sender.
TEST_F(NuvButtonTest, EveryTapReportsTheButton) {
    const auto button = placedButton();
    button->NuvSetupButton(ButtonTypes::primary, ButtonStyle::text, record());
    std::vector<ui::Button*> senders;
    button->NuvButtonOnAction = [&](ui::Button& sender) { senders.push_back(&sender); };
    ASSERT_TRUE(events.tap(button));
    ASSERT_TRUE(events.tap(button));
    EXPECT_EQ(senders, (std::vector<ui::Button*>{button.get(), button.get()}));
}

// Disabling swaps every coloured part to its InActive colour, logs the new state, and blocks taps;
// enabling restores the Active colours.
TEST_F(NuvButtonTest, DisabledButtonShowsItsDisabledColoursAndRefusesTaps) {
    const auto button = placedButton();
    button->NuvSetupButton(ButtonTypes::secondary, ButtonStyle::icons_text, record());
    int taps = 0;
    button->NuvButtonOnAction = [&](ui::Button&) { ++taps; };

    button->setEnabled(false);
    EXPECT_EQ(button->backgroundColor(), colors->backgroundInActive);
    EXPECT_EQ(button->titleColor(ControlState::disabled), colors->titleInActive);
    EXPECT_EQ(button->currentTitleColor(), *colors->titleInActive);
    EXPECT_EQ(button->layer()->borderColor(), colors->borderInActive);
    EXPECT_EQ(button->primaryImageView()->tintColor(), *colors->primaryIconInActive);
    EXPECT_EQ(button->secondaryImageView()->tintColor(), *colors->secondaryIconInActive);
    // setEnabled writes "isEnabled set <value>" to the shared Console, and the test reads its
    // latest line.
    EXPECT_EQ(foundation::Console::shared().lines().back(), "isEnabled set false");

    // Taps at the button's centre through tapAt and ignores the result, since only the closure
    // count matters here.
    events.tapAt(button->convert(button->bounds().center(), nullptr));
    EXPECT_EQ(taps, 0);

    button->setEnabled(true);
    EXPECT_EQ(foundation::Console::shared().lines().back(), "isEnabled set true");
    EXPECT_EQ(button->backgroundColor(), colors->backgroundActive);
    EXPECT_EQ(button->layer()->borderColor(), colors->borderActive);
    ASSERT_TRUE(events.tap(button));
    EXPECT_EQ(taps, 1) << "programmatic changes report nothing; the tap does";
}

// Each update method applies its active colour to the live button at once and writes both colours
// into the record, so a later disable picks up the new inactive values.
TEST_F(NuvButtonTest, ColourUpdatesApplyAtOnce) {
    const auto button = placedButton();
    const auto config = record();
    button->NuvSetupButton(ButtonTypes::secondary, ButtonStyle::icons_text, config);
    const Color active = Color::rgba(0, 0.5, 0);
    const Color inactive = Color::rgba(0, 0, 0.5);

    button->NuvContentTitleColorUpdate(active, inactive);
    button->NuvBorderColorUpdate(active, inactive);
    button->NuvBackgroundColorUpdate(active, inactive);
    button->NuvPrimaryIconTintColorUpdate(active, inactive);
    button->NuvSecondaryIconTintColorUpdate(active, inactive);
    EXPECT_EQ(button->currentTitleColor(), active);
    EXPECT_EQ(button->layer()->borderColor(), active);
    EXPECT_EQ(button->backgroundColor(), active);
    EXPECT_EQ(button->primaryImageView()->tintColor(), active);
    EXPECT_EQ(button->secondaryImageView()->tintColor(), active);
    EXPECT_EQ(config->colorConfig->titleInActive, inactive);

    button->setEnabled(false);
    EXPECT_EQ(button->currentTitleColor(), inactive);
    EXPECT_EQ(button->layer()->borderColor(), inactive);
    EXPECT_EQ(button->backgroundColor(), inactive);
}

// On a text button a title update changes the title, the enabled state and config->title; on an
// icon button the call changes none of these.
TEST_F(NuvButtonTest, TitleUpdateSetsTitleAndStateExceptOnIconButtons) {
    const auto button = placedButton();
    const auto config = record();
    button->NuvSetupButton(ButtonTypes::primary, ButtonStyle::text, config);
    button->NuvButtonTitleUpdateWithState("Wait", false);
    EXPECT_FALSE(button->isEnabled());
    // The title is read for the disabled state because the update has just disabled the button.
    EXPECT_EQ(button->title(ControlState::disabled), "Wait");
    EXPECT_EQ(config->title, "Wait");

    const auto iconButton = placedButton();
    const auto iconConfig = record();
    iconButton->NuvSetupButton(ButtonTypes::primary, ButtonStyle::icon, iconConfig);
    iconButton->NuvButtonTitleUpdateWithState("Ignored", false);
    EXPECT_TRUE(iconButton->isEnabled());
    EXPECT_EQ(iconButton->currentTitle(), "");
    EXPECT_EQ(iconConfig->title, "Pay");
}

// Icon updates depend on style: on primaryIcon_text a null icon detaches the leading view and
// clears the record; on icon style the image becomes the button's own; on text style it is only
// stored.
TEST_F(NuvButtonTest, IconUpdatesByStyle) {
    const auto button = placedButton();
    const auto config = record();
    button->NuvSetupButton(ButtonTypes::primary, ButtonStyle::primaryIcon_text, config);
    // Passing true keeps the button enabled, so only the icon change is seen here.
    button->NuvPrimaryIconUpdateWithState(nullptr, true);
    EXPECT_FALSE(shows(*button, button->primaryImageView()));
    EXPECT_EQ(config->primaryIcon, nullptr);

    const auto replacement = bundleImage("close.png");
    // The secondary update's flag disables the button even though this style shows no trailing
    // icon.
    button->NuvSecondaryIconUpdateWithState(replacement, false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(ui::sameImage(button->secondaryImageView()->image(), replacement));

    const auto iconButton = placedButton();
    iconButton->NuvSetupButton(ButtonTypes::primary, ButtonStyle::icon, record());
    iconButton->NuvPrimaryIconUpdateWithState(replacement, false);
    EXPECT_TRUE(ui::sameImage(iconButton->image(ControlState::disabled), replacement));
    EXPECT_TRUE(ui::sameImage(iconButton->currentImage(), replacement));

    const auto textButton = placedButton();
    const auto textConfig = record();
    textButton->NuvSetupButton(ButtonTypes::primary, ButtonStyle::text, textConfig);
    textButton->NuvPrimaryIconUpdateWithState(replacement, false);
    EXPECT_TRUE(textButton->isEnabled()) << "a text button only stores the icon";
    EXPECT_TRUE(ui::sameImage(textConfig->primaryIcon, replacement));
}

// A font goes to both the record and the title label; nullopt puts systemFont(14) in the record
// but leaves the label at systemFont(15).
TEST_F(NuvButtonTest, TitleFontGoesToRecordAndLabel) {
    const auto button = placedButton();
    const auto config = record();
    button->NuvSetupButton(ButtonTypes::primary, ButtonStyle::text, config);
    button->setNuvSetContentTitleFont(ui::Font::systemFont(20));
    EXPECT_EQ(config->titleFont, ui::Font::systemFont(20));
    EXPECT_EQ(button->titleLabel()->font(), ui::Font::systemFont(20));

    button->setNuvSetContentTitleFont(std::nullopt);
    EXPECT_EQ(config->titleFont, ui::Font::systemFont(14));
    EXPECT_EQ(button->titleLabel()->font(), ui::Font::systemFont(15)) << "the platform button's own font";
}

// With palette-based default colours, an interface style change re-resolves the border colour,
// which the layer keeps as a resolved colour, and reapplies the enabled state without changing it.
TEST_F(NuvButtonTest, StyleChangeAppliesThemedColoursAgain) {
    const auto button = placedButton();
    const auto config = NuvButtonConfigModel::create(
        "Pay", nullptr, nullptr, NuvButtonColorConfigModel::create(), ui::Font::systemFont(14), 20);
    button->NuvSetupButton(ButtonTypes::secondary, ButtonStyle::text, config);
    EXPECT_EQ(button->layer()->borderColor(), in(light, NuvPalette::primaryActive()));

    env.setInterfaceStyle(dark);
    EXPECT_EQ(button->layer()->borderColor(), in(dark, NuvPalette::primaryActive()));
    EXPECT_EQ(in(dark, button->backgroundColor()), in(dark, NuvPalette::background()));
    // The reapply goes through setEnabled, which the log line shows with the current value.
    EXPECT_EQ(foundation::Console::shared().lines().back(), "isEnabled set true");

    // Disabled before the style change, the button must still be disabled after it, so the reapply
    // keeps the existing state.
    button->setEnabled(false);
    env.setInterfaceStyle(light);
    EXPECT_EQ(button->layer()->borderColor(), in(light, NuvPalette::primaryActive()));
    EXPECT_FALSE(button->isEnabled());
}

// Every style must survive the raw-value round trip; the match is case sensitive, so "Text" gives
// nullopt.
TEST_F(NuvButtonTest, StyleRawValuesRoundTrip) {
    for (const auto style : {ButtonStyle::text, ButtonStyle::icon, ButtonStyle::primaryIcon_text,
                             ButtonStyle::secondaryIcon_text, ButtonStyle::icons_text}) {
        EXPECT_EQ(ostrevalkine::fromRawValue<ButtonStyle>(rawValue(style)), style);
    }
    EXPECT_EQ(rawValue(ButtonStyle::primaryIcon_text), "primaryIcon_text");
    EXPECT_EQ(ostrevalkine::fromRawValue<ButtonStyle>("Text"), std::nullopt);
}

// A closure holding only a weak_ptr to the button must not keep it alive once it has been removed
// from the view tree and the local goes out of scope.
TEST_F(NuvButtonTest, RemovedButtonIsFreedEvenWithAClosureSet) {
    std::weak_ptr<NuvButton> weak;
    {
        const auto button = placedButton();
        button->NuvSetupButton(ButtonTypes::secondary, ButtonStyle::icons_text, record());
        button->NuvButtonOnAction = [weakButton = std::weak_ptr(button)](ui::Button&) { (void)weakButton; };
        ASSERT_TRUE(events.tap(button));
        weak = button;
        button->removeFromSuperview();
    }
    // Lets queued work finish, since anything still holding the button would keep the weak pointer
    // alive.
    env.runUntilIdle();
    EXPECT_TRUE(weak.expired());
}

} // namespace
