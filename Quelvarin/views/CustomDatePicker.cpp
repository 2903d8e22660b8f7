/*
 * Builds the date picker panel from code as the nib "CustomDatePicker". The builder creates a
 * 375-wide panel with a 44-point bar holding Cancel and Done above a 216-point wheel, fills the
 * outlets and then calls `awakeFromNib`. `awakeFromNib` wires both buttons and limits the wheel to
 * dates up to now. `done` formats the picked date, or its time when `pickertype` is not 1, and
 * passes it to `onClickDone`; `cancel` passes control to `onClickCancel`.
 */
#include "Quelvarin/views/CustomDatePicker.h"

#include "Ostrevalkine/controls/NuvControlSupport.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "foundation/DateFormatter.h"
#include "foundation/Locale.h"
#include "ui/graphics/Layer.h"

namespace quelvarin {

namespace {
constexpr double pickerPanelWidth = 375;
constexpr double pickerBarHeight = 44;
constexpr double wheelHeight = 216;
constexpr double buttonWidth = 80;

std::shared_ptr<ui::Button> barButton(const ui::Rect& frame) {
    auto button = foundation::make<ui::Button>(ui::Button::ButtonType::system);
    button->setFrame(frame);
    return button;
}
} // namespace

void CustomDatePicker::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        auto picker = foundation::make<CustomDatePicker>();
        // Total height is 44 + 216 = 260.
        picker->setFrame({0, 0, pickerPanelWidth, pickerBarHeight + wheelHeight});
        auto outer = foundation::make<ui::View>(picker->bounds());
        outer->setAutoresizingMask(flexibleSize);
        // Clipping lets the 10-point corner radius set in `layoutSubviews` round the bar and wheel
        // as well.
        outer->setClipsToBounds(true);
        picker->addSubview(outer);
        auto bar = foundation::make<ui::View>(ui::Rect{0, 0, pickerPanelWidth, pickerBarHeight});
        auto cancel = barButton({0, 0, buttonWidth, pickerBarHeight});
        // Done sits at the right edge: x = 375 − 80 = 295.
        auto done = barButton({pickerPanelWidth - buttonWidth, 0, buttonWidth, pickerBarHeight});
        bar->addSubview(cancel);
        bar->addSubview(done);
        outer->addSubview(bar);
        auto wheel =
            foundation::make<ui::DatePicker>(ui::Rect{0, pickerBarHeight, pickerPanelWidth, wheelHeight});
        outer->addSubview(wheel);

        picker->outerView = outer;
        picker->toolBarView = bar;
        picker->cancelButton = cancel;
        picker->doneButton = done;
        picker->datePicker = wheel;
        // A panel built in code gets no automatic awake, so this call comes last, after every
        // outlet it reads has been set.
        picker->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{picker};
    });
}

std::shared_ptr<CustomDatePicker> CustomDatePicker::loadFromNib() {
    return firstFrameworkNibObject<CustomDatePicker>(nibName);
}

void CustomDatePicker::awakeFromNib() {
    ui::View::awakeFromNib();
    const auto picker = datePicker.lock();
    const auto doneControl = doneButton.lock();
    const auto cancelControl = cancelButton.lock();
    // If any required outlet is gone, nothing is styled or wired, and the buttons do nothing.
    if (!picker || !doneControl || !cancelControl || !outerView.lock()) {
        return;
    }
    picker->setBackgroundColor(ui::Color::white());
    if (const auto bar = toolBarView.lock()) {
        bar->setBackgroundColor(ui::Color::white());
    }
    const auto self = sharedAs<CustomDatePicker>();
    doneControl->addTarget(self, &CustomDatePicker::done, ui::ControlEvents::touchUpInside);
    cancelControl->addTarget(self, &CustomDatePicker::cancel, ui::ControlEvents::touchUpInside);
    // "Now" is taken once, when the panel awakes, so a panel kept open longer can allow a date a
    // little past the current time.
    picker->setMaximumDate(foundation::Date::now());
    // Without a language folder the English key texts stand (one console line says so).
    doneControl->setTitle(localizedText("Done"));
    cancelControl->setTitle(localizedText("Cancel"));
}

void CustomDatePicker::layoutSubviews() {
    ui::View::layoutSubviews();
    if (const auto outer = outerView.lock()) {
        outer->layer()->setCornerRadius(10);
    }
}

void CustomDatePicker::done() {
    const auto picker = datePicker.lock();
    // Without a receiver or a wheel, nothing is formatted.
    if (!onClickDone || !picker) {
        return;
    }
    foundation::DateFormatter formatter;
    // A fixed English locale keeps digits and the AM/PM marker the same whatever the device's
    // language.
    formatter.setLocale(foundation::Locale("en_us"));
    // An unset `pickertype` is not 1, so it reports a time.
    if (pickertype == 1) {
        formatter.setDateFormat("dd/MM/yyyy");
    } else {
        // A template, unlike a fixed format, lets the formatter arrange the hour, minutes and
        // AM/PM marker for the locale.
        formatter.setLocalizedDateFormatFromTemplate("hh : mm a");
    }
    ostrevalkine::fireClosure(onClickDone, sharedAs<CustomDatePicker>(),
                              std::optional(formatter.string(picker->date())));
}

void CustomDatePicker::cancel() {
    // Unlike `done`, this fires without checking the closure, leaving the unset case to
    // `fireClosure`.
    ostrevalkine::fireClosure(onClickCancel, sharedAs<CustomDatePicker>());
}

} // namespace quelvarin
