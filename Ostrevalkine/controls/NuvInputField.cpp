/*
 * Builds the input field's view tree and constraints once at creation, then `Nuvsetup` applies a
 * type, configuration and style on top of it. Text-field events run through `handleEditingBegin`,
 * `handleEditingChange` and `handleEditingEnd`, which switch the state colour, the floating title
 * and the clear icon. Taps on the field-type icon, and for drop-down and calendar types on the
 * whole text column, flip `isFieldTypeIconOn_`, refresh the icon and run the type's action.
 * `isTextFieldActive_` feeds `stateColor`, which colours the border, the bottom line and the icon
 * tint. `didCreate` must run before `Nuvsetup`, because it creates the row constraints that
 * `Nuvsetup` adjusts.
 */
#include "Ostrevalkine/controls/NuvInputField.h"

#include "Ostrevalkine/controls/NuvControlSupport.h"
#include "Ostrevalkine/controls/NuvDatePicker.h"
#include "Ostrevalkine/theme/NuvComponentsBundle.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "foundation/DateFormatter.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/layout/LayoutConstraint.h"

namespace ostrevalkine {

namespace {
// Share of the field's height given to the box: an 80-point field gets a 60-point box, and the
// remaining 20 points hold the 2-point gap and the information row.
constexpr double contentHeightShare = 0.75;
// Starting inset of the content row on each side of the box; `Nuvsetup` keeps it for form styles
// and sets it to zero otherwise.
constexpr double contentInset = 10;
constexpr double rowSpacing = 12;
constexpr double infoSpacing = 4;
constexpr double infoInset = 4;
constexpr double infoGap = 2;
constexpr double boxCornerRadius = 10;
constexpr double boxBorderWidth = 1;
// The bottom line sits this far above the box's bottom edge.
constexpr double bottomLineInset = 5;
constexpr double fieldTypeWidth = 24;
// The clear icon is drawn smaller than the eye, arrow and calendar icons, which use
// `otherIconSize`, in the same 24-point-wide holder.
constexpr double clearIconSize = 20;
constexpr double otherIconSize = 24;
constexpr double infoIconWidth = 15;
// Positive offset on the bottom anchor, so the title's bottom sits 5 points below its container
// and overlaps the top of the text field.
constexpr double floatingLabelOverhang = 5;
constexpr double floatingLabelFadeDuration = 0.15;

using ui::LayoutConstraint;
using ui::StackView;

// All three stacks fill along their axis and have a clear background; only the axis, the
// cross-axis alignment and the spacing differ.
void configureStack(StackView& stack, StackView::Axis axis, StackView::Alignment alignment, double spacing) {
    stack.setAxis(axis);
    stack.setAlignment(alignment);
    stack.setSpacing(spacing);
    stack.setDistribution(StackView::Distribution::fill);
    stack.setBackgroundColor(ui::Color::clear());
}

// These types take no keyboard input. They keep their icon visible while empty and return to the
// closed, inactive state when a value is set from code.
bool opensByTap(NuvInputFieldType type) {
    return type == NuvInputFieldType::Dropdown || type == NuvInputFieldType::CalendarDefault ||
           type == NuvInputFieldType::CalendarCustom;
}
} // namespace

std::shared_ptr<NuvInputField> NuvInputField::create(const ui::Rect& frame) {
    return foundation::make<NuvInputField>(frame);
}

std::shared_ptr<NuvInputField> NuvInputField::createFromNib(const ui::Rect& frame) {
    auto field = create(frame);
    // Only the keyboard type differs from `create`.
    field->textField_->setKeyboardType(ui::KeyboardType::asciiCapable);
    return field;
}

NuvInputField::NuvInputField(const ui::Rect& frame)
    : ui::View(frame) {}

// `setupSubviews` runs last: it takes shared and weak references to this field for the delegate,
// the targets and the tap closures.
void NuvInputField::didCreate() {
    ui::View::didCreate();
    configureStack(*contentStackView_, StackView::Axis::horizontal, StackView::Alignment::fill, rowSpacing);
    configureStack(*textFieldStackView_, StackView::Axis::vertical, StackView::Alignment::trailing, 0);
    configureStack(*bottomInfoStackView_, StackView::Axis::horizontal, StackView::Alignment::fill,
                   infoSpacing);
    left_.image->setContentMode(ui::ContentMode::scaleAspectFit);
    right_.image->setContentMode(ui::ContentMode::scaleAspectFit);
    bottomInfoImageView_->setContentMode(ui::ContentMode::scaleAspectFit);
    textField_->setAutocorrectionType(ui::TextAutocorrectionType::no);
    // Every view positioned with anchors opts out of autoresizing here; the floating label does
    // the same when it is first shown.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             contentView_, contentStackView_, left_.holder, left_.image, textFieldStackView_, textField_,
             fieldTypeView_, fieldTypeImageView_, right_.holder, right_.image, bottomInfoStackView_,
             bottomInfoImageView_, bottomInfoLabel_}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    setupSubviews();
}

void NuvInputField::setupSubviews() {
    // Aliasing constructor: the pointer addresses the delegate base, but it shares ownership with
    // the field itself.
    textField_->setDelegate(std::shared_ptr<ui::TextFieldDelegate>(
        sharedAs<NuvInputField>(), static_cast<ui::TextFieldDelegate*>(this)));

    addSubview(contentView_);
    LayoutConstraint::activate({contentView_->leadingAnchor().equalTo(leadingAnchor())});
    LayoutConstraint::activate({contentView_->topAnchor().equalTo(topAnchor())});
    LayoutConstraint::activate({contentView_->trailingAnchor().equalTo(trailingAnchor())});
    // Height multiplier 0.75, constant 0; the information row takes the rest.
    LayoutConstraint::activate({contentView_->heightAnchor().equalTo(heightAnchor(), contentHeightShare, 0)});

    contentView_->addSubview(contentStackView_);
    // Kept in members so `Nuvsetup` can change their constants after the style is known.
    contentRowLeading_ =
        contentStackView_->leadingAnchor().equalTo(contentView_->leadingAnchor(), contentInset);
    contentRowTrailing_ =
        contentStackView_->trailingAnchor().equalTo(contentView_->trailingAnchor(), -contentInset);
    LayoutConstraint::activate(
        {contentRowLeading_, contentStackView_->topAnchor().equalTo(contentView_->topAnchor()),
         contentRowTrailing_, contentStackView_->bottomAnchor().equalTo(contentView_->bottomAnchor())});

    bottomInfoStackView_->addArrangedSubview(bottomInfoLabel_);
    addSubview(bottomInfoStackView_);
    // The information row starts 2 points below the box and runs to the field's bottom edge, inset
    // 4 points at the leading side.
    LayoutConstraint::activate({
        bottomInfoStackView_->leadingAnchor().equalTo(leadingAnchor(), infoInset),
        bottomInfoStackView_->topAnchor().equalTo(contentView_->bottomAnchor(), infoGap),
        bottomInfoStackView_->trailingAnchor().equalTo(trailingAnchor()),
        bottomInfoStackView_->bottomAnchor().equalTo(bottomAnchor()),
    });
    // Stays hidden until `NuvshowErrorWith` shows it.
    bottomInfoStackView_->setHidden(true);

    contentStackView_->addArrangedSubview(textFieldStackView_);
    textFieldStackView_->addArrangedSubview(textField_);
    // The column aligns its views to the trailing edge, so these pins make the text field span the
    // column's full width.
    LayoutConstraint::activate({textField_->leadingAnchor().equalTo(textFieldStackView_->leadingAnchor()),
                                textField_->trailingAnchor().equalTo(textFieldStackView_->trailingAnchor())});

    const auto self = sharedAs<NuvInputField>();
    textField_->addTarget(self, &NuvInputField::handleEditingBegin, ui::ControlEvents::editingDidBegin);
    textField_->addTarget(self, &NuvInputField::handleEditingEnd, ui::ControlEvents::editingDidEnd);
    textField_->addTarget(self, &NuvInputField::handleEditingChange, ui::ControlEvents::editingChanged);

    // Installed once here; drop-down and calendar types also get a tap on the text column in
    // `configureFieldType`.
    installTap(fieldTypeView_, &NuvInputField::onClickFieldTypeIcon);
}

// The closure holds only a weak reference, so the recognizer does not keep the field alive; a tap
// after the field is released does nothing.
void NuvInputField::installTap(const std::shared_ptr<ui::View>& view, void (NuvInputField::*action)()) {
    view->addGestureRecognizer(
        ui::make<ui::TapGestureRecognizer>([weak = weakAs<NuvInputField>(), action](ui::GestureRecognizer&) {
            if (auto self = weak.lock()) {
                ((*self).*action)();
            }
        }));
}

void NuvInputField::layoutSubviews() {
    ui::View::layoutSubviews();
    // Re-framed on every layout pass, because the line follows the content view's current size.
    frameBottomBorder();
}

// The line is 1 point tall, takes x and width from the content view's frame, and sits 5 points
// above its bottom: a 60-point-tall box puts it at y 55.
void NuvInputField::frameBottomBorder() {
    const auto box = contentView_->frame();
    bottomBorder_->setFrame({box.x(), contentView_->bounds().height() - bottomLineInset, box.width(), 1});
}

// Configuration ----------------------------------------------------------------------------------

void NuvInputField::Nuvsetup(NuvInputFieldType type, const NuvInputFieldConfig& config,
                             std::shared_ptr<ui::Image> leftImage, std::shared_ptr<ui::Image> rightImage) {
    // Order matters: the config must be stored before the text appearance and the style read it.
    // The type's icon is set up before its image and constraints. The right image is appended
    // after the field-type view, so the row reads left, text, icon, right.
    fieldType_ = type;
    fieldConfig_ = config;
    fieldStyle_ = config.fieldStyle();
    textFieldColor_Active_ = config.fieldColors().activeBorder;
    textFieldColor_Inactive_ = config.fieldColors().defaultBorder;
    // Reset to enabled first; `configureFieldType` disables it again for tap-to-open types.
    textField_->setUserInteractionEnabled(true);
    textField_->setPlaceholder(config.placeholderText());
    applyTextAppearance();
    bottomInfoLabel_->setFont(config.fieldFonts().errorFont);
    applyFieldStyle(fieldStyle_);
    if (leftImage) {
        NuvsetLeftImage(std::move(leftImage));
    }
    configureFieldType(type);
    updateFieldTypeIcon();
    layOutFieldTypeIcon();
    if (rightImage) {
        NuvsetRightImage(std::move(rightImage));
    }
    // The bottom line runs under the whole row, so the row spans the content view's full width.
    const double inset = isFormStyle(fieldStyle_) ? contentInset : 0;
    contentRowLeading_->setConstant(inset);
    contentRowTrailing_->setConstant(-inset);
}

// Form styles get a rounded border on the box and return early, so they never get the bottom-line
// layer. Other styles get the framed line, added as a sublayer of the content view.
void NuvInputField::applyFieldStyle(NuvInputFieldStyle style) {
    const auto color = layerColor(*this, stateColor());
    if (isFormStyle(style)) {
        contentView_->layer()->setCornerRadius(boxCornerRadius);
        contentView_->layer()->setBorderWidth(boxBorderWidth);
        contentView_->layer()->setBorderColor(color);
        return;
    }
    frameBottomBorder();
    bottomBorder_->setBackgroundColor(color);
    contentView_->layer()->addSublayer(bottomBorder_);
}

// Removing the earlier constraints first lets a second setup resize the icon without conflicts.
// The icon is centred in the fixed-width holder, at 20 points for the clear type and 24 for the
// others.
void NuvInputField::layOutFieldTypeIcon() {
    LayoutConstraint::deactivate(fieldTypeIconConstraints_);
    fieldTypeView_->addSubview(fieldTypeImageView_);
    const double iconSize =
        fieldType_ == NuvInputFieldType::Default_TextField ? clearIconSize : otherIconSize;
    fieldTypeIconConstraints_ = {
        fieldTypeView_->widthAnchor().equalToConstant(fieldTypeWidth),
        fieldTypeImageView_->widthAnchor().equalToConstant(iconSize),
        fieldTypeImageView_->heightAnchor().equalToConstant(iconSize),
        fieldTypeImageView_->centerXAnchor().equalTo(fieldTypeView_->centerXAnchor()),
        fieldTypeImageView_->centerYAnchor().equalTo(fieldTypeView_->centerYAnchor()),
    };
    LayoutConstraint::activate(fieldTypeIconConstraints_);
    contentStackView_->addArrangedSubview(fieldTypeView_);
}

void NuvInputField::configureFieldType(NuvInputFieldType type) {
    switch (type) {
    case NuvInputFieldType::Default_TextField:
        fieldTypeImageView_->setImage(iconNamed("close.png"));
        // The clear icon stays hidden until there is text to clear; `handleEditingBegin` and
        // `updateFieldTypeIconVisibility` show it.
        fieldTypeImageView_->setHidden(true);
        break;
    case NuvInputFieldType::Password:
        fieldTypeImageView_->setHidden(true);
        break;
    case NuvInputFieldType::Dropdown:
    case NuvInputFieldType::CalendarDefault:
    case NuvInputFieldType::CalendarCustom:
        // These fields never open the keyboard: a tap anywhere on the text acts on the icon.
        textField_->setUserInteractionEnabled(false);
        // The flag keeps a repeated setup from adding a second recognizer, which would flip the
        // icon twice per tap and cancel the toggle.
        if (!textColumnTappable_) {
            installTap(textFieldStackView_, &NuvInputField::onClickFieldTypeIcon);
            textColumnTappable_ = true;
        }
        break;
    }
}

// Template rendering lets `setTintColor` recolour the icon with the state colour; a missing bundle
// image gives null.
std::shared_ptr<ui::Image> NuvInputField::iconNamed(const char* name) const {
    const auto image = NuvComponentsBundle::shared()->imageNamed(name);
    return image ? image->withRenderingMode(ui::Image::RenderingMode::alwaysTemplate) : nullptr;
}

// The field stops being its own delegate from here on.
void NuvInputField::NuvsetTextFieldDelegate(const std::shared_ptr<ui::TextFieldDelegate>& delegate) {
    textField_->setDelegate(delegate);
}

// Side images ------------------------------------------------------------------------------------

void NuvInputField::NuvsetLeftImage(std::shared_ptr<ui::Image> image, std::optional<ui::Size> size) {
    setSideImage(Side::left, std::move(image), size);
}

void NuvInputField::NuvsetRightImage(std::shared_ptr<ui::Image> image, std::optional<ui::Size> size) {
    setSideImage(Side::right, std::move(image), size);
}

// A null image removes the side's holder from the row and keeps its stored size. Otherwise the
// given size replaces the stored one, or the stored one is reused: after a 16 × 16 left image, a
// later left image without a size also shows at 16 × 16.
void NuvInputField::setSideImage(Side side, std::shared_ptr<ui::Image> image, std::optional<ui::Size> size) {
    auto& slot = side == Side::left ? left_ : right_;
    if (!image) {
        const auto& arranged = contentStackView_->arrangedSubviews();
        // Removal only when the holder is in the row; a side never shown is left alone.
        if (std::find(arranged.begin(), arranged.end(), slot.holder) != arranged.end()) {
            slot.holder->removeFromSuperview();
        }
        return;
    }
    slot.size = size.value_or(slot.size);
    slot.image->setImage(std::move(image));
    slot.holder->addSubview(slot.image);
    // One tap recognizer per side, however many times an image is set.
    if (!slot.tappable) {
        installTap(slot.holder,
                   side == Side::left ? &NuvInputField::onClickLeftView : &NuvInputField::onClickRightView);
        slot.tappable = true;
    }
    // A later image replaces the size constraints of the earlier one instead of piling up.
    LayoutConstraint::deactivate(slot.constraints);
    slot.constraints = {
        slot.holder->widthAnchor().equalToConstant(slot.size.width),
        slot.image->heightAnchor().equalToConstant(slot.size.height),
        slot.image->widthAnchor().equalToConstant(slot.size.width),
        slot.image->centerXAnchor().equalTo(slot.holder->centerXAnchor()),
        slot.image->centerYAnchor().equalTo(slot.holder->centerYAnchor()),
    };
    LayoutConstraint::activate(slot.constraints);
    // The left holder always goes first in the row; the right holder is appended after whatever is
    // arranged by then.
    if (side == Side::left) {
        contentStackView_->insertArrangedSubview(slot.holder, 0);
    } else {
        contentStackView_->addArrangedSubview(slot.holder);
    }
}

void NuvInputField::onClickLeftView() {
    fireClosure(NuvonClickLeftView, sharedAs<NuvInputField>());
}

void NuvInputField::onClickRightView() {
    fireClosure(NuvonClickRightView, sharedAs<NuvInputField>());
}

// State and appearance ---------------------------------------------------------------------------

std::optional<ui::Color> NuvInputField::stateColor() const {
    return isTextFieldActive_ ? textFieldColor_Active_ : textFieldColor_Inactive_;
}

// Both the box border and the bottom line are painted whatever the style; only the one the style
// uses is visible. The icon tint is the plain colour, not the layer form.
void NuvInputField::applyFieldState(bool isActive) {
    isTextFieldActive_ = isActive;
    const auto color = stateColor();
    contentView_->layer()->setBorderColor(layerColor(*this, color));
    bottomBorder_->setBackgroundColor(layerColor(*this, color));
    fieldTypeImageView_->setTintColor(color);
}

// Unlike `applyFieldState`, this leaves the icon tint and the stored active flag untouched.
void NuvInputField::paintBorder(const std::optional<ui::Color>& color) {
    if (isFormStyle(fieldStyle_)) {
        contentView_->layer()->setBorderColor(layerColor(*this, color));
    } else {
        bottomBorder_->setBackgroundColor(layerColor(*this, color));
    }
}

// Decided by the current text only, so callers must run it after every change to the text.
void NuvInputField::applyTextAppearance() {
    const auto& fonts = fieldConfig_.fieldFonts();
    const auto& colors = fieldConfig_.fieldColors();
    const bool hasText = !textIsEmpty();
    textField_->setFont(hasText ? fonts.valueTextFont : fonts.placeHolderFont);
    textField_->setTextColor(hasText ? colors.valueText : colors.placeholder);
}

// For the password type, secure entry is the inverse of the on flag. Off means hidden text and the
// "eye.png" icon; on means visible text and "eye_off.png". The tint is reapplied for every type.
void NuvInputField::updateFieldTypeIcon() {
    switch (fieldType_) {
    case NuvInputFieldType::Default_TextField:
        break;
    case NuvInputFieldType::Password:
        textField_->setSecureTextEntry(!isFieldTypeIconOn_);
        fieldTypeImageView_->setImage(iconNamed(textField_->isSecureTextEntry() ? "eye.png" : "eye_off.png"));
        break;
    case NuvInputFieldType::Dropdown:
        fieldTypeImageView_->setImage(
            iconNamed(isFieldTypeIconOn_ ? "dropdown_active.png" : "dropdown_inactive.png"));
        break;
    case NuvInputFieldType::CalendarDefault:
    case NuvInputFieldType::CalendarCustom:
        fieldTypeImageView_->setImage(iconNamed("calendar.png"));
        break;
    }
    fieldTypeImageView_->setTintColor(stateColor());
}

// Example: a drop-down with empty text keeps its arrow; a password or clear-type field with empty
// text hides its icon.
void NuvInputField::updateFieldTypeIconVisibility() {
    fieldTypeImageView_->setHidden(!opensByTap(fieldType_) && textIsEmpty());
}

void NuvInputField::traitCollectionDidChange(const std::optional<ui::TraitCollection>& previous) {
    ui::View::traitCollectionDidChange(previous);
    // Layer colours come from `layerColor` for the current appearance, so they are recomputed here
    // when the appearance changes.
    if (colorAppearanceChanged(*this, previous)) {
        applyFieldState(isTextFieldActive_);
    }
}

// Editing ----------------------------------------------------------------------------------------

void NuvInputField::handleEditingBegin() {
    // The title appears only for floating styles, and `showFloatingLabel` adds it only while the
    // field is empty.
    if (isFloatingStyle(fieldStyle_)) {
        showFloatingLabel();
    }
    applyFieldState(true);
    // Hiding the error row also repaints with the active colour, replacing any error colour on the
    // border.
    NuvhideErrorMessage();
    if (fieldType_ == NuvInputFieldType::Default_TextField && !textIsEmpty()) {
        fieldTypeImageView_->setHidden(false);
    }
}

void NuvInputField::handleEditingChange() {
    applyTextAppearance();
    updateFieldTypeIconVisibility();
    // Reports the text on every change, after the font and the icon have been updated for it.
    fireClosure(NuvdidTextFieldEditingChange, sharedAs<NuvInputField>(), std::optional(textField_->text()));
}

void NuvInputField::handleEditingEnd() {
    if (isFloatingStyle(fieldStyle_)) {
        hideFloatingLabel();
    }
    applyFieldState(false);
    if (fieldType_ == NuvInputFieldType::Default_TextField) {
        // Only the clear icon hides on end; the eye stays as the text left it.
        fieldTypeImageView_->setHidden(true);
    }
}

bool NuvInputField::textFieldShouldReturn(ui::TextField&) {
    // Ends editing on this whole view rather than only the text field; returning true lets the
    // Return key proceed.
    endEditing(true);
    return true;
}

void NuvInputField::showFloatingLabel() {
    // Runs only for an empty field with no title yet. A new container view is built each time,
    // sized to `floatingLabelHeight_`, and inserted above the text field. The placeholder is
    // cleared so it does not repeat the title, which falls back to the placeholder text when no
    // title is configured.
    if (textIsEmpty() && !isFloatingLabelPresent_) {
        isFloatingLabelPresent_ = true;
        auto container = ui::make<ui::View>();
        container->addSubview(floatingLabel_);
        floatingLabel_->setTextColor(fieldConfig_.fieldColors().title);
        floatingLabel_->setFont(fieldConfig_.fieldFonts().titleFont);
        floatingLabel_->setText(fieldConfig_.titleText().value_or(fieldConfig_.placeholderText()));
        floatingLabel_->sizeToFit();
        floatingLabel_->setTranslatesAutoresizingMaskIntoConstraints(false);
        floatingLabel_->setClipsToBounds(true);
        textFieldStackView_->insertArrangedSubview(container, 0);
        LayoutConstraint::activate({floatingLabel_->leadingAnchor().equalTo(textField_->leadingAnchor())});
        LayoutConstraint::activate(
            {floatingLabel_->bottomAnchor().equalTo(container->bottomAnchor(), floatingLabelOverhang)});
        LayoutConstraint::activate({floatingLabel_->trailingAnchor().equalTo(container->trailingAnchor())});
        LayoutConstraint::activate({container->heightAnchor().equalToConstant(floatingLabelHeight_)});
        textField_->setPlaceholder("");
    }
    textField_->setNeedsDisplay();
}

void NuvInputField::hideFloatingLabel() {
    // The title stays while the field holds text, so a filled floating field keeps its title after
    // editing ends.
    if (!textIsEmpty() || !isFloatingLabelPresent_) {
        return;
    }
    isFloatingLabelPresent_ = false;
    // Removes the column's first arranged view, the title container while it is shown, inside a
    // 0.15-second animation block; the flag is cleared first.
    ui::View::animate(floatingLabelFadeDuration, [column = textFieldStackView_] {
        const auto& arranged = column->arrangedSubviews();
        if (!arranged.empty()) {
            arranged.front()->removeFromSuperview();
        }
    });
    textField_->setPlaceholder(fieldConfig_.placeholderText());
}

// Field-type icon --------------------------------------------------------------------------------

void NuvInputField::onClickFieldTypeIcon() {
    // The flag flips before the icon refresh and the action, so both see the new state.
    isFieldTypeIconOn_ = !isFieldTypeIconOn_;
    updateFieldTypeIcon();
    performFieldTypeAction();
}

void NuvInputField::performFieldTypeAction() {
    const auto self = sharedAs<NuvInputField>();
    switch (fieldType_) {
    case NuvInputFieldType::Default_TextField:
        // Clearing reports an empty string through `NuvdidTextFieldValueUpdated`, not the
        // editing-change callback.
        textField_->setText("");
        applyTextAppearance();
        fireClosure(NuvdidTextFieldValueUpdated, self, std::string());
        fieldTypeImageView_->setHidden(true);
        break;
    case NuvInputFieldType::Password:
        break;
    case NuvInputFieldType::Dropdown:
        // Each tap toggles between active and inactive, so an open drop-down shows the active
        // colour.
        applyFieldState(!isTextFieldActive_);
        fireClosure(NuvonClickFieldTypeView, self, fieldType_, isFieldTypeIconOn_);
        break;
    case NuvInputFieldType::CalendarDefault: {
        // Opens the shared picker with palette colours. Assigning `getSelectedDate` replaces the
        // previous handler, so the last calendar field tapped receives the picked date.
        applyFieldState(true);
        const auto& picker = NuvDatePicker::shared();
        picker->nuvAddDatePicker(NuvPalette::backgroundLightVarient(), NuvPalette::primaryActive(),
                                 std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        // The shared picker outlives fields: it must not keep a removed field alive.
        picker->getSelectedDate = [weak = weakAs<NuvInputField>()](std::optional<foundation::Date> date) {
            if (auto field = weak.lock()) {
                field->applyPickedDate(date);
            }
        };
        fireClosure(NuvonClickFieldTypeView, self, fieldType_, isFieldTypeIconOn_);
        break;
    }
    case NuvInputFieldType::CalendarCustom:
        // Only reported; the owner presents its own picker.
        fireClosure(NuvonClickFieldTypeView, self, fieldType_, isFieldTypeIconOn_);
        break;
    }
}

void NuvInputField::applyPickedDate(std::optional<foundation::Date> date) {
    // A missing date changes nothing, and the field keeps its current state.
    if (!date) {
        return;
    }
    foundation::DateFormatter formatter;
    // With the default pattern, the text has a two-digit day and month and a four-digit year,
    // separated by slashes.
    formatter.setDateFormat(NuvdateFormatForDatePicker);
    const std::string text = formatter.string(*date);
    textField_->setText(text);
    applyTextAppearance();
    fireClosure(NuvdidTextFieldValueUpdated, sharedAs<NuvInputField>(), text);
    applyFieldState(false);
}

// Values and messages ----------------------------------------------------------------------------

void NuvInputField::NuvsetTextFieldValue(const std::string& value) {
    // Both steps judge the text before the new value: an empty field shows its title, and a
    // password's eye stays as it was until the next edit.
    if (isFloatingStyle(fieldStyle_)) {
        showFloatingLabel();
    }
    if (fieldType_ != NuvInputFieldType::Default_TextField) {
        updateFieldTypeIconVisibility();
    }
    textField_->setText(value);
    applyTextAppearance();
    // Reported every time, even when the value equals the current text.
    fireClosure(NuvdidTextFieldValueUpdated, sharedAs<NuvInputField>(), value);
    // Example: when an owner writes the chosen option into an open drop-down, the arrow flips back
    // to the inactive image and the inactive colour.
    if (opensByTap(fieldType_)) {
        isFieldTypeIconOn_ = false;
        applyFieldState(false);
        updateFieldTypeIcon();
    }
}

std::optional<std::string> NuvInputField::NuvgetTextFieldValue() const {
    return textField_->text();
}

void NuvInputField::NuvshowErrorWith(const std::string& message, std::shared_ptr<ui::Image> icon,
                                     std::optional<ui::Color> stateColor) {
    // The icon goes in front of the label. Its 15-point width constraint is created once and
    // activated again on each later call.
    if (icon) {
        bottomInfoImageView_->setImage(std::move(icon));
        bottomInfoStackView_->insertArrangedSubview(bottomInfoImageView_, 0);
        if (!bottomInfoIconWidth_) {
            bottomInfoIconWidth_ = bottomInfoImageView_->widthAnchor().equalToConstant(infoIconWidth);
        }
        bottomInfoIconWidth_->setActive(true);
    } else if (bottomInfoStackView_->arrangedSubviews().size() > 1) {
        bottomInfoImageView_->removeFromSuperview();
    }
    bottomInfoLabel_->setText(message);
    // The colour goes to the message and to the border or line only; the icon tint keeps the state
    // colour.
    const ui::Color color = stateColor.value_or(fieldConfig_.fieldColors().failureState);
    bottomInfoLabel_->setTextColor(color);
    paintBorder(color);
    bottomInfoStackView_->setHidden(false);
}

void NuvInputField::NuvhideErrorMessage() {
    bottomInfoStackView_->setHidden(true);
    // Restores the state colour that the error painted over, without changing the active flag.
    applyFieldState(isTextFieldActive_);
}

} // namespace ostrevalkine
