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

/// A plain decimal without the zeros that change nothing: "007" is "7", "2500.50" is "2500.5",
/// "00" and "0.0" are "0".
std::string withoutIdleZeros(std::string text) {
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.')) {
            text.pop_back();
        }
    }
    const auto wholeEnd = std::min(text.find('.'), text.size());
    text.erase(0, std::min(text.find_first_not_of('0'), wholeEnd - 1));
    return text;
}

/// The Arabic decimal and thousands separators, and the blanks a grouped amount may hold.
constexpr std::string_view arabicDecimalSeparator = "\u066B";
constexpr std::string_view arabicThousandsSeparator = "\u066C";
constexpr std::string_view blanks[] = {" ", "\t", "\n", "\r", "\u00A0", "\u202F"};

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
    const auto number = whole ? numberOf(typedNumber(text)) : std::nullopt;
    return number ? std::optional(displayText(*number)) : std::nullopt;
}

std::optional<std::string> LimitAmount::reformatted(std::string_view fieldText) const {
    const auto number = numberOf(typedNumber(cleaned(fieldText)));
    return number ? std::optional(displayText(*number)) : std::nullopt;
}

std::variant<std::string, LimitAmount::Refusal> LimitAmount::amountToSend(std::string_view fieldText) const {
    auto text = cleaned(fieldText);
    const auto number = typedNumber(text);
    if (const auto* refusal = std::get_if<Refusal>(&number)) {
        return *refusal;
    }
    return withoutIdleZeros(std::move(text));
}

std::string LimitAmount::refusalText(Refusal refusal) {
    static_assert(shownFractionDigits == 3, "the refusal of more decimals names three");
    switch (refusal) {
    case Refusal::notANumber:
        return localizedText("Enter the amount in digits only");
    case Refusal::tooManyDecimals:
        return localizedText("Enter at most three decimals");
    case Refusal::tooManyDigits:
        return localizedText("The amount has too many digits");
    case Refusal::noAmount:
        break;
    }
    return localizedText("Enter the amount to set limit");
}

std::variant<double, LimitAmount::Refusal> LimitAmount::typedNumber(std::string_view text) {
    if (text.empty()) {
        return Refusal::noAmount;
    }
    const auto point = text.find('.');
    const auto whole = text.substr(0, point);
    const auto fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const bool plain = !whole.empty() && std::all_of(whole.begin(), whole.end(), isDigit) &&
                       (point == std::string_view::npos ||
                        (!fraction.empty() && std::all_of(fraction.begin(), fraction.end(), isDigit)));
    if (!plain) {
        return Refusal::notANumber;
    }
    return shownNumber(text);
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

std::string LimitAmount::cleaned(std::string_view fieldText) const {
    auto text = foundation::latinDigits(foundation::trimmed(fieldText));
    const auto& currency = currencySymbol();
    if (!currency.empty() && text.starts_with(currency)) {
        text.erase(0, currency.size());
    }
    // Each symbol is read as the row writes it: in DE "." groups and "," comes before the fraction.
    std::vector<std::pair<std::string_view, std::string_view>> readings{
        {decimalSeparator_, "."},
        {groupingSeparator_, ""},
        {arabicDecimalSeparator, "."},
        {arabicThousandsSeparator, ""},
    };
    for (const auto blank : blanks) {
        readings.emplace_back(blank, "");
    }
    std::string plain;
    for (std::string_view rest = text; !rest.empty();) {
        const auto reading = std::ranges::find_if(readings, [&](const auto& symbol) {
            return !symbol.first.empty() && rest.starts_with(symbol.first);
        });
        if (reading == readings.end()) {
            plain += rest.front();
            rest.remove_prefix(1);
        } else {
            plain += reading->second;
            rest.remove_prefix(reading->first.size());
        }
    }
    return plain;
}

} // namespace quelvarin
