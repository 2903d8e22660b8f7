#pragma once

#include "ui/lists/ReusableView.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <memory>
#include <string>

namespace ui::inline quelvarin_platform {

/// A row of a table. The standard styles put an image, a title (`textLabel`) and a detail label in
/// the content view, 16 points in from its edges. Content model for self-sizing rows: with the
/// standard labels, 11 + their wrapped heights + 11, at least 44; otherwise that of ReusableView.
/// An accessory takes `accessoryWidth` at the trailing end, outside the content view.
class TableViewCell : public ReusableView {
    FOUNDATION_OBJECT(TableViewCell)
public:
    enum class Style { defaultStyle = 0, value1 = 1, value2 = 2, subtitle = 3 };
    enum class SelectionStyle { none = 0, blue = 1, gray = 2, defaultStyle = 3 };
    enum class AccessoryType {
        none = 0,
        disclosureIndicator,
        detailDisclosureButton,
        checkmark,
        detailButton
    };
    static constexpr double margin = 16;
    static constexpr double accessoryWidth = 38;

    Style style() const { return style_; }
    /// The title label (made and added on first use).
    std::shared_ptr<Label> textLabel();
    /// The detail label of the value and subtitle styles (null for the default style).
    std::shared_ptr<Label> detailTextLabel();
    /// The image at the leading end (made and added on first use).
    std::shared_ptr<ImageView> imageView();

    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style) { selectionStyle_ = style; }
    AccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(AccessoryType type);
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& insets) { separatorInset_ = insets; }

    bool isSelected() const { return selected_; }
    /// The table calls it when the row's selection changes and when the cell is shown.
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    /// The table calls it while a finger rests on the row.
    virtual void setHighlighted(bool highlighted, bool animated = false);

    Size sizeThatFits(Size size) const override;
    std::vector<std::string> dumpAttributes() const override;

protected:
    TableViewCell() = default;
    TableViewCell(Style style, std::string reuseIdentifier);
    explicit TableViewCell(const Rect& frame)
        : ReusableView(frame) {}
    void layoutSubviews() override;
    Rect contentRect() const override;

private:
    bool hasAccessory() const { return accessoryView_ || accessoryType_ != AccessoryType::none; }
    bool shows(const std::shared_ptr<Label>& label) const;

    Style style_ = Style::defaultStyle;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    SelectionStyle selectionStyle_ = SelectionStyle::defaultStyle;
    AccessoryType accessoryType_ = AccessoryType::none;
    std::shared_ptr<View> accessoryView_;
    EdgeInsets separatorInset_{0, 16, 0, 0};
    bool selected_ = false;
    bool highlighted_ = false;
};

} // namespace ui::inline quelvarin_platform
