#include "GallerySupport.h"

#include "Ostrevalkine/controls/NuvInputField.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace gallery_test;
using ostrevalkine::NuvInputField;
using ostrevalkine::NuvInputFieldConfig;
using ostrevalkine::NuvInputFieldStyle;
using ostrevalkine::NuvInputFieldType;
using ostrevalkine::NuvPalette;

// One field of a gallery and what the cardholder (or the host) did with it.
struct FieldCase {
    NuvInputFieldType type;
    NuvInputFieldStyle style;
    std::optional<std::string> title;
    std::string placeholder;
    /// Typed by the cardholder, who then presses Return.
    std::string typed = "";
    /// Put in by the host.
    std::string value = "";
    /// Taps the field-type icon at the end (the password eye, the drop-down arrow).
    bool tapIcon = false;
    /// Shown by the host below the field, with the close image.
    std::optional<std::string> error = std::nullopt;
};

constexpr double fieldHeight = 80;
constexpr double fieldPitch = 86;

class InputFieldGallery : public GalleryTest {
protected:
    // A screen with the fields one below the other, each in the state its case describes.
    std::vector<std::shared_ptr<NuvInputField>> showFields(const std::vector<FieldCase>& cases) {
        showScreen(24 + fieldPitch * static_cast<double>(cases.size()));
        std::vector<std::shared_ptr<NuvInputField>> fields;
        double y = 20;
        for (const auto& c : cases) {
            auto field = place(NuvInputField::create(), {16, y, 343, fieldHeight});
            field->Nuvsetup(c.type, NuvInputFieldConfig(c.title, c.placeholder, c.style));
            env.layout();
            if (!c.typed.empty()) {
                EXPECT_TRUE(events.typeText(field->textField(), c.typed));
                EXPECT_TRUE(events.pressReturn(field->textField()));
            }
            if (!c.value.empty()) {
                field->NuvsetTextFieldValue(c.value);
            }
            env.layout();
            if (c.tapIcon) {
                EXPECT_TRUE(events.tap(field->fieldTypeImageView()));
            }
            if (c.error) {
                field->NuvshowErrorWith(*c.error, bundleImage("close.png"));
            }
            fields.push_back(field);
            y += fieldPitch;
        }
        return fields;
    }
};

TEST_P(InputFieldGallery, StylesWithPlaceholderTextAndError) {
    using enum NuvInputFieldStyle;
    const auto text = NuvInputFieldType::Default_TextField;
    const auto fields = showFields({
        {text, Form_Default, std::nullopt, "Card number"},
        {text, Form_Floating, "Name on card", "Enter the name", "Priya Raman"},
        {text, BottomLine_Default, std::nullopt, "City", "Chennai"},
        {text, BottomLine_Floating, "Email", "Enter your email"},
        {text, Form_Floating, "Daily limit", "Enter amount", "0", "", false, "Enter the amount to set limit"},
        {text, BottomLine_Floating, "Nickname", "Enter a nickname", "", "", false, "Too short"},
    });

    const auto picture = screenPicture();

    // The left edge of the box with the message shows the failure colour.
    const auto box = fields[4]->contentView();
    const auto edge = box->convert(ui::Point{0.25, box->bounds().midY()}, nullptr);
    EXPECT_TRUE(shows(picture, edge, NuvPalette::PrincetonOrange100()));
    EXPECT_TRUE(shows(picture, {4, 4}, NuvPalette::background()));
    EXPECT_TRUE(ui::testing::matchesGolden(picture, referenceName("input_fields")));
}

TEST_P(InputFieldGallery, TypesWithTheirIcons) {
    using enum NuvInputFieldStyle;
    using enum NuvInputFieldType;
    const auto fields = showFields({
        {Password, Form_Default, std::nullopt, "Password", "Secret12"},
        {Password, Form_Floating, "Password", "Enter password", "Secret12", "", true},
        {Dropdown, Form_Default, std::nullopt, "Statement period", "", "Monthly"},
        {Dropdown, BottomLine_Floating, "Channel", "Choose a channel", "", "Online", true},
        {CalendarDefault, Form_Floating, "Date of birth", "DD/MM/YYYY", "", "05/03/1990"},
        {CalendarCustom, BottomLine_Default, std::nullopt, "Choose a date"},
    });

    const auto picture = screenPicture();

    EXPECT_TRUE(fields[0]->textField()->isSecureTextEntry());
    EXPECT_FALSE(fields[1]->textField()->isSecureTextEntry()) << "the eye shows the password";
    EXPECT_TRUE(fields[3]->isFieldTypeIconOn()) << "the drop-down is open";
    EXPECT_TRUE(ui::testing::matchesGolden(picture, referenceName("input_field_types")));
}

GALLERY_STYLES(InputFieldGallery);

} // namespace
