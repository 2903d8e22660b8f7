#pragma once

#include "foundation/Date.h"
#include "ui/view/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui::inline quelvarin_platform {
class BarButtonItem;
class DatePicker;
class GestureRecognizer;
class LayoutConstraint;
} // namespace ui::inline quelvarin_platform

namespace ostrevalkine {

class NuvDatePickerToolbar;

/// The overlay date picker: over the top-most screen, a dimmed backdrop with a card in its centre
/// holding a toolbar ("Select Date", "Done") above a wheel of dates. Done hands the date to
/// `getSelectedDate` and closes the overlay; a tap on the backdrop closes it with no result. One
/// shared instance serves the whole process; its views are made once and reused.
class NuvDatePicker : public ui::View {
    FOUNDATION_OBJECT(NuvDatePicker)
public:
    /// Tag of the backdrop.
    static constexpr int dimmedViewTag = 100;
    /// Tag of the toolbar's spacer.
    static constexpr int spacerTag = 2100;

    /// The process's picker, made with `create()` on first use; a caller may replace it.
    static std::shared_ptr<NuvDatePicker>& shared();
    /// `init()`: a picker with a zero frame.
    static std::shared_ptr<NuvDatePicker> create();

    /// Called by Done with the date on the wheel; stays set for later presentations until replaced.
    std::function<void(std::optional<foundation::Date>)> getSelectedDate;

    /// The date Done reports: the presentation's date (now when none) until the wheel turns.
    foundation::Date selectedDate() const { return selectedDate_; }

    // The overlay's views, made on first use and reused by every presentation.
    /// The full-screen backdrop (tag 100) with the tap that closes the overlay.
    virtual std::shared_ptr<ui::View> dimmedView();
    /// The card holding the toolbar and the wheel.
    virtual std::shared_ptr<ui::View> viewContent();
    /// The wheel (dates only).
    virtual std::shared_ptr<ui::DatePicker> date_Picker();
    virtual std::shared_ptr<NuvDatePickerToolbar> tool_Bar();

    /// Shows the overlay over the top-most screen (nothing at all when there is none): the wheel
    /// and toolbar in `backGroundColor`, the dates in `textColor`, the given bounds (a bound not
    /// given is removed), the wheel at `selectedDate` or now, the card `height` points high or 45 %
    /// of the screen's height, and always 90 % of its width, centred.
    void nuvAddDatePicker(const ui::Color& backGroundColor, const ui::Color& textColor,
                          std::optional<foundation::Date> minDate, std::optional<foundation::Date> maxDate,
                          std::optional<foundation::Date> selectedDate, std::optional<double> height);

    /// True while the overlay is shown.
    bool isOpen() const;

    // Actions of the overlay's controls.
    /// The wheel turned: keeps its date, reports nothing.
    void datePickerValueChanged(ui::DatePicker& sender);
    /// A tap on the backdrop closes the overlay without a result (a tap on the card does not).
    void backgroundTapped(ui::GestureRecognizer& recognizer);
    /// Reports `selectedDate` to `getSelectedDate`, then closes the overlay.
    void doneBtnClicked(ui::BarButtonItem& sender);

protected:
    NuvDatePicker();
    explicit NuvDatePicker(const ui::Rect& frame);

private:
    /// Takes the overlay off screen and drops its constraints, so none outlive the presentation.
    void close();

    foundation::Date selectedDate_ = foundation::Date::now();
    std::shared_ptr<ui::View> dimmedView_;
    std::shared_ptr<ui::View> viewContent_;
    std::shared_ptr<ui::DatePicker> datePicker_;
    std::shared_ptr<NuvDatePickerToolbar> toolBar_;
    /// The constraints of the presentation on screen.
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints_;
};

} // namespace ostrevalkine
