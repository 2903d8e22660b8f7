#include "GallerySupport.h"

#include "Ostrevalkine/controls/NuvButton.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace gallery_test;
using ostrevalkine::ButtonStyle;
using ostrevalkine::ButtonTypes;
using ostrevalkine::NuvButton;
using ostrevalkine::NuvButtonColorConfigModel;
using ostrevalkine::NuvButtonConfigModel;
using ostrevalkine::NuvPalette;

// The colours a host gives each kind: a filled primary, an outlined secondary and a plain link,
// each greyed out when disabled.
std::shared_ptr<NuvButtonColorConfigModel> colorsFor(ButtonTypes type) {
    auto colors = NuvButtonColorConfigModel::create();
    ui::Color ink = NuvPalette::primaryActive();
    if (type == ButtonTypes::primary) {
        colors->backgroundActive = NuvPalette::primaryActive();
        colors->backgroundInActive = NuvPalette::formDisableFilled();
        ink = NuvPalette::background();
    } else if (type == ButtonTypes::none) {
        ink = NuvPalette::linksText();
    }
    colors->borderInActive = NuvPalette::formDisableIcon();
    colors->titleActive = colors->primaryIconActive = colors->secondaryIconActive = ink;
    colors->titleInActive = colors->primaryIconInActive = colors->secondaryIconInActive =
        NuvPalette::formDisableIcon();
    return colors;
}

// Icons a host means to be tinted come as templates: an image shown as it is keeps its own black,
// which the icon colours of the set cannot change.
std::shared_ptr<ui::Image> icon(const std::string& name) {
    return bundleImage(name)->withRenderingMode(ui::Image::RenderingMode::alwaysTemplate);
}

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
    std::map<ButtonTypes, std::pair<ui::Rect, ui::Rect>> textButtons;
    for (const auto& kind : kinds) {
        caption(kind.name, {16, y, 200, 20}, 15);
        y += 26;
        for (const auto& [style, styleCaption] : styles) {
            caption(styleCaption, {16, y + 9, 90, 18}, 11);
            for (const bool enabled : {true, false}) {
                const ui::Rect frame{enabled ? enabledColumn : disabledColumn, y, buttonWidth, buttonHeight};
                const auto button = place(NuvButton::create(), frame);
                button->NuvSetupButton(
                    kind.type, style,
                    NuvButtonConfigModel::create("Continue", icon("Add_Image.png"), icon("search_Image.png"),
                                                 colorsFor(kind.type), ui::Font::systemFont(14), 20));
                button->setEnabled(enabled);
                if (style == ButtonStyle::text) {
                    (enabled ? textButtons[kind.type].first : textButtons[kind.type].second) = frame;
                }
            }
            y += 44;
        }
    }

    const auto picture = screenPicture();

    const auto& [enabled, disabled] = textButtons.at(ButtonTypes::primary);
    EXPECT_TRUE(shows(picture, {enabled.x() + 6, enabled.midY()}, NuvPalette::primaryActive()));
    EXPECT_TRUE(shows(picture, {disabled.x() + 6, disabled.midY()}, NuvPalette::formDisableFilled()));
    EXPECT_TRUE(shows(picture, {4, 4}, NuvPalette::background()));
    EXPECT_TRUE(ui::testing::matchesGolden(picture, referenceName("buttons")));
}

GALLERY_STYLES(ButtonGallery);

} // namespace
