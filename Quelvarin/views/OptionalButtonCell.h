#pragma once

#include "Ostrevalkine/controls/ButtonTypes.h"
#include "Ostrevalkine/controls/NuvButton.h"
#include "Quelvarin/models/DesignType.h"
#include "ui/lists/CollectionViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace quelvarin {

/// One chip of the option selector: a component button that only shows (taps go to the cell and
/// the list), filled or outlined by the item's design type, painted selected or not by its owner.
/// Loaded from the nib "OptionalButtonCell".
class OptionalButtonCell : public ui::CollectionViewCell {
    FOUNDATION_OBJECT(OptionalButtonCell)
public:
    /// The nib's name and the cell's reuse identifier.
    static constexpr const char* nibName = "OptionalButtonCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    /// The chip's button.
    std::weak_ptr<ostrevalkine::NuvButton> optionBtn;
    /// `secondary` for outlined chips, `primary` otherwise.
    std::optional<ostrevalkine::ButtonTypes> buttonType;
    /// Title of an outlined chip and of any unselected chip.
    std::string unselectedTitleColor = "#4E5061";
    /// Background of a selected chip.
    std::string selectedOptionBGColor = "#008A17";
    /// Border of an outlined chip, background of a filled one.
    std::string unselectedOptionBorderColor = "#E1E1E6";

    /// The base's, then `setupButtonAppearance()`.
    void awakeFromNib() override;
    /// Corners, border, insets and font of the chip; the button stops taking touches.
    virtual void setupButtonAppearance();
    /// Sets the button up for `designType` (`secondaryButton`: outlined; anything else: filled).
    virtual void configure(DesignType designType, const std::optional<std::string>& title);
    /// Paints the chip chosen (white on green, no border) or not (grey on white).
    virtual void updateSelectionStyle(bool isSelected);

protected:
    OptionalButtonCell() = default;

private:
    double borderWidth() const;
};

} // namespace quelvarin
