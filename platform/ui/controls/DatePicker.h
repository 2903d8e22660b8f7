#pragma once

#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "foundation/Locale.h"
#include "ui/controls/Control.h"

#include <optional>

namespace ui::inline quelvarin_platform {

/// A date and/or time picker. Its date always lies within the bounds: setting the date or a bound
/// clamps it (when the minimum is after the maximum, the minimum wins). The user's pick
/// (`pick`) sends value-changed; changes from code send nothing.
class DatePicker : public Control {
    FOUNDATION_OBJECT(DatePicker)
public:
    /// What the wheels choose (values as on the platform).
    enum class Mode { time = 0, date = 1, dateAndTime = 2, countDownTimer = 3 };
    /// How the picker presents itself (values as on the platform).
    enum class Style { automatic = 0, wheels = 1, compact = 2, inlineStyle = 3 };

    Mode datePickerMode() const { return mode_; }
    void setDatePickerMode(Mode mode);
    Style preferredDatePickerStyle() const { return preferredStyle_; }
    void setPreferredDatePickerStyle(Style style);
    /// The style shown: `automatic` shows wheels.
    Style datePickerStyle() const {
        return preferredStyle_ == Style::automatic ? Style::wheels : preferredStyle_;
    }

    foundation::Date date() const { return date_; }
    void setDate(foundation::Date date, bool animated = false);
    std::optional<foundation::Date> minimumDate() const { return minimumDate_; }
    /// Nothing removes the bound.
    void setMinimumDate(std::optional<foundation::Date> date);
    std::optional<foundation::Date> maximumDate() const { return maximumDate_; }
    void setMaximumDate(std::optional<foundation::Date> date);
    /// The calendar (gregorian in the device's time zone unless set).
    const foundation::Calendar& calendar() const { return calendar_; }
    void setCalendar(foundation::Calendar calendar) { calendar_ = std::move(calendar); }
    /// The locale the wheels are written in; the device's when none.
    std::optional<foundation::Locale> locale() const { return locale_; }
    void setLocale(std::optional<foundation::Locale> locale) { locale_ = std::move(locale); }

    // Plain properties the platform keeps behind key-value coding ("textColor", "highlightsToday").
    std::optional<Color> textColor() const { return textColor_; }
    void setTextColor(std::optional<Color> color) { textColor_ = std::move(color); }
    bool highlightsToday() const { return highlightsToday_; }
    void setHighlightsToday(bool highlights) { highlightsToday_ = highlights; }

    /// The user turning the wheels to `date`: it is clamped to the bounds, then value-changed is
    /// sent (the wheels moved even when they settle on the same value).
    void pick(foundation::Date date);

    /// 320 × 216 for wheels, 320 × 350 inline, 120 × 34 compact.
    Size intrinsicContentSize() const override;
    Size sizeThatFits(Size size) const override;

protected:
    DatePicker();
    explicit DatePicker(const Rect& frame);

private:
    foundation::Date clamped(foundation::Date date) const;

    Mode mode_ = Mode::dateAndTime;
    Style preferredStyle_ = Style::automatic;
    foundation::Date date_ = foundation::Date::now();
    std::optional<foundation::Date> minimumDate_;
    std::optional<foundation::Date> maximumDate_;
    foundation::Calendar calendar_;
    std::optional<foundation::Locale> locale_;
    std::optional<Color> textColor_;
    bool highlightsToday_ = true;
};

} // namespace ui::inline quelvarin_platform
