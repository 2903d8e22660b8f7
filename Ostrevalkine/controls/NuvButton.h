#pragma once

#include "Ostrevalkine/controls/ButtonStyle.h"
#include "Ostrevalkine/controls/ButtonTypes.h"
#include "Ostrevalkine/controls/NuvButtonConfigModel.h"
#include "ui/controls/Button.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ostrevalkine {

/// The library's configurable button: a title, an icon, or a title with an icon on either side or
/// both, in one of three kinds, with a colour for every element in the enabled and the disabled
/// state. A new button shows "NuvButton" in system blue on white until `NuvSetupButton` runs.
/// Colours follow the interface style: a style change applies the current state's colours again.
class NuvButton : public ui::Button {
    FOUNDATION_OBJECT(NuvButton)
public:
    /// A button in code or from a nib: both run the same default set-up.
    static std::shared_ptr<NuvButton> create(const ui::Rect& frame = {});

    /// Keeps `config` (shared), then lays the button out by kind and style in the enabled colours;
    /// the disabled colours take effect at the next `setEnabled`.
    void NuvSetupButton(ButtonTypes type, ButtonStyle style,
                        const std::shared_ptr<NuvButtonConfigModel>& config);

    /// The base behaviour, then the colours of the new state (prints "isEnabled set <value>").
    void setEnabled(bool enabled) override;

    // Colour updates: write both colours into the colour set and apply the current state at once.
    void NuvContentTitleColorUpdate(std::optional<ui::Color> active, std::optional<ui::Color> inActive);
    void NuvBorderColorUpdate(std::optional<ui::Color> active, std::optional<ui::Color> inActive);
    void NuvBackgroundColorUpdate(std::optional<ui::Color> active, std::optional<ui::Color> inActive);
    void NuvPrimaryIconTintColorUpdate(std::optional<ui::Color> active, std::optional<ui::Color> inActive);
    void NuvSecondaryIconTintColorUpdate(std::optional<ui::Color> active, std::optional<ui::Color> inActive);

    /// A new title shown for the enabled (normal) or the disabled state, and that state; an icon
    /// button ignores it.
    void NuvButtonTitleUpdateWithState(std::optional<std::string> value, bool isEnabled);
    /// A new leading icon and state; for a titled style no image takes the icon away.
    void NuvPrimaryIconUpdateWithState(std::shared_ptr<ui::Image> value, bool isEnabled);
    /// A new trailing icon and state, as above.
    void NuvSecondaryIconUpdateWithState(std::shared_ptr<ui::Image> value, bool isEnabled);

    /// The title font set by the owner, if any.
    const std::optional<ui::Font>& NuvSetContentTitleFont() const { return contentTitleFont_; }
    /// Stores the font in the content record (system 14 when none) and gives it to the title.
    void setNuvSetContentTitleFont(std::optional<ui::Font> font);

    /// Called with the button on every tap.
    std::function<void(ui::Button& sender)> NuvButtonOnAction;

    // What the button was set up with.
    const std::shared_ptr<NuvButtonConfigModel>& configData() const { return configData_; }
    ButtonTypes customButtonType() const { return customButtonType_; }
    ButtonStyle customButtonStyle() const { return customButtonStyle_; }
    double iconSize() const { return iconSize_; }
    /// The leading icon's view (a subview while the icon is placed).
    const std::shared_ptr<ui::ImageView>& primaryImageView() const { return primaryImageView_; }
    /// The trailing icon's view.
    const std::shared_ptr<ui::ImageView>& secondaryImageView() const { return secondaryImageView_; }

protected:
    explicit NuvButton(const ui::Rect& frame);
    void didCreate() override;
    void traitCollectionDidChange(const std::optional<ui::TraitCollection>& previous) override;

private:
    enum class Side { leading, trailing };

    void nuvButtonTapped();
    void layOutByStyle();
    void applyTitle();
    void placeIcon(Side side);
    void applyStateColors();
    /// Writes a colour pair through `update` into the colour set, then applies the current state.
    template <class Update>
    void updateColors(Update update);
    void updateIconWithState(Side side, std::shared_ptr<ui::Image> value, bool isEnabled);

    std::shared_ptr<NuvButtonConfigModel> configData_;
    ButtonTypes customButtonType_ = ButtonTypes::none;
    ButtonStyle customButtonStyle_ = ButtonStyle::text;
    double iconSize_ = 20;
    std::shared_ptr<ui::ImageView> primaryImageView_ = ui::make<ui::ImageView>();
    std::shared_ptr<ui::ImageView> secondaryImageView_ = ui::make<ui::ImageView>();
    std::optional<ui::Font> contentTitleFont_;
};

} // namespace ostrevalkine
