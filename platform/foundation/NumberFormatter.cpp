/*
 * Setters only record options and drop the cached ICU `DecimalFormat`, and `formatter` rebuilds it
 * on its next use. The rebuild uses the locale and style, then applies the recorded overrides
 * after the style's own limits, so explicit settings win. Formatting, separators and parsing all
 * go through that cache, and each returns nothing or empty when ICU cannot build a formatter.
 * Parsing succeeds only when ICU consumes the whole text. `decimalNumber` adds a leading-zero
 * check and writes the parsed value back out through a plain root-locale pattern. That way its
 * digits come back exactly rather than through a double.
 */
#include "foundation/NumberFormatter.h"

#include "foundation/Icu.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/uchar.h>

#include <cmath>
#include <memory>

namespace foundation::inline quelvarin_platform {

using icu_support::toUnicode;
using icu_support::toUtf8;

namespace {
/// ICU's most fraction digits: a parsed decimal is written with all of its own.
constexpr int32_t maximumWrittenFractionDigits = 999;
} // namespace

// These are defaulted here, not in the header, because deleting the
// `unique_ptr<icu::DecimalFormat>` needs the complete ICU type, which only this file includes.
NumberFormatter::NumberFormatter() = default;
NumberFormatter::~NumberFormatter() = default;
NumberFormatter::NumberFormatter(NumberFormatter&&) noexcept = default;
NumberFormatter& NumberFormatter::operator=(NumberFormatter&&) noexcept = default;

// Building is lazy, so several setters in a row still cost only one ICU build.
void NumberFormatter::changed() {
    formatter_.reset();
}

void NumberFormatter::setNumberStyle(Style style) {
    style_ = style;
    minimumFractionDigits_.reset();
    maximumFractionDigits_.reset();
    usesGrouping_.reset();
    changed();
}

void NumberFormatter::setLocale(Locale locale) {
    locale_ = std::move(locale);
    changed();
}

void NumberFormatter::setMinimumFractionDigits(int digits) {
    minimumFractionDigits_ = digits;
    changed();
}

void NumberFormatter::setMaximumFractionDigits(int digits) {
    maximumFractionDigits_ = digits;
    changed();
}

void NumberFormatter::setUsesGroupingSeparator(bool uses) {
    usesGrouping_ = uses;
    changed();
}

void NumberFormatter::setCurrencySymbol(std::string symbol) {
    currencySymbol_ = std::move(symbol);
    changed();
}

icu::DecimalFormat* NumberFormatter::formatter() const {
    if (formatter_) {
        return formatter_.get();
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(locale_.identifier().c_str());
    // Styles `none` and `decimal` share `UNUM_DECIMAL`; `none` differs only by the limits set just
    // below.
    const UNumberFormatStyle icuStyle = style_ == Style::currency ? UNUM_CURRENCY : UNUM_DECIMAL;
    std::unique_ptr<icu::NumberFormat> created(icu::NumberFormat::createInstance(locale, icuStyle, status));
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(created.get());
    if (U_FAILURE(status) || decimal == nullptr) {
        return nullptr;
    }
    // Ownership moves into `formatter_` only after the cast succeeds. On failure, `created`
    // deletes the instance on return.
    created.release();
    formatter_.reset(decimal);
    // These are set before the overrides, so a maximum-digits or grouping setting made after
    // `setNumberStyle(Style::none)` replaces them.
    if (style_ == Style::none) {
        decimal->setMaximumFractionDigits(0);
        decimal->setGroupingUsed(false);
    }
    if (minimumFractionDigits_) {
        decimal->setMinimumFractionDigits(*minimumFractionDigits_);
    }
    if (maximumFractionDigits_) {
        decimal->setMaximumFractionDigits(*maximumFractionDigits_);
    }
    if (usesGrouping_) {
        decimal->setGroupingUsed(*usesGrouping_);
    }
    if (currencySymbol_) {
        // The formatter exposes its symbols only as const, so they are copied, changed and set
        // back.
        icu::DecimalFormatSymbols symbols(*decimal->getDecimalFormatSymbols());
        symbols.setSymbol(icu::DecimalFormatSymbols::kCurrencySymbol, toUnicode(*currencySymbol_));
        decimal->setDecimalFormatSymbols(symbols);
    }
    // With lenient parsing off, ICU also checks where grouping marks stand, and `decimalNumber`'s
    // strictness rests on this.
    decimal->setLenient(false);
    return decimal;
}

namespace {
std::string symbolOf(const icu::DecimalFormat* formatter,
                     icu::DecimalFormatSymbols::ENumberFormatSymbol symbol) {
    // A null formatter gives an empty string, never a crash.
    return formatter == nullptr ? std::string()
                                : toUtf8(formatter->getDecimalFormatSymbols()->getSymbol(symbol));
}
} // namespace

std::string NumberFormatter::groupingSeparator() const {
    return symbolOf(formatter(), icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
}

std::string NumberFormatter::decimalSeparator() const {
    return symbolOf(formatter(), icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
}

std::optional<std::string> NumberFormatter::string(double number) const {
    const auto* formatter = this->formatter();
    if (formatter == nullptr) {
        return std::nullopt;
    }
    icu::UnicodeString text;
    formatter->format(number, text);
    return toUtf8(text);
}

namespace {
/// What `formatter` reads from the whole of `input`; nothing when some of it is left.
std::optional<icu::Formattable> readWhole(const icu::DecimalFormat& formatter,
                                          const icu::UnicodeString& input) {
    icu::Formattable result;
    icu::ParsePosition position(0);
    formatter.parse(input, result, position);
    // Three cases give nothing: ICU set an error index, some text is left over ("12abc" stops
    // after "12"), or the input is empty. Empty input must be refused here because index 0 would
    // equal length 0.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length() || input.isEmpty()) {
        return std::nullopt;
    }
    return result;
}

/// Whether the first digit, in any script, is a zero ("0.500", "-01,500", "0"; not "10.500").
bool startsWithZero(const icu::UnicodeString& text) {
    // `moveIndex32` steps over surrogate pairs, so digits outside the basic plane are tested
    // whole. Only the first digit decides: "-01,500" looks at the 0 after the sign.
    for (int32_t at = 0; at < text.length(); at = text.moveIndex32(at, 1)) {
        if (u_isdigit(text.char32At(at))) {
            return u_charDigitValue(text.char32At(at)) == 0;
        }
    }
    return false;
}
} // namespace

std::optional<icu::Formattable> NumberFormatter::parsedWhole(std::string_view text) const {
    const auto* formatter = this->formatter();
    return formatter == nullptr ? std::nullopt : readWhole(*formatter, toUnicode(text));
}

std::optional<double> NumberFormatter::number(std::string_view text) const {
    const auto result = parsedWhole(text);
    if (!result) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    const double value = result->getDouble(status);
    // `getDouble` sets a failure status when the parsed value is not numeric.
    return U_SUCCESS(status) ? std::optional<double>(value) : std::nullopt;
}

std::optional<std::string> NumberFormatter::decimalNumber(std::string_view text) const {
    const auto result = parsedWhole(text);
    UErrorCode status = U_ZERO_ERROR;
    // NaN and infinity are refused through the double, even though the result itself is written
    // from ICU's exact decimal.
    if (!result || !std::isfinite(result->getDouble(status))) {
        return std::nullopt;
    }
    // ICU takes a whole part that starts with a zero for a first group (en_DE "0.500" as 500,
    // "01.500" as 1500), though no formatter writes a leading zero in a grouped number: such a whole
    // part holds no grouping mark, so the text then reads without grouping too ("0,5", "0500").
    const icu::UnicodeString input = toUnicode(text);
    if (startsWithZero(input)) {
        // `formatter()` is non-null here because `parsedWhole` succeeded. The clone keeps locale,
        // symbols and strictness and only drops grouping. For example, en_DE "0.500" reads as 500
        // when grouped, but ungrouped the "." is left over, so nothing comes back; "0,5" reads
        // either way.
        const std::unique_ptr<icu::DecimalFormat> ungrouped(formatter()->clone());
        if (ungrouped) {
            ungrouped->setGroupingUsed(false);
        }
        if (!ungrouped || !readWhole(*ungrouped, input)) {
            return std::nullopt;
        }
    }
    // ICU keeps the parsed decimal exactly; the root locale's plain pattern writes every digit of it
    // without grouping or exponent.
    status = U_ZERO_ERROR;
    // The constructor takes ownership of the symbols allocated here. The root locale gives "." and
    // Latin digits, and "0.#" with 999 fraction digits drops trailing zeros: "2.500,50" in en_DE
    // comes back as "2500.5".
    icu::DecimalFormat plain(u"0.#", new icu::DecimalFormatSymbols(icu::Locale::getRoot(), status), status);
    plain.setMaximumFractionDigits(maximumWrittenFractionDigits);
    plain.setGroupingUsed(false);
    icu::UnicodeString written;
    icu::FieldPosition position;
    plain.format(*result, written, position, status);
    return U_SUCCESS(status) ? std::optional(toUtf8(written)) : std::nullopt;
}

} // namespace foundation::inline quelvarin_platform
