/*
 * Builds and restyles the library's button from a shared content record and its colour set.
 * Creation installs a default text set-up and a tap target. NuvSetupButton then stores the record,
 * rounds the corners by kind, and lays out the title, the button image or the icon views by style.
 * Later colour, state and appearance changes all repaint through setEnabled, which takes the
 * tints, background, title and border from the colour set for the current state. Title and icon
 * updates write into the record first, then set the state and what is shown.
 */
#include "Ostrevalkine/controls/NuvButton.h"

#include "Ostrevalkine/controls/NuvControlSupport.h"
#include "foundation/Console.h"
#include "ui/graphics/Layer.h"
#include "ui/layout/LayoutConstraint.h"

namespace ostrevalkine {

namespace {
// Corner radius for every kind except none, in points.
constexpr double cornerRadius = 8;
// Border width, drawn only for the secondary kind.
constexpr double borderWidth = 1.5;
// Gap between an icon view and the nearer edge of the title label, in points.
constexpr double iconSpacing = 10;
// Title size of the default set-up, and of the content record when the owner sets no font.
constexpr double defaultTitleSize = 14;
// The platform button's own title font, which the label shows when the owner sets none.
constexpr double platformTitleSize = 15;
} // namespace

std::shared_ptr<NuvButton> NuvButton::create(const ui::Rect& frame) {
    return foundation::make<NuvButton>(frame);
}

NuvButton::NuvButton(const ui::Rect& frame)
    : ui::Button(frame) {}

// The base set-up runs first. The button then becomes a text-style button of kind none, so its
// corners stay square. Its title is system blue and its background white, each at half alpha when
// disabled. Only after that is nuvButtonTapped registered for touchUpInside.
void NuvButton::didCreate() {
    ui::Button::didCreate();
    auto colors = NuvButtonColorConfigModel::create();
    colors->titleActive = ui::Color::systemBlue();
    colors->titleInActive = ui::Color::systemBlue().withAlphaComponent(0.5);
    colors->backgroundActive = ui::Color::white();
    colors->backgroundInActive = ui::Color::white().withAlphaComponent(0.5);
    NuvSetupButton(ButtonTypes::none, ButtonStyle::text,
                   NuvButtonConfigModel::create("NuvButton", nullptr, nullptr, colors,
                                                ui::Font::systemFont(defaultTitleSize), 20));
    addTarget(sharedAs<NuvButton>(), &NuvButton::nuvButtonTapped, ui::ControlEvents::touchUpInside);
}

void NuvButton::NuvSetupButton(ButtonTypes type, ButtonStyle style,
                               const std::shared_ptr<NuvButtonConfigModel>& config) {
    // A null record leaves the previous set-up and state untouched.
    if (!config) {
        return;
    }
    // A record without colours gets the palette defaults, so every later step can dereference
    // colorConfig.
    if (!config->colorConfig) {
        config->colorConfig = NuvButtonColorConfigModel::create();
    }
    configData_ = config;
    customButtonType_ = type;
    customButtonStyle_ = style;
    iconSize_ = config->iconSize;
    // Kind none gets square corners; every other kind gets 8-point corners.
    layer()->setCornerRadius(type == ButtonTypes::none ? 0 : cornerRadius);
    // layOutByStyle reads configData_ and customButtonStyle_, so both must be stored before it
    // runs.
    layOutByStyle();
    // Only the secondary kind draws a border, in the enabled border colour, or clear when that
    // colour is absent.
    if (type == ButtonTypes::secondary) {
        layer()->setBorderColor(
            layerColor(*this, config->colorConfig->borderActive.value_or(ui::Color::clear())));
        layer()->setBorderWidth(borderWidth);
    }
}

// Paints the enabled background first. The icon style shows the leading icon as the button's own
// image with an empty title. Every other style sets the title and adds icon views beside the title
// label.
void NuvButton::layOutByStyle() {
    const auto& colors = *configData_->colorConfig;
    setBackgroundColor(colors.backgroundActive);
    if (customButtonStyle_ == ButtonStyle::icon) {
        setImage(configData_->primaryIcon, ui::ControlState::normal);
        setTintColor(colors.primaryIconActive);
        setTitle("", ui::ControlState::normal);
        return;
    }
    applyTitle();
    switch (customButtonStyle_) {
    case ButtonStyle::primaryIcon_text:
        placeIcon(Side::leading);
        break;
    case ButtonStyle::secondaryIcon_text:
        placeIcon(Side::trailing);
        break;
    case ButtonStyle::icons_text:
        placeIcon(Side::leading);
        placeIcon(Side::trailing);
        break;
    case ButtonStyle::text:
        foundation::print("");
        break;
    // Already handled by the early return above.
    case ButtonStyle::icon:
        break;
    }
}

// Sets the record's title, enabled title colour and font for the normal state.
void NuvButton::applyTitle() {
    setTitle(configData_->title, ui::ControlState::normal);
    setTitleColor(configData_->colorConfig->titleActive, ui::ControlState::normal);
    titleLabel()->setFont(configData_->titleFont);
}

// Adds one icon view beside the title label. The leading view ends 10 points before the title's
// leading edge; the trailing view starts 10 points after its trailing edge. Both are centred
// vertically on the title and are iconSize_ wide and high. A side with no icon in the record
// places nothing.
void NuvButton::placeIcon(Side side) {
    const bool leading = side == Side::leading;
    const auto& icon = leading ? configData_->primaryIcon : configData_->secondaryIcon;
    if (!icon) {
        return;
    }
    const auto& colors = *configData_->colorConfig;
    const auto& view = leading ? primaryImageView_ : secondaryImageView_;
    view->setImage(icon);
    view->setTintColor(leading ? colors.primaryIconActive : colors.secondaryIconActive);
    // Without this, the autoresizing constraints would clash with the Auto Layout constraints
    // added below.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(view);
    const auto& title = titleLabel();
    ui::LayoutConstraint::activate({
        leading ? view->trailingAnchor().equalTo(title->leadingAnchor(), -iconSpacing)
                : view->leadingAnchor().equalTo(title->trailingAnchor(), iconSpacing),
        view->centerYAnchor().equalTo(title->centerYAnchor()),
        view->widthAnchor().equalToConstant(iconSize_),
        view->heightAnchor().equalToConstant(iconSize_),
    });
}

// Every colour update and appearance change repaints through here, after the base class has stored
// the new state.
void NuvButton::setEnabled(bool enabled) {
    ui::Button::setEnabled(enabled);
    foundation::print(std::string("isEnabled set ") + (enabled ? "true" : "false"));
    applyStateColors();
}

// Takes each colour from the enabled or the disabled half of the set. Before any set-up there is
// no record, so nothing is painted.
void NuvButton::applyStateColors() {
    if (!configData_) {
        return;
    }
    const auto& colors = *configData_->colorConfig;
    const bool enabled = isEnabled();
    primaryImageView_->setTintColor(enabled ? colors.primaryIconActive : colors.primaryIconInActive);
    secondaryImageView_->setTintColor(enabled ? colors.secondaryIconActive : colors.secondaryIconInActive);
    setBackgroundColor(enabled ? colors.backgroundActive : colors.backgroundInActive);
    // The enabled title colour goes to the normal state and the disabled one to the disabled
    // state, so each state keeps its own colour once both have been applied.
    if (enabled) {
        setTitleColor(colors.titleActive, ui::ControlState::normal);
    } else {
        setTitleColor(colors.titleInActive, ui::ControlState::disabled);
    }
    if (customButtonType_ == ButtonTypes::secondary) {
        layer()->setBorderColor(layerColor(*this, enabled ? colors.borderActive : colors.borderInActive));
    }
}

// Without a record the new colours are dropped, and the repaint through setEnabled paints nothing.
template <class Update>
void NuvButton::updateColors(Update update) {
    if (configData_) {
        update(*configData_->colorConfig);
    }
    setEnabled(isEnabled());
}

void NuvButton::NuvContentTitleColorUpdate(std::optional<ui::Color> active,
                                           std::optional<ui::Color> inActive) {
    updateColors([&](NuvButtonColorConfigModel& colors) {
        colors.titleActive = std::move(active);
        colors.titleInActive = std::move(inActive);
    });
}

void NuvButton::NuvBorderColorUpdate(std::optional<ui::Color> active, std::optional<ui::Color> inActive) {
    updateColors([&](NuvButtonColorConfigModel& colors) {
        colors.borderActive = std::move(active);
        colors.borderInActive = std::move(inActive);
    });
}

void NuvButton::NuvBackgroundColorUpdate(std::optional<ui::Color> active, std::optional<ui::Color> inActive) {
    updateColors([&](NuvButtonColorConfigModel& colors) {
        colors.backgroundActive = std::move(active);
        colors.backgroundInActive = std::move(inActive);
    });
}

void NuvButton::NuvPrimaryIconTintColorUpdate(std::optional<ui::Color> active,
                                              std::optional<ui::Color> inActive) {
    updateColors([&](NuvButtonColorConfigModel& colors) {
        colors.primaryIconActive = std::move(active);
        colors.primaryIconInActive = std::move(inActive);
    });
}

void NuvButton::NuvSecondaryIconTintColorUpdate(std::optional<ui::Color> active,
                                                std::optional<ui::Color> inActive) {
    updateColors([&](NuvButtonColorConfigModel& colors) {
        colors.secondaryIconActive = std::move(active);
        colors.secondaryIconInActive = std::move(inActive);
    });
}

// An icon button keeps its title. The record's title is replaced first so that a later set-up
// shows it, and setEnabled runs before setTitle. When the state is disabled, the text goes only to
// the disabled state, so the normal-state title stays as it was.
void NuvButton::NuvButtonTitleUpdateWithState(std::optional<std::string> value, bool isEnabled) {
    if (customButtonStyle_ == ButtonStyle::icon) {
        return;
    }
    if (configData_) {
        configData_->title = value;
    }
    setEnabled(isEnabled);
    setTitle(std::move(value), isEnabled ? ui::ControlState::normal : ui::ControlState::disabled);
}

void NuvButton::NuvPrimaryIconUpdateWithState(std::shared_ptr<ui::Image> value, bool isEnabled) {
    updateIconWithState(Side::leading, std::move(value), isEnabled);
}

void NuvButton::NuvSecondaryIconUpdateWithState(std::shared_ptr<ui::Image> value, bool isEnabled) {
    updateIconWithState(Side::trailing, std::move(value), isEnabled);
}

// The icon is stored on its side of the record for every style, but a text button shows nothing
// new. The icon style swaps the button's own image for the given state. Titled styles remove that
// side's view when no image is given, or else put the new image in the view.
void NuvButton::updateIconWithState(Side side, std::shared_ptr<ui::Image> value, bool isEnabled) {
    const bool leading = side == Side::leading;
    if (configData_) {
        (leading ? configData_->primaryIcon : configData_->secondaryIcon) = value;
    }
    if (customButtonStyle_ == ButtonStyle::text) {
        return;
    }
    setEnabled(isEnabled);
    if (customButtonStyle_ == ButtonStyle::icon) {
        setImage(std::move(value), isEnabled ? ui::ControlState::normal : ui::ControlState::disabled);
        return;
    }
    const auto& view = leading ? primaryImageView_ : secondaryImageView_;
    if (!value) {
        view->removeFromSuperview();
    } else {
        view->setImage(std::move(value));
    }
}

// The owner's choice is kept as given. With no font, the record falls back to 14-point system and
// the visible title to 15-point system, so the label uses the platform size until a set-up applies
// the record's font again.
void NuvButton::setNuvSetContentTitleFont(std::optional<ui::Font> font) {
    contentTitleFont_ = font;
    if (configData_) {
        configData_->titleFont = font.value_or(ui::Font::systemFont(defaultTitleSize));
    }
    titleLabel()->setFont(font.value_or(ui::Font::systemFont(platformTitleSize)));
}

// Hands the closure to fireClosure together with a shared reference to this button and the button
// as a plain ui::Button.
void NuvButton::nuvButtonTapped() {
    fireClosure(NuvButtonOnAction, sharedAs<NuvButton>(), static_cast<ui::Button&>(*this));
}

// When colorAppearanceChanged reports a change against the previous traits, setEnabled repaints
// every colour for the current state.
void NuvButton::traitCollectionDidChange(const std::optional<ui::TraitCollection>& previous) {
    ui::Button::traitCollectionDidChange(previous);
    if (colorAppearanceChanged(*this, previous)) {
        setEnabled(isEnabled());
    }
}

} // namespace ostrevalkine
