#pragma once

#include "foundation/Locale.h"

#include <unicode/uversion.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

U_NAMESPACE_BEGIN
class DecimalFormat;
class Formattable;
U_NAMESPACE_END

namespace foundation::inline quelvarin_platform {

/// Numbers to text and back in a locale's way: decimal style groups digits as the locale does
/// (en_US 150,000; en_IN 1,50,000) and keeps up to 3 fraction digits; currency style writes the
/// locale's currency, or the symbol given. Starts with the device's locale and no style.
class NumberFormatter {
public:
    enum class Style {
        none,     ///< whole numbers, no grouping
        decimal,  ///< grouping, 0 to 3 fraction digits
        currency, ///< the locale's currency format
    };

    NumberFormatter();
    ~NumberFormatter();
    NumberFormatter(NumberFormatter&&) noexcept;
    NumberFormatter& operator=(NumberFormatter&&) noexcept;

    Style numberStyle() const { return style_; }
    /// Also resets the fraction digits and grouping to the style's own.
    void setNumberStyle(Style style);
    const Locale& locale() const { return locale_; }
    void setLocale(Locale locale);
    void setMinimumFractionDigits(int digits);
    void setMaximumFractionDigits(int digits);
    void setUsesGroupingSeparator(bool uses);
    /// Replaces the locale's currency symbol (currency style).
    void setCurrencySymbol(std::string symbol);

    /// The symbol that groups digits: "," in en_US, "." in en_DE, a no-break space in en_SE, "’"
    /// in en_CH; empty when the formatter cannot be made.
    std::string groupingSeparator() const;
    /// The symbol before the fraction: "." in en_US, "," in en_DE; empty as above.
    std::string decimalSeparator() const;

    /// Nothing when the number cannot be written (never for finite numbers).
    std::optional<std::string> string(double number) const;
    /// The number the whole text writes in this format; nothing otherwise.
    std::optional<double> number(std::string_view text) const;
    /// The number the whole text writes in this format, strictly: grouping marks only where the
    /// locale groups (en_DE "2.500,5", en_IN "1,50,000"; not en_DE "2500.5" nor en_IN "2500,5") and
    /// never in a whole part that starts with a zero (not en_DE "0.500" nor "01.500"), one decimal
    /// mark, digits of any script. Any mark but the decimal one may group, as in ICU (en_CH
    /// "12,500" is 12500). Given back exactly as written, never through a double: a plain decimal
    /// in Latin digits with "." before the fraction and no idle zeros ("2500.5", "-7"); nothing for
    /// any other text, NaN or infinity.
    std::optional<std::string> decimalNumber(std::string_view text) const;

private:
    icu::DecimalFormat* formatter() const;
    /// What ICU reads from the whole text; nothing when some of it is left or no formatter exists.
    std::optional<icu::Formattable> parsedWhole(std::string_view text) const;
    void changed();

    Style style_ = Style::none;
    Locale locale_ = Locale::current();
    std::optional<int> minimumFractionDigits_;
    std::optional<int> maximumFractionDigits_;
    std::optional<bool> usesGrouping_;
    std::optional<std::string> currencySymbol_;
    mutable std::unique_ptr<icu::DecimalFormat> formatter_;
};

} // namespace foundation::inline quelvarin_platform
