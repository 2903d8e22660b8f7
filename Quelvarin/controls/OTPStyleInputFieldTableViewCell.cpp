/*
 * Builds and runs the manage-card row that takes a four-digit code in masked boxes. registerNib
 * assembles the panel in code, fills the three weak outlets and then calls awakeFromNib, whose
 * setupCell configures the OTPFieldView, builds its boxes on the next main-queue turn and hides
 * the error line. The cell is the field's delegate: it decides which box may take the focus and
 * copies each entered code into itemData before handing the item to itemValueDelegate.
 * configureCell may run before or after the boxes exist, so both paths try to name the boxes.
 */
#include "Quelvarin/controls/OTPStyleInputFieldTableViewCell.h"

#include "Quelvarin/controls/CardControlStyle.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/LayoutHelpers.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "Quelvarin/views/OTPFieldView.h"
#include "Quelvarin/views/OTPTextField.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "ui/graphics/Layer.h"
#include "ui/view/Label.h"

#include <algorithm>

namespace quelvarin {

namespace {
constexpr double boxesHeight = 48;
constexpr int boxCount = 4;
// Codes typed here are PINs: the console shows a mask in their place.
constexpr const char* maskedCode = "******";

// The four boxes and their three 20-point gaps take the panel's width (the cell's less 16 points
// each side) less the caption's 16-point inset each side.
double otpStyleFieldSize(double cellWidth) {
    // With a 375-point cell and an inset of 16, (375 - 60 - 64) × 0.25 = 62.75 points per box.
    return (cellWidth - 60 - 4 * cardPanelInset) * 0.25;
}
} // namespace

// A white panel with the caption, the row of boxes and the error line under them, all inset like
// the caption.
void OTPStyleInputFieldTableViewCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        auto cell = makeNibCell<OTPStyleInputFieldTableViewCell>({375, 120});
        cell->setBackgroundColor(ui::Color::clear());
        const auto& content = cell->contentView();
        const auto panel = addCardPanel(*content, {0, cardPanelInset, 0, cardPanelInset});
        panel->layer()->setCornerRadius(cardPanelRadius);
        auto caption = makeCardTitleLabel();
        caption->setAccessibilityIdentifier("fieldNameLabel");
        auto boxes = foundation::make<OTPFieldView>();
        boxes->setAccessibilityIdentifier("otpStyleInputView");
        auto error = makeCardDescriptionLabel();
        error->setFont(ui::Font::systemFont(11));
        error->setAccessibilityIdentifier("errorLabel");
        // Each view joins the panel before any constraint is made, because the anchors below
        // relate views that must already share the panel.
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{caption, boxes, error}) {
            addConstrained(*panel, view);
        }
        // The error line's bottom is pinned to the panel's, so the caption, the 48-point boxes,
        // the error line and their gaps set the panel's height.
        ui::LayoutConstraint::activate({
            caption->topAnchor().equalTo(panel->topAnchor(), 12),
            caption->leadingAnchor().equalTo(panel->leadingAnchor(), cardPanelInset),
            caption->trailingAnchor().equalTo(panel->trailingAnchor(), -cardPanelInset),
            boxes->topAnchor().equalTo(caption->bottomAnchor(), 8),
            boxes->leadingAnchor().equalTo(caption->leadingAnchor()),
            boxes->trailingAnchor().equalTo(caption->trailingAnchor()),
            boxes->heightAnchor().equalToConstant(boxesHeight),
            error->topAnchor().equalTo(boxes->bottomAnchor(), 6),
            error->leadingAnchor().equalTo(caption->leadingAnchor()),
            error->trailingAnchor().equalTo(caption->trailingAnchor()),
            error->bottomAnchor().equalTo(panel->bottomAnchor(), -10),
        });
        // The outlets are weak, so these views live only as long as the view tree that holds them.
        cell->fieldNameLabel = caption;
        cell->otpStyleInputView = boxes;
        cell->errorLabel = error;
        // Woken only after the outlets are set, so setupCell finds the field and the error line.
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void OTPStyleInputFieldTableViewCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    setupCell();
}

void OTPStyleInputFieldTableViewCell::setupCell() {
    setupOTPField();
    // The boxes are built once the cell has its place in the table; the first one is then asked to
    // take the keyboard.
    dispatch::main().async([weakSelf = weakAs<OTPStyleInputFieldTableViewCell>()] {
        // The cell is held weakly, so a cell freed before this turn is skipped; naming the boxes
        // here covers an item configured before they were built.
        const auto self = weakSelf.lock();
        if (const auto field = self ? self->otpStyleInputView.lock() : nullptr) {
            field->initializeUI();
            self->nameBoxes();
        }
    });
    // The placeholder text stays hidden until configureCell receives an item that asks for its
    // error.
    if (const auto label = errorLabel.lock()) {
        label->setText("Error");
        label->setTextColor(opaqueColorFromHex(errorColorHex()));
        label->setHidden(true);
    }
}

void OTPStyleInputFieldTableViewCell::setupOTPField() {
    const auto field = otpStyleInputView.lock();
    if (!field) {
        return;
    }
    const auto lines = opaqueColorFromHex(std::string("#4E5061"));
    field->secureEntry = true;
    field->fieldsCount = boxCount;
    field->fieldBorderWidth = 1;
    field->defaultBorderColor = lines;
    field->filledBorderColor = lines;
    field->cursorColor = ui::Color::lightGray();
    field->displayType = DisplayType::bottomLine;
    // At wake-up the frame is still the nib's 375 points wide; layoutSubviews recomputes the size
    // from the real width.
    field->fieldSize = otpStyleFieldSize(frame().width());
    field->separatorSpace = 20;
    field->otpInputType = KeyboardType::digits;
    field->shouldAllowIntermediateEditing = false;
    // The field calls back into this cell for focus, entered codes and completion.
    field->delegate = sharedAs<OTPStyleInputFieldTableViewCell>();
}

void OTPStyleInputFieldTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    if (const auto field = otpStyleInputView.lock()) {
        field->fieldSize = otpStyleFieldSize(frame().width());
    }
}

void OTPStyleInputFieldTableViewCell::configureCell(const CardItemListModelResponse& item) {
    itemData = item;
    // Names the boxes if they already exist; otherwise the deferred build in setupCell names them.
    nameBoxes();
    if (const auto label = fieldNameLabel.lock()) {
        label->setText(item.field_name.value_or(""));
    }
    const auto label = errorLabel.lock();
    if (!label) {
        return;
    }
    // The text is replaced only when the error is shown, so a hidden line keeps its last text.
    if (item.isShowError) {
        label->setText(item.fieldError.value_or(""));
    }
    label->setHidden(!item.isShowError);
}

bool OTPStyleInputFieldTableViewCell::shouldBecomeFirstResponderForOTP(int otpTextFieldIndex) {
    foundation::print("## Dashed input index:" + std::to_string(otpTextFieldIndex));
    // The field takes this answer in place of its own order rule, so the rule is applied here: only
    // the first empty box, or the filled one just before it, may take the focus.
    const auto field = otpStyleInputView.lock();
    // Without the field there is no rule to apply, so the focus is allowed.
    if (!field) {
        return true;
    }
    const auto& entries = field->secureEntryData();
    // An empty string marks an unfilled box. With entries "1", "2", "", "" the first empty index
    // is 2, so only boxes 1 and 2 may take the focus; with every box filled, any box may.
    const auto firstEmpty = std::find(entries.begin(), entries.end(), std::string());
    if (firstEmpty == entries.end()) {
        return true;
    }
    const auto emptyIndex = static_cast<int>(firstEmpty - entries.begin());
    return otpTextFieldIndex == emptyIndex || otpTextFieldIndex == emptyIndex - 1;
}

void OTPStyleInputFieldTableViewCell::enteredOTP(const std::string& otp) {
    foundation::print(std::string("OTPString: ") + maskedCode);
    // Before configureCell has stored an item, the code is neither kept nor reported.
    if (!itemData) {
        return;
    }
    itemData->enteredValue = otp;
    reportItem();
}

bool OTPStyleInputFieldTableViewCell::hasEnteredAllOTP(bool hasEnteredAll) {
    foundation::print(std::string("Has entered all OTP? ") + (hasEnteredAll ? "true" : "false"));
    if (!hasEnteredAll) {
        return false;
    }
    // Reports itemData as it stands, holding whatever code it last received.
    reportItem();
    return true;
}

void OTPStyleInputFieldTableViewCell::nameBoxes() {
    const auto field = otpStyleInputView.lock();
    // Both the field and an item key are needed; an item without item_key leaves the boxes'
    // identifiers as they are.
    const auto key = itemData ? itemData->item_key : std::nullopt;
    if (!field || !key) {
        return;
    }
    // Box indices run from 0 and names from 1, so with four boxes the key "pin" gives "pin.box1"
    // to "pin.box4".
    for (int index = 0; index < field->fieldsCount; ++index) {
        if (const auto box = field->box(index)) {
            box->setAccessibilityIdentifier(*key + ".box" + std::to_string(index + 1));
        }
    }
}

void OTPStyleInputFieldTableViewCell::reportItem() {
    const auto delegate = itemValueDelegate.lock();
    // Nothing is sent without a live delegate or a stored item; the field passed along is empty if
    // it has been freed.
    if (delegate && itemData) {
        delegate->itemValueChanged(otpStyleInputView.lock(), *itemData);
    }
}

} // namespace quelvarin
