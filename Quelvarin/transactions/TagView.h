#pragma once

#include "ui/controls/Button.h"
#include "ui/view/TextTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quelvarin {

class CloseButton;

/// One tappable, selectable text chip with an optional remove cross. Its colours follow its state
/// (highlighted, selected, normal) each time the highlight or a colour property changes; a change
/// of selection alone shows from the next such change. The owning tag list reports its taps.
class TagView : public ui::Button {
    FOUNDATION_OBJECT(TagView)
public:
    /// A chip titled `title` for the normal state, sized to it.
    static std::shared_ptr<TagView> create(const std::string& title);

    double cornerRadius() const { return cornerRadius_; }
    /// Rounds the corners; a positive radius clips the chip.
    virtual void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    virtual void setBorderWidth(double width);
    const std::optional<ui::Color>& borderColor() const { return borderColor_; }
    virtual void setBorderColor(std::optional<ui::Color> color);
    const ui::Color& textColor() const { return textColor_; }
    virtual void setTextColor(ui::Color color);
    const ui::Color& selectedTextColor() const { return selectedTextColor_; }
    virtual void setSelectedTextColor(ui::Color color);
    ui::LineBreakMode titleLineBreakMode() const { return titleLineBreakMode_; }
    virtual void setTitleLineBreakMode(ui::LineBreakMode mode);
    double paddingY() const { return paddingY_; }
    /// The top and bottom title insets.
    virtual void setPaddingY(double padding);
    double paddingX() const { return paddingX_; }
    /// The left title inset, and the right one with the cross's room.
    virtual void setPaddingX(double padding);
    const ui::Color& tagBackgroundColor() const { return tagBackgroundColor_; }
    virtual void setTagBackgroundColor(ui::Color color);
    const std::optional<ui::Color>& highlightedBackgroundColor() const { return highlightedBackgroundColor_; }
    virtual void setHighlightedBackgroundColor(std::optional<ui::Color> color);
    const std::optional<ui::Color>& selectedBorderColor() const { return selectedBorderColor_; }
    virtual void setSelectedBorderColor(std::optional<ui::Color> color);
    const std::optional<ui::Color>& selectedBackgroundColor() const { return selectedBackgroundColor_; }
    virtual void setSelectedBackgroundColor(std::optional<ui::Color> color);
    const ui::Font& textFont() const { return textFont_; }
    virtual void setTextFont(ui::Font font);
    bool enableRemoveButton() const { return enableRemoveButton_; }
    /// Shows or hides the cross and makes room for it.
    virtual void setEnableRemoveButton(bool enable);
    double removeButtonIconSize() const { return removeButtonIconSize_; }
    virtual void setRemoveButtonIconSize(double size);
    double removeIconLineWidth() const { return removeIconLineWidth_; }
    virtual void setRemoveIconLineWidth(double width);
    const ui::Color& removeIconLineColor() const { return removeIconLineColor_; }
    virtual void setRemoveIconLineColor(ui::Color color);

    /// Called by the owning list when the chip is tapped.
    std::function<void(TagView&)> onTap;
    /// Called by the chip's long-press recogniser, in every state of it.
    std::function<void(TagView&)> onLongPress;

    /// The cross, made with the chip and never replaced.
    const std::shared_ptr<CloseButton>& removeButton() const { return removeButton_; }

    /// The background, border and title colours of the current state.
    virtual void applyStateColors();
    /// The right title inset: the padding, plus the cross and another padding when it shows.
    virtual void applyRightTitleInset();
    /// The long-press action.
    void longPress();

    /// The platform's, then the state colours.
    void setHighlighted(bool highlighted) override;
    /// The title measured in `textFont` plus the paddings; never narrower than tall; with the cross's
    /// room when it shows.
    ui::Size intrinsicContentSize() const override;

protected:
    TagView();
    /// Makes the cross.
    void didCreate() override;
    /// Line-break mode, size, the cross as a subview and the long-press recogniser.
    virtual void prepareChip();
    /// The platform's, the title inside the title insets; then, with the cross enabled, the cross
    /// fills the chip's right end.
    void layoutSubviews() override;

private:
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    std::optional<ui::Color> borderColor_;
    ui::Color textColor_ = ui::Color::white();
    ui::Color selectedTextColor_ = ui::Color::white();
    ui::LineBreakMode titleLineBreakMode_ = ui::LineBreakMode::byTruncatingMiddle;
    double paddingY_ = 2;
    double paddingX_ = 5;
    ui::Color tagBackgroundColor_ = ui::Color::gray();
    std::optional<ui::Color> highlightedBackgroundColor_;
    std::optional<ui::Color> selectedBorderColor_;
    std::optional<ui::Color> selectedBackgroundColor_;
    ui::Font textFont_ = ui::Font::systemFont(12);
    bool enableRemoveButton_ = false;
    double removeButtonIconSize_ = 12;
    double removeIconLineWidth_ = 3;
    ui::Color removeIconLineColor_ = ui::Color::white().withAlphaComponent(0.54);
    std::shared_ptr<CloseButton> removeButton_;
};

} // namespace quelvarin
