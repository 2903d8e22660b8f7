#pragma once

#include "Ostrevalkine/controls/NuvInputFieldConfig.h"
#include "Ostrevalkine/controls/NuvInputFieldType.h"
#include "foundation/Date.h"
#include "ui/controls/DatePicker.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/Layer.h"
#include "ui/layout/StackView.h"
#include "ui/text/TextField.h"
#include "ui/text/TextFieldDelegate.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"
#include "ui/view/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrevalkine {

/// The library's text input field: a text field in a bordered box or above a bottom line, with an
/// optional image on each side, a field-type icon at the trailing end (clear, password eye,
/// drop-down arrow or calendar), an optional floating title and an information row below the box
/// for error and status messages.
///
/// The top three quarters of the field hold the box: left image, text column (floating title
/// above the text field), field-type icon (24 points), right image, 12 points apart. The
/// information row sits 2 points below the box. Until `Nuvsetup` runs the field shows only the
/// text field, with no border, line or icon.
///
/// The state colour (border, bottom line, icon tint) is the configuration's active colour while
/// the field is active (editing, or a drop-down or calendar opened) and its default colour
/// otherwise; it is painted again when the interface style changes. User edits report through
/// `NuvdidTextFieldEditingChange`; values put in by code, picked dates and the clear icon report
/// through `NuvdidTextFieldValueUpdated`.
class NuvInputField : public ui::View, public ui::TextFieldDelegate {
    FOUNDATION_OBJECT(NuvInputField)
public:
    /// A field made in code (default keyboard).
    static std::shared_ptr<NuvInputField> create(const ui::Rect& frame = {});
    /// A field as a nib builds it: the same, with the ASCII-capable keyboard.
    static std::shared_ptr<NuvInputField> createFromNib(const ui::Rect& frame = {});

    /// Configures the field once: type, texts, fonts, colours, style layout, field-type icon and
    /// side images.
    void Nuvsetup(NuvInputFieldType type, const NuvInputFieldConfig& config,
                  std::shared_ptr<ui::Image> leftImage = nullptr,
                  std::shared_ptr<ui::Image> rightImage = nullptr);
    /// Puts a value in from code and reports it through `NuvdidTextFieldValueUpdated`; a
    /// drop-down or calendar field goes back to its closed, inactive state.
    void NuvsetTextFieldValue(const std::string& value);
    /// The text field's text.
    std::optional<std::string> NuvgetTextFieldValue() const;
    /// Shows the information row with `message` in `stateColor` (the configuration's failure
    /// colour when none), also painting the border or bottom line; `icon` leads the row when given.
    void NuvshowErrorWith(const std::string& message, std::shared_ptr<ui::Image> icon = nullptr,
                          std::optional<ui::Color> stateColor = std::nullopt);
    /// Hides the information row and paints the state colour again.
    void NuvhideErrorMessage();
    void NuvSetInputFieldState(bool isActive) { applyFieldState(isActive); }
    /// Stores the flag and paints its state colour on the border, the bottom line and the icon.
    void applyFieldState(bool isActive);
    /// The value's font and colour while the field holds text, the placeholder's while it is
    /// empty; for an owner that writes the text field's text itself.
    void applyTextAppearance();
    /// Makes `delegate` the text field's delegate in place of this field (the Return key then
    /// no longer ends editing here; the editing callbacks still run).
    void NuvsetTextFieldDelegate(const std::shared_ptr<ui::TextFieldDelegate>& delegate);
    /// Shows `image` at the leading end at `size` (else the size stored for that side, 24 × 24 at
    /// first); no image takes the left view out of the row.
    void NuvsetLeftImage(std::shared_ptr<ui::Image> image, std::optional<ui::Size> size = std::nullopt);
    /// The same at the trailing end, after the field-type icon.
    void NuvsetRightImage(std::shared_ptr<ui::Image> image, std::optional<ui::Size> size = std::nullopt);

    // The text field's traits.
    ui::KeyboardType NuvkeyBoardType() const { return textField_->keyboardType(); }
    void setNuvkeyBoardType(ui::KeyboardType type) { textField_->setKeyboardType(type); }
    ui::TextAlignment NuvtextFieldAlignment() const { return textField_->textAlignment(); }
    void setNuvtextFieldAlignment(ui::TextAlignment alignment) { textField_->setTextAlignment(alignment); }
    ui::TextAutocorrectionType NuvtextFieldAutoCorrection() const { return textField_->autocorrectionType(); }
    void setNuvtextFieldAutoCorrection(ui::TextAutocorrectionType type) {
        textField_->setAutocorrectionType(type);
    }

    /// The pattern a picked date is written in.
    std::string NuvdateFormatForDatePicker = "dd/MM/yyyy";

    // Callbacks (user input only, except `NuvdidTextFieldValueUpdated`, see the class comment).
    std::function<void()> NuvonClickLeftView;
    std::function<void()> NuvonClickRightView;
    /// After a tap on a drop-down or calendar icon: the type and the icon's new on/off state.
    std::function<void(NuvInputFieldType type, bool isOn)> NuvonClickFieldTypeView;
    /// After every edit by the user, with the text field's text.
    std::function<void(const std::optional<std::string>& text)> NuvdidTextFieldEditingChange;
    /// After a value is put in by code, a date is picked, or the clear icon empties the field.
    std::function<void(const std::string& text)> NuvdidTextFieldValueUpdated;

    // State.
    bool isTextFieldActive() const { return isTextFieldActive_; }
    /// On/off state of the field-type icon (password shown, drop-down open, calendar tapped).
    bool isFieldTypeIconOn() const { return isFieldTypeIconOn_; }
    bool isFloatingLabelPresent() const { return isFloatingLabelPresent_; }
    NuvInputFieldType fieldType() const { return fieldType_; }
    NuvInputFieldStyle fieldStyle() const { return fieldStyle_; }
    const NuvInputFieldConfig& fieldConfig() const { return fieldConfig_; }
    const std::optional<ui::Color>& textFieldColor_Active() const { return textFieldColor_Active_; }
    const std::optional<ui::Color>& textFieldColor_Inactive() const { return textFieldColor_Inactive_; }
    ui::Size leftImageSize() const { return left_.size; }
    ui::Size rightImageSize() const { return right_.size; }
    /// Height of the floating title's container.
    double floatingLabelHeight() const { return floatingLabelHeight_; }
    /// The height the field is designed for (the field itself does not enforce it).
    int minimumHeight() const { return minimumHeight_; }

    // Parts (owners may style them; tests read them).
    /// The box (form styles) or the area above the line (bottom-line styles).
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    /// The content row: left view, text column, field-type view, right view.
    const std::shared_ptr<ui::StackView>& contentStackView() const { return contentStackView_; }
    const std::shared_ptr<ui::View>& leftView() const { return left_.holder; }
    const std::shared_ptr<ui::ImageView>& leftImageView() const { return left_.image; }
    /// The text column: floating title container (when shown) above the text field.
    const std::shared_ptr<ui::StackView>& textFieldStackView() const { return textFieldStackView_; }
    const std::shared_ptr<ui::TextField>& textField() const { return textField_; }
    const std::shared_ptr<ui::View>& fieldTypeView() const { return fieldTypeView_; }
    const std::shared_ptr<ui::ImageView>& fieldTypeImageView() const { return fieldTypeImageView_; }
    const std::shared_ptr<ui::View>& rightView() const { return right_.holder; }
    const std::shared_ptr<ui::ImageView>& rightImageView() const { return right_.image; }
    /// The information row below the box.
    const std::shared_ptr<ui::StackView>& bottomInfoStackView() const { return bottomInfoStackView_; }
    const std::shared_ptr<ui::ImageView>& bottomInfoImageView() const { return bottomInfoImageView_; }
    const std::shared_ptr<ui::Label>& bottomInfoLabel() const { return bottomInfoLabel_; }
    /// The bottom line of the bottom-line styles.
    const std::shared_ptr<ui::Layer>& bottomBorder() const { return bottomBorder_; }
    const std::shared_ptr<ui::Label>& floatingLabel() const { return floatingLabel_; }
    /// A picker kept for owners; the field's calendar uses the shared `NuvDatePicker`.
    const std::shared_ptr<ui::DatePicker>& datePicker() const { return datePicker_; }

    /// Return ends editing on the whole field.
    bool textFieldShouldReturn(ui::TextField& textField) override;

protected:
    explicit NuvInputField(const ui::Rect& frame);
    void didCreate() override;
    void layoutSubviews() override;
    void traitCollectionDidChange(const std::optional<ui::TraitCollection>& previous) override;

private:
    /// A side image: its holder in the content row, the image view and the size it is shown at.
    struct SideImage {
        std::shared_ptr<ui::View> holder;
        std::shared_ptr<ui::ImageView> image;
        ui::Size size{24, 24};
        std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints;
        bool tappable = false;
    };
    enum class Side { left, right };

    void setupSubviews();
    void layOutFieldTypeIcon();
    void configureFieldType(NuvInputFieldType type);
    void applyFieldStyle(NuvInputFieldStyle style);
    void updateFieldTypeIcon();
    void updateFieldTypeIconVisibility();
    void handleEditingBegin();
    void handleEditingChange();
    void handleEditingEnd();
    void showFloatingLabel();
    void hideFloatingLabel();
    void performFieldTypeAction();
    void applyPickedDate(std::optional<foundation::Date> date);
    void onClickFieldTypeIcon();
    void onClickLeftView();
    void onClickRightView();
    void setSideImage(Side side, std::shared_ptr<ui::Image> image, std::optional<ui::Size> size);
    void installTap(const std::shared_ptr<ui::View>& view, void (NuvInputField::*action)());
    /// The active or inactive colour as the current state says.
    std::optional<ui::Color> stateColor() const;
    /// Paints `color` on the box border (form styles) or the bottom line.
    void paintBorder(const std::optional<ui::Color>& color);
    void frameBottomBorder();
    bool textIsEmpty() const { return textField_->text().empty(); }
    std::shared_ptr<ui::Image> iconNamed(const char* name) const;

    int minimumHeight_ = 85;
    std::shared_ptr<ui::View> contentView_ = ui::make<ui::View>();
    std::shared_ptr<ui::StackView> contentStackView_ = ui::make<ui::StackView>();
    SideImage left_{ui::make<ui::View>(), ui::make<ui::ImageView>(), {24, 24}, {}, false};
    std::shared_ptr<ui::StackView> textFieldStackView_ = ui::make<ui::StackView>();
    std::shared_ptr<ui::TextField> textField_ = ui::make<ui::TextField>();
    std::shared_ptr<ui::View> fieldTypeView_ = ui::make<ui::View>(ui::Rect{0, 0, 24, 24});
    std::shared_ptr<ui::ImageView> fieldTypeImageView_ = ui::make<ui::ImageView>();
    SideImage right_{
        ui::make<ui::View>(ui::Rect{0, 0, 24, 24}), ui::make<ui::ImageView>(), {24, 24}, {}, false};
    std::shared_ptr<ui::StackView> bottomInfoStackView_ = ui::make<ui::StackView>();
    std::shared_ptr<ui::ImageView> bottomInfoImageView_ = ui::make<ui::ImageView>(ui::Rect{0, 0, 15, 15});
    std::shared_ptr<ui::Label> bottomInfoLabel_ = ui::make<ui::Label>();
    std::shared_ptr<ui::Layer> bottomBorder_ = ui::make<ui::Layer>();
    std::shared_ptr<ui::Label> floatingLabel_ = ui::make<ui::Label>(ui::Rect{});
    double floatingLabelHeight_ = 20;
    NuvInputFieldConfig fieldConfig_{std::nullopt, "Placeholder", NuvInputFieldStyle::Form_Floating};
    bool isTextFieldActive_ = false;
    NuvInputFieldType fieldType_ = NuvInputFieldType::Default_TextField;
    NuvInputFieldStyle fieldStyle_ = NuvInputFieldStyle::Form_Floating;
    bool isFieldTypeIconOn_ = false;
    bool isFloatingLabelPresent_ = false;
    std::optional<ui::Color> textFieldColor_Active_;
    std::optional<ui::Color> textFieldColor_Inactive_;
    std::shared_ptr<ui::DatePicker> datePicker_ = ui::make<ui::DatePicker>();
    std::shared_ptr<ui::LayoutConstraint> contentRowLeading_;
    std::shared_ptr<ui::LayoutConstraint> contentRowTrailing_;
    std::vector<std::shared_ptr<ui::LayoutConstraint>> fieldTypeIconConstraints_;
    std::shared_ptr<ui::LayoutConstraint> bottomInfoIconWidth_;
    bool textColumnTappable_ = false;
};

} // namespace ostrevalkine
