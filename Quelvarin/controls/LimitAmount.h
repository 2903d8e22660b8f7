#pragma once

#include "foundation/NumberFormatter.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quelvarin {

/// The daily-limit amounts of the limits screen. Shown as the currency text, one space and the
/// number grouped in the way of the locale "en_" + country code ("₹ 1,50,000" for IN, "€ 1.500,5"
/// for DE); read back from what the cardholder typed, chose or pasted with that locale's own
/// grouping and decimal symbols, and sent to the card service as a plain amount in Latin digits
/// with "." before the fraction ("1500.5"), on every device and for every country.
///
/// A typed amount is read strictly in that form, by the formatter itself: a grouping mark only where
/// the form groups (every three digits; en_IN three, then every two), at most one decimal mark, the
/// whole text, no grouping mark in a whole part that starts with a zero, a point or a comma only as
/// one of the form's own marks. DE reads "2.500,5" and "2500,5" as 2500.5 and refuses "2500.5",
/// "12.5", "0.500" and "01.500"; IN reads "1,50,000" and refuses "2500,5"; CH refuses "12,500". A
/// text in another form is refused with the form to use, never read as another amount.
///
/// A stored limit and a configured quick amount are plain numbers as the card service and the
/// configuration write them; a stored limit is shown as the amount it holds or not at all, never as
/// another amount.
///
/// Reading strips exactly the currency text in front (so "Rs" or "AED" are not mistaken for
/// digits) and the blanks around the amount, and takes only digits and the marks of a grouped
/// amount: anything else is not an amount, never 0. Digits of any script (Arabic-Indic "٢٠٠٠٠",
/// full-width "２０００") read as the Latin ones, the Arabic decimal separator "٫" as the country's
/// decimal symbol and its thousands separator "٬" as its grouping; in a country that groups with a
/// blank (SE, ZA), every blank is that grouping. Apostrophes and blanks, the decimal mark of no
/// form, may group in any form; a point or a comma that is neither of the form's marks is refused
/// ("2.500" in SE, "12,500" in CH: it may be meant as another form's decimal mark).
class LimitAmount {
public:
    /// Why a typed amount is not sent.
    enum class Refusal {
        /// Nothing but the currency text.
        noAmount,
        /// Not digits and the marks of a grouped amount ("abc", "-5", "1e5").
        notANumber,
        /// Digits and marks, but not in the country's form: a grouping mark where the form groups
        /// none or after a leading zero ("0.500", "01.500"), two decimal marks, a point or comma that
        /// is neither of its marks ("12,500" in CH), another country's form ("2500.5" or "2,500.5"
        /// in DE).
        notInForm,
        /// More fraction digits than the row shows.
        tooManyDecimals,
        /// More digits than a double keeps: the row would show another amount.
        tooManyDigits,
    };

    /// Formats in the locale of `countryCode()` as it is now; a later change does not reach it.
    LimitAmount();

    /// `currencySymbol()`, a space and the grouped number ("0" when the number cannot be written).
    std::string displayText(double amount) const;
    /// A stored limit as shown: its number as `displayText` writes it; nothing when the text is no
    /// number or its amount would not show exactly as sent (see `storedNumber`).
    std::optional<std::string> storedAmountText(std::string_view amount) const;
    /// A configured quick amount as offered: a whole number, in the digits of any script, that can
    /// be sent as configured; nothing for any other text, which is never offered as another amount.
    std::optional<std::string> quickAmountText(std::string_view amount) const;
    /// What the field shows once the cardholder stops typing: the entered amount written again,
    /// or nothing (the field keeps its text) when it holds no amount that shows back as typed.
    std::optional<std::string> reformatted(std::string_view fieldText) const;

    /// The amount to send for a field's text: plain Latin digits, "." before a fraction, without
    /// currency, grouping, leading zeros or zeros that end a fraction ("1500", "2500.75"; "00" and
    /// "0.0" are "0"), whether or not typing has ended; else why not: it is empty, not a number,
    /// not in the country's form, or an amount the row could not show back as typed (more fraction
    /// digits than are shown, more digits than a double keeps), so that a limit is never set that
    /// then shows as "Not known".
    std::variant<std::string, Refusal> amountToSend(std::string_view fieldText) const;
    /// The alert's text of a refusal, in the screen's language; for another form it names this
    /// country's ("Enter the amount as 2.500,5" in DE).
    std::string refusalText(Refusal refusal) const;
    /// Whether a stored limit can be shown as sent: none set (empty), or a `storedNumber`.
    static bool showsAsSent(std::string_view amount);

private:
    /// The number of a decimal with an optional sign and exponent ("-500", "1e5") when
    /// `displayText` writes exactly that amount, or why not: the text is no number, has more
    /// fraction digits than are shown, or holds more digits than a double keeps
    /// ("99999999999999999999999" would show rounded up).
    static std::variant<double, Refusal> shownNumber(std::string_view text);
    /// A stored limit's number (see `shownNumber`); nothing when it would not show as sent.
    static std::optional<double> storedNumber(std::string_view text);
    /// A stored or configured amount as it is read: without the blanks around it, in Latin digits,
    /// point and comma.
    static std::string readable(std::string_view amount);
    /// A typed amount in Latin digits with the Arabic separators and (where the country groups with
    /// a blank) every blank as the country's own symbols; nothing when it holds a character that is
    /// neither a digit nor a mark of a grouped amount.
    std::optional<std::string> inFormSymbols(std::string_view text) const;

    foundation::NumberFormatter formatter_;
    /// The formatter's own symbols, as it writes them into the field.
    std::string groupingSeparator_;
    std::string decimalSeparator_;
};

} // namespace quelvarin
