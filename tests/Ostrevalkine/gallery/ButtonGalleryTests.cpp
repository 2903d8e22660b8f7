#include "GallerySupport.h"

#include "Ostrevalkine/controls/NuvButton.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace gallery_test;
using ostrevalkine::ButtonStyle;
using ostrevalkine::ButtonTypes;
using ostrevalkine::NuvButton;
using ostrevalkine::NuvButtonConfigModel;
using ostrevalkine::NuvPalette;

struct Kind {
    ButtonTypes type;
    const char* name;
};
const std::vector<Kind> kinds{
    {ButtonTypes::primary, "Primary"}, {ButtonTypes::secondary, "Secondary"}, {ButtonTypes::none, "None"}};
const std::vector<std::pair<ButtonStyle, const char*>> styles{
    {ButtonStyle::text, "Text"},
    {ButtonStyle::icon, "Icon"},
    {ButtonStyle::primaryIcon_text, "Leading icon"},
    {ButtonStyle::secondaryIcon_text, "Trailing icon"},
    {ButtonStyle::icons_text, "Both icons"}};

constexpr double enabledColumn = 110;
constexpr double disabledColumn = 240;
constexpr double buttonWidth = 120;
constexpr double buttonHeight = 36;

class ButtonGallery : public GalleryTest {};

TEST_P(ButtonGallery, EveryKindAndStyleEnabledAndDisabled) {
    showScreen(780);
    caption("Enabled", {enabledColumn, 12, buttonWidth, 18});
    caption("Disabled", {disabledColumn, 12, buttonWidth, 18});
    double y = 36;
    // Where each button shows its background, and the colour it should be there.
    struct Fill {
        std::string button;
        ui::Point point;
        ui::Color color;
    };
    std::vector<Fill> fills;
    for (const auto& kind : kinds) {
        caption(kind.name, {16, y, 200, 20}, 15);
        y += 26;
        for (const auto& [style, styleCaption] : styles) {
            caption(styleCaption, {16, y + 9, 90, 18}, 11);
            for (const bool enabled : {true, false}) {
                const ui::Rect frame{enabled ? enabledColumn : disabledColumn, y, buttonWidth, buttonHeight};
                const auto colors = hostButtonColors(kind.type);
                const auto button = place(NuvButton::create(), frame);
                button->NuvSetupButton(kind.type, style,
                                       NuvButtonConfigModel::create("Pay", templateImage("Add_Image.png"),
                                                                    templateImage("search_Image.png"), colors,
                                                                    ui::Font::systemFont(14), 20));
                button->setEnabled(enabled);
                fills.push_back({std::string(kind.name) + " " + styleCaption + (enabled ? "" : " disabled"),
                                 {frame.x() + 4, frame.midY()},
                                 *(enabled ? colors->backgroundActive : colors->backgroundInActive)});
            }
            y += 44;
        }
    }

    const auto picture = screenPicture();

    for (const auto& [button, point, color] : fills) {
        EXPECT_TRUE(shows(picture, point, color)) << button;
    }
    EXPECT_TRUE(shows(picture, {4, 4}, NuvPalette::background()));
    EXPECT_TRUE(ui::testing::matchesGolden(picture, referenceName("buttons")));
}

GALLERY_STYLES(ButtonGallery);

} // namespace
