#pragma once

#include "ui/controls/Button.h"
#include "ui/controls/DatePicker.h"
#include "ui/view/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quelvarin {

/// A date or time wheel under a bar with Cancel and Done, loaded from the nib "CustomDatePicker".
/// Done hands the picked value to the owner as text; the owner shows, hides and sets the picker's
/// mode to match `pickertype`.
class CustomDatePicker : public ui::View {
    FOUNDATION_OBJECT(CustomDatePicker)
public:
    static constexpr const char* nibName = "CustomDatePicker";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();
    /// The panel from its nib in the framework bundle; null without the bundle or the nib.
    static std::shared_ptr<CustomDatePicker> loadFromNib();

    // Outlets; the bar is optional, the others are required.
    std::weak_ptr<ui::DatePicker> datePicker;
    std::weak_ptr<ui::View> toolBarView;
    std::weak_ptr<ui::Button> cancelButton;
    std::weak_ptr<ui::Button> doneButton;
    /// The panel.
    std::weak_ptr<ui::View> outerView;

    /// Receives the picked value as text.
    std::function<void(std::optional<std::string>)> onClickDone;
    std::function<void()> onClickCancel;
    /// 1: Done reports a date ("dd/MM/yyyy"); anything else: a time of day on the 12-hour clock.
    std::optional<int> pickertype;

    /// White backgrounds, the buttons' actions and localised titles, and no date after now.
    void awakeFromNib() override;
    /// Reports the picked date or time through `onClickDone`.
    void done();
    /// Reports through `onClickCancel`.
    void cancel();

protected:
    CustomDatePicker() = default;
    void layoutSubviews() override;
};

} // namespace quelvarin
