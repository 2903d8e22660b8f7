#pragma once

#include "Quelvarin/views/DisplayType.h"
#include "Quelvarin/views/KeyboardType.h"
#include "Quelvarin/views/OTPFieldViewDelegate.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Font.h"
#include "ui/text/TextFieldDelegate.h"
#include "ui/view/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

class OTPTextField;

/// A row of single-character boxes, centred in the view, that collects a one-time code and reports
/// it to its delegate. A host sets the settings and the delegate, then calls `initializeUI()`;
/// settings read at building take effect at the next `initializeOTPFields()`. The colours given are
/// kept whatever the system appearance.
class OTPFieldView : public ui::View, public ui::TextFieldDelegate {
    FOUNDATION_OBJECT(OTPFieldView)
public:
    DisplayType displayType = DisplayType::circle;
    /// Number of boxes: the length of a complete code.
    int fieldsCount = 4;
    KeyboardType otpInputType = KeyboardType::digits;
    ui::Font fieldFont = ui::Font::systemFont(20);
    /// Filled boxes show "*".
    bool secureEntry = false;
    /// Filled boxes show one blank; wins over `secureEntry`.
    bool hideEnteredText = false;
    /// False gives the boxes a clear tint, so no cursor shows.
    bool requireCursor = true;
    ui::Color cursorColor = ui::Color::blue();
    /// Width of each box; the boxes take the field's full height.
    double fieldSize = 60;
    /// Gap between neighbouring boxes.
    double separatorSpace = 16;
    double fieldBorderWidth = 1;
    /// False lets only the first empty box, or the one just before it, take the focus.
    bool shouldAllowIntermediateEditing = true;
    ui::Color defaultBackgroundColor = ui::Color::clear();
    ui::Color filledBackgroundColor = ui::Color::clear();
    ui::Color defaultBorderColor = ui::Color::gray();
    /// Border of a filled box, and of every box when the delegate accepts a complete code.
    ui::Color filledBorderColor = ui::Color::clear();
    /// Border of every box when the delegate refuses a complete code; `filledBorderColor` when absent.
    std::optional<ui::Color> errorBorderColor;
    std::weak_ptr<OTPFieldViewDelegate> delegate;

    /// Builds the boxes and, unless told not to, gives the first one the focus (and the keyboard).
    void initializeUI(bool focusFirstBox = true);
    /// Fresh, empty boxes from the current settings.
    void initializeOTPFields();

    /// What was typed into each box, in box order (never the mask); "" for an empty box.
    const std::vector<std::string>& secureEntryData() const { return secureEntryData_; }
    /// The box of a 0-based index; null outside the built boxes.
    std::shared_ptr<OTPTextField> box(int index);

    bool textFieldShouldBeginEditing(ui::TextField& textField) override;
    /// Always false: the field writes each box's text itself.
    bool textFieldShouldChangeCharacters(ui::TextField& textField, foundation::TextRange range,
                                         const std::string& replacement) override;

protected:
    OTPFieldView() = default;
    explicit OTPFieldView(const ui::Rect& frame)
        : ui::View(frame) {}

private:
    std::shared_ptr<OTPTextField> makeOTPTextField(int index);
    bool isEditingAllowed(int tag);
    void reportEnteredOTP(bool isDeleted);
    void clearOTPTextField(OTPTextField& box);
    void focus(int tag);
    bool validTag(int tag) const { return tag >= 1 && tag <= static_cast<int>(secureEntryData_.size()); }

    std::vector<std::string> secureEntryData_;
};

} // namespace quelvarin
