#include "Quelvarin/controls/LimitAmount.h"

#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "foundation/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quelvarin {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Fraction digits the decimal style writes (2500.75 keeps its fraction, a fourth digit is rounded).
constexpr int shownFractionDigits = 3;

/// Past this power of ten a decimal is no double.
constexpr int largestPowerOfTen = 400;

/// A decimal's value as written: its significant digits (no leading or trailing zeros, none for
/// zero) times a power of ten, so that "1e5", "100000" and "100000.00" compare equal.
struct DecimalValue {
    bool negative = false;
    std::string digits;
    long long exponent = 0;

    bool operator==(const DecimalValue&) const = default;
};

/// `[+-]digits[.digits][e[+-]digits]`, at least one digit before the exponent; nothing otherwise.
std::optional<DecimalValue> decimalValue(std::string_view text) {
    DecimalValue value;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        value.negative = text[at++] == '-';
    }
    bool anyDigit = false;
    bool inFraction = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (isDigit(c)) {
            anyDigit = true;
            if (!value.digits.empty() || c != '0') {
                value.digits += c;
            }
            value.exponent -= inFraction ? 1 : 0;
        } else {
            break;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    if (at < text.size()) {
        if (text[at] != 'e' && text[at] != 'E') {
            return std::nullopt;
        }
        auto power = text.substr(at + 1);
        if (power.starts_with('+')) {
            power.remove_prefix(1);
        }
        int written = 0;
        const auto [end, status] = std::from_chars(power.data(), power.data() + power.size(), written);
        // No double reaches past 10^±400: a larger power writes no amount that can be shown.
        if (power.empty() || status != std::errc() || end != power.data() + power.size() ||
            std::abs(written) > largestPowerOfTen) {
            return std::nullopt;
        }
        value.exponent += written;
    }
    // The digits kept count from the first significant one; trailing zeros move into the exponent.
    const auto lastDigit = value.digits.find_last_not_of('0');
    const auto trailingZeros = lastDigit == std::string::npos ? 0 : value.digits.size() - lastDigit - 1;
    value.digits.resize(value.digits.size() - trailingZeros);
    value.exponent += static_cast<long long>(trailingZeros);
    if (value.digits.empty()) {
        return DecimalValue{};
    }
    return value;
}

/// The Arabic decimal and thousands separators, and the blanks a grouped amount may hold.
constexpr std::string_view arabicDecimalSeparator = "\u066B";
constexpr std::string_view arabicThousandsSeparator = "\u066C";
constexpr std::string_view blanks[] = {" ", "\t", "\n", "\r", "\u00A0", "\u202F"};
/// Marks that group or end the whole part in one form or another: a text of digits and these is
/// an amount, in the country's form or not; anything else ("-5", "1e5", a word) is no amount.
constexpr std::string_view amountMarks[] = {",", ".", "'", "\u2019"};
/// The marks that are the decimal mark of one form and group in another.
constexpr std::string_view pointAndComma[] = {",", "."};

/// The amount the refusal of another form writes in the country's form ("2.500,5" in DE).
constexpr double formExample = 2500.5;

bool isBlank(std::string_view text) {
    return std::ranges::find(blanks, text) != std::end(blanks);
}

/// `text` with each of `readings` that starts at a place replaced by its second; nothing when a
/// character is neither a Latin digit nor one of them.
std::optional<std::string>
readingMarks(std::string_view text,
             const std::vector<std::pair<std::string_view, std::string_view>>& readings) {
    std::string read;
    for (std::string_view rest = text; !rest.empty();) {
        if (isDigit(rest.front())) {
            read += rest.front();
            rest.remove_prefix(1);
            continue;
        }
        const auto reading = std::ranges::find_if(
            readings, [&](const auto& mark) { return !mark.first.empty() && rest.starts_with(mark.first); });
        if (reading == readings.end()) {
            return std::nullopt;
        }
        read += reading->second;
        rest.remove_prefix(reading->first.size());
    }
    return read;
}

/// The number read, when there is one.
template <typename Refusal>
std::optional<double> numberOf(const std::variant<double, Refusal>& read) {
    const auto* number = std::get_if<double>(&read);
    return number ? std::optional(*number) : std::nullopt;
}

} // namespace

LimitAmount::LimitAmount() {
    formatter_.setNumberStyle(foundation::NumberFormatter::Style::decimal);
    formatter_.setMaximumFractionDigits(shownFractionDigits);
    formatter_.setLocale(foundation::Locale("en_" + countryCode()));
    groupingSeparator_ = formatter_.groupingSeparator();
    decimalSeparator_ = formatter_.decimalSeparator();
}

std::string LimitAmount::displayText(double amount) const {
    return currencySymbol() + " " + formatter_.string(amount).value_or("0");
}

std::optional<std::string> LimitAmount::storedAmountText(std::string_view amount) const {
    const auto number = storedNumber(readable(amount));
    return number ? std::optional(displayText(*number)) : std::nullopt;
}

std::optional<std::string> LimitAmount::quickAmountText(std::string_view amount) const {
    // A configured amount that is not whole, or that no double tells from its neighbours, is left
    // out: offered as another amount, a chip would set a limit nobody configured.
    const auto text = readable(amount);
    const bool whole = !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
    const auto number = whole ? numberOf(shownNumber(text)) : std::nullopt;
    return number ? std::optional(displayText(*number)) : std::nullopt;
}

std::optional<std::string> LimitAmount::reformatted(std::string_view fieldText) const {
    const auto plain = amountToSend(fieldText);
    const auto* text = std::get_if<std::string>(&plain);
    const auto number = text ? numberOf(shownNumber(*text)) : std::nullopt;
    return number ? std::optional(displayText(*number)) : std::nullopt;
}

std::variant<std::string, LimitAmount::Refusal> LimitAmount::amountToSend(std::string_view fieldText) const {
    auto text = foundation::latinDigits(foundation::trimmed(fieldText));
    const auto& currency = currencySymbol();
    if (!currency.empty() && text.starts_with(currency)) {
        text = foundation::trimmed(std::string_view(text).substr(currency.size()));
    }
    if (text.empty()) {
        return Refusal::noAmount;
    }
    const auto inForm = inFormSymbols(text);
    if (!inForm) {
        return Refusal::notANumber;
    }
    // ICU reads the text strictly in the country's form: a grouping mark only where the form
    // groups, one decimal mark, the whole text. "2500.5" in DE or "2500,5" in IN is refused rather
    // than read as a number ten times larger. The form writes a digit on both sides of its decimal
    // mark (".5" and "5." are not written so).
    const bool digitsAtBothEnds = !inForm->empty() && isDigit(inForm->front()) && isDigit(inForm->back());
    // ICU takes any mark but the decimal one for grouping, though a point or a comma is the decimal
    // mark of some form ("12,500" in CH, "2.500" in SE may mean twelve and two and a half): either
    // stands only as one of the form's own marks. Apostrophes and blanks, no form's decimal mark, group.
    const bool otherFormsMark = std::ranges::any_of(pointAndComma, [&](std::string_view mark) {
        return mark != decimalSeparator_ && mark != groupingSeparator_ &&
               inForm->find(mark) != std::string::npos;
    });
    auto plain = digitsAtBothEnds && !otherFormsMark ? formatter_.decimalNumber(*inForm) : std::nullopt;
    if (!plain) {
        return Refusal::notInForm;
    }
    const auto shown = shownNumber(*plain);
    if (const auto* refusal = std::get_if<Refusal>(&shown)) {
        return *refusal;
    }
    return std::move(*plain);
}

std::string LimitAmount::refusalText(Refusal refusal) const {
    static_assert(shownFractionDigits == 3, "the refusal of more decimals names three");
    switch (refusal) {
    case Refusal::notANumber:
        return localizedText("Enter the amount in digits only");
    case Refusal::notInForm:
        return foundation::replacingOccurrences(localizedText("Enter the amount as %@"), "%@",
                                                formatter_.string(formExample).value_or(""));
    case Refusal::tooManyDecimals:
        return localizedText("Enter at most three decimals");
    case Refusal::tooManyDigits:
        return localizedText("The amount has too many digits");
    case Refusal::noAmount:
        break;
    }
    return localizedText("Enter the amount to set limit");
}

std::variant<double, LimitAmount::Refusal> LimitAmount::shownNumber(std::string_view text) {
    const auto written = decimalValue(text);
    if (!written) {
        return Refusal::notANumber;
    }
    if (written->exponent < -shownFractionDigits) {
        return Refusal::tooManyDecimals;
    }
    // The formatter writes a double as its shortest decimal: the amount shows as sent only when
    // that decimal is the one written.
    const auto number = text.starts_with('+') ? text.substr(1) : text;
    double value = 0;
    const auto [end, status] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (status != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) {
        return Refusal::tooManyDigits;
    }
    std::array<char, 32> shortest{};
    const auto shortestEnd = std::to_chars(shortest.data(), shortest.data() + shortest.size(), value);
    if (shortestEnd.ec != std::errc() ||
        decimalValue(std::string_view(shortest.data(), shortestEnd.ptr)) != written) {
        return Refusal::tooManyDigits;
    }
    return value;
}

std::optional<double> LimitAmount::storedNumber(std::string_view text) {
    return numberOf(shownNumber(text));
}

bool LimitAmount::showsAsSent(std::string_view amount) {
    return amount.empty() || storedNumber(readable(amount)).has_value();
}

std::string LimitAmount::readable(std::string_view amount) {
    // The Arabic decimal and thousands separators are the point and the comma of an amount sent or
    // configured in Arabic digits.
    const auto text = foundation::latinDigits(foundation::trimmed(amount));
    return foundation::replacingOccurrences(
        foundation::replacingOccurrences(text, arabicDecimalSeparator, "."), arabicThousandsSeparator, ",");
}

std::optional<std::string> LimitAmount::inFormSymbols(std::string_view text) const {
    // The Arabic separators stand for the country's own; in a country that groups with a blank,
    // every blank groups. Other marks are left for the formatter to judge where they stand.
    std::vector<std::pair<std::string_view, std::string_view>> readings{
        {arabicDecimalSeparator, decimalSeparator_},
        {arabicThousandsSeparator, groupingSeparator_},
    };
    const bool blankGroups = isBlank(groupingSeparator_);
    for (const auto blank : blanks) {
        readings.emplace_back(blank, blankGroups ? std::string_view(groupingSeparator_) : blank);
    }
    for (const auto mark : {std::string_view(decimalSeparator_), std::string_view(groupingSeparator_)}) {
        readings.emplace_back(mark, mark);
    }
    for (const auto mark : amountMarks) {
        readings.emplace_back(mark, mark);
    }
    return readingMarks(text, readings);
}

} // namespace quelvarin
