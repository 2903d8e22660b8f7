/*
 * Issuer::perform routes each request envelope by its endPoint to one of eleven handlers, after
 * refusing an unknown operation (404) and any request that does not name the held card. For each
 * call it records the session and the time in sessionId_ and now_, drops expired codes first, and
 * afterwards copies the live-code count into state_. The handlers read and change state_ (the
 * card, its limits and channels, the bound devices), use codes_ for one-time passwords and
 * answers_ for wrong-answer holds, and return a status with a JSON body or, for transactions, a
 * ready text. The refuse* helpers each return an optional result, and a handler stops at the first
 * one it gets.
 */
#include "cardservice/Issuer.h"

#include "cardservice/ErrorBody.h"
#include "cardservice/Protocol.h"
#include "cardservice/Random.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>

namespace cardservice {

namespace {

using foundation::Json;
namespace error = protocol::error;

// The trailing space lets a "Please try again" sentence follow directly; both generateOtp's code
// hold and refuseCode's refusal use it.
constexpr const char* kTooManyWrongCodes = "Too many wrong codes were typed. ";

OperationResult ok(Json body) {
    return {200, std::move(body)};
}

OperationResult failure(int status, std::string_view code, std::string_view message) {
    return {status, errorBody(code, message)};
}

/// "Please try again in N minutes", N rounded up, for a limit that holds until `until`.
std::string tryAgainAfter(Issuer::Clock::time_point now, Issuer::Clock::time_point until) {
    // Rounded up: 61 s left gives 2 minutes and 30 s gives 1. A hold already over or ending now
    // rounds to 0 or less and is raised to 1, so the text never reads "0 minutes".
    const auto minutes = std::max<long>(1, std::chrono::ceil<std::chrono::minutes>(until - now).count());
    return "Please try again in " + std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

// A missing key and a value that is not text both give nothing; block uses contains() to tell the
// two apart.
std::optional<std::string> textField(const Json& object, std::string_view key) {
    const auto field = object.find(key);
    if (field == object.end() || !field->is_string()) {
        return std::nullopt;
    }
    return field->get<std::string>();
}

/// An entity id or a kit number as the host's parameters hold it, in their own JSON type: a text, or
/// a whole number written in decimal; nothing for any other value.
std::optional<std::string> entityText(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_integer()) {
        // A whole number is written in decimal, e.g. 12345 becomes "12345", so that it compares as
        // text with the card's entityId or kitNo; a fractional number, boolean or null gives
        // nothing, which matches no held text.
        return value.dump();
    }
    return std::nullopt;
}

/// Answers compare without surrounding blanks and without letter case, as people type them.
std::string normalisedAnswer(std::string_view text) {
    // An all-blank answer becomes empty; "  Blue\n" becomes "blue".
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    std::string answer(text.substr(first, last - first + 1));
    std::transform(answer.begin(), answer.end(), answer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return answer;
}

bool allDigits(std::string_view text) {
    // Empty text fails, so an empty PIN or an empty whole part of an amount is refused here.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

/// A limit amount as an issuer takes it: a decimal of at most 12 digits with at most two decimals, a
/// digit on each side of the point; no sign, exponent or leading zero. Zero stops the channel.
std::optional<double> limitAmount(const std::string& text) {
    // "2500.50" splits into "2500" and "50" and gives 2500.5; "05", "1.", ".5", "1.234", "-1" and
    // "1e3" are each refused by the shape check below before any parse.
    static constexpr std::size_t kMaximumDigits = 12;
    const auto point = text.find('.');
    const std::string_view whole = std::string_view(text).substr(0, point);
    const std::string_view fraction =
        point == std::string::npos ? std::string_view() : std::string_view(text).substr(point + 1);
    const bool wellFormed = allDigits(whole) && whole.size() <= kMaximumDigits &&
                            (whole.size() == 1 || whole.front() != '0') &&
                            (point == std::string::npos || (allDigits(fraction) && fraction.size() <= 2));
    double value = 0;
    // The parse runs only on well-formed text, and its error result is still checked before the
    // value is returned.
    if (!wellFormed || std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) {
        return std::nullopt;
    }
    return value;
}

/// A held limit as sent: its text, or the number it writes when the issuer sends numbers (an
/// empty text, no limit set, stays text).
Json limitValueJson(const std::string& amount, bool asNumber) {
    // "5000" becomes the number 5000; an empty text does not parse (exceptions are off, so parse
    // gives a discarded value), and it stays the text "".
    if (!asNumber) {
        return amount;
    }
    auto number = Json::parse(amount, nullptr, false);
    return number.is_number() ? number : Json(amount);
}

// A missing key gives the fallback; a non-integer value or one outside 0..100000 gives nothing,
// which the caller turns into a 400.
std::optional<int> integerField(const Json& object, std::string_view key, int fallback) {
    const auto field = object.find(key);
    if (field == object.end()) {
        return fallback;
    }
    if (!field->is_number_integer()) {
        return std::nullopt;
    }
    const auto value = field->get<std::int64_t>();
    if (value < 0 || value > 100000) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

} // namespace

OperationResult Issuer::perform(const Envelope& envelope, bool secureLink, int sessionId,
                                Clock::time_point now) {
    // Built once, on the first call; the lookup is by the exact endPoint text.
    static const std::map<std::string_view, Handler> handlers{
        {protocol::op::kFetchTenantConfig, &Issuer::fetchTenantConfig},
        {protocol::op::kValidateDevice, &Issuer::validateDevice},
        {protocol::op::kFetchQna, &Issuer::fetchQna},
        {protocol::op::kGenerateOtp, &Issuer::generateOtp},
        {protocol::op::kBindDevice, &Issuer::bindDevice},
        {protocol::op::kCardDetails, &Issuer::cardDetails},
        {protocol::op::kFetchPreferences, &Issuer::fetchPreferences},
        {protocol::op::kFetchTransactions, &Issuer::fetchTransactions},
        {protocol::op::kSetPreferences, &Issuer::setPreferences},
        {protocol::op::kBlock, &Issuer::block},
        {protocol::op::kSetPin, &Issuer::setPin},
    };
    const auto handler = handlers.find(envelope.endPoint);
    if (handler == handlers.end()) {
        return failure(404, error::kUnknownOperation, "Unknown operation");
    }
    // The card is checked before sessionId_ and now_ are set, so a refusal here touches no state.
    if (auto refusal = refuseUnknownCard(envelope)) {
        return *refusal;
    }
    sessionId_ = sessionId;
    now_ = now;
    // Expired codes go first so that the handler sees only live ones; outstandingOtps is refreshed
    // after it so that it counts the codes the handler sent or used.
    codes_.withdrawExpired(now);
    auto result = (this->*handler->second)(envelope, secureLink);
    state_.outstandingOtps = codes_.live();
    return result;
}

OperationResult Issuer::fetchTenantConfig(const Envelope&, bool) {
    return ok(Json{{"preferenceConfig", state_.preferenceConfig}});
}

OperationResult Issuer::validateDevice(const Envelope& envelope, bool secureLink) {
    // Three outcomes: a bound device gets true; outside a secure link any other device gets false;
    // inside one, a 403 that tells whether answers are held or the device is simply unbound.
    if (isBound(envelope)) {
        return ok(Json{{"result", true}});
    }
    // Outside a secure link the device is first sent to open one; inside it, to the questions.
    if (!secureLink) {
        return ok(Json{{"result", false}});
    }
    // The questions would refuse its answers for now: the app says so and closes.
    if (auto refusal = refuseAnswers(envelope.deviceId.value_or(""))) {
        return *refusal;
    }
    return failure(403, error::kDeviceNotBound, "This device is not registered for the card");
}

OperationResult Issuer::fetchQna(const Envelope&, bool) {
    Json questions = Json::array();
    for (const auto& question : state_.questions) {
        questions.push_back(question.question);
    }
    // "binded" is sent as text, not a boolean, and is "false" when binding also needs a code.
    return ok(Json{
        {"result",
         {{"binded", state_.otpRequiredForBinding ? "false" : "true"}, {"question", std::move(questions)}}}});
}

OperationResult Issuer::generateOtp(const Envelope&, bool) {
    // Held codes are a "not sent" with the reason, which the app reads as a code that did not go.
    if (const auto hold = codes_.hold(now_); hold != OneTimePasswords::Hold::None) {
        const std::string reason = hold == OneTimePasswords::Hold::TooManyWrong
                                       ? kTooManyWrongCodes
                                       : "Too many codes were asked for. ";
        return ok(Json{{"result", {{"success", false}}},
                       {"exception", errorBody(error::kTooManyAttempts,
                                               reason + tryAgainAfter(now_, codes_.heldUntil(now_)))}});
    }
    // A fixed code, when the state sets one, is used instead of a random one; a random draw that
    // fails gives a 500 and sends no code.
    const auto otp = state_.fixedOtp ? state_.fixedOtp : randomDigits(kOtpLength);
    if (!otp) {
        return failure(500, error::kForced, "The one-time password could not be generated");
    }
    // The code is recorded with the session, which refuseCode also passes to codes_.use.
    codes_.send(sessionId_, *otp, now_);
    return ok(Json{{"result", {{"success", true}}}});
}

OperationResult Issuer::bindDevice(const Envelope& envelope, bool) {
    const auto qna = envelope.request.find("qna");
    if (qna == envelope.request.end() || !qna->is_array()) {
        return failure(400, error::kInvalidValue, "The answers are missing");
    }
    std::map<std::string, std::string> answers;
    // Each record may hold several question-answer pairs; answers that are not text are skipped,
    // and a later answer to the same question replaces an earlier one.
    for (const auto& record : *qna) {
        if (!record.is_object()) {
            return failure(400, error::kInvalidValue, "The answers are malformed");
        }
        for (const auto& [question, answer] : record.items()) {
            if (answer.is_string()) {
                answers[question] = normalisedAnswer(answer.get_ref<const std::string&>());
            }
        }
    }
    // Every configured question must have a matching normalised answer, and extra answers are
    // ignored; with no questions configured, all_of is true.
    const bool answered =
        std::all_of(state_.questions.begin(), state_.questions.end(), [&](const auto& question) {
            const auto given = answers.find(question.question);
            return given != answers.end() && given->second == normalisedAnswer(question.answer);
        });
    const std::string deviceId = envelope.deviceId.value_or("");
    // The hold is checked before wrong answers are recorded, so answers sent while held are
    // refused without counting against the device.
    if (auto refusal = refuseAnswers(deviceId)) {
        return *refusal;
    }
    if (!answered) {
        answers_.recordWrong(deviceId, now_);
    }
    // Without a device id even right answers give false, and wrong ones are recorded under the
    // empty id.
    if (!answered || deviceId.empty()) {
        return ok(Json{{"result", false}});
    }
    // The code is checked only after right answers: a wrong code gives false and a held code a
    // 400.
    if (state_.otpRequiredForBinding) {
        if (auto refusal =
                refuseCode(textField(envelope.request, "otp").value_or(""), ok(Json{{"result", false}}))) {
            return *refusal;
        }
    }
    state_.boundDevices.insert(deviceId);
    return ok(Json{{"result", true}});
}

OperationResult Issuer::cardDetails(const Envelope& envelope, bool) {
    if (auto refusal = refuseUnboundDevice(envelope)) {
        return *refusal;
    }
    const auto& card = state_.card;
    const bool usable = card.status != card_status::kLocked && card.status != card_status::kBlocked;
    // A locked card's code waits for an unlock, and the app says so; nothing unlocks a blocked
    // card, so its code is withheld the way the app masks one.
    const char* withheldCode = card.status == card_status::kBlocked ? "XXX" : "CARD LOCKED";
    // "MMYY" from the expiry date, e.g. "2027-04-30" gives "0427", sent as "04/27".
    const std::string monthYear = expiryMonthYear();
    return ok(Json{{"result",
                    {{"nameOnCard", card.nameOnCard},
                     {"cardNo", card.cardNumber},
                     {"expiryDate", monthYear.substr(0, 2) + "/" + monthYear.substr(2)},
                     {"cvv", usable ? card.cvv : withheldCode},
                     {"actualExpiryDate", card.actualExpiryDate},
                     {"status", card.status}}}});
}

OperationResult Issuer::fetchPreferences(const Envelope& envelope, bool) {
    if (auto refusal = refuseUnboundDevice(envelope)) {
        return *refusal;
    }
    return ok(Json{{"result", preferencesJson()}});
}

OperationResult Issuer::fetchTransactions(const Envelope& envelope, bool) {
    if (auto refusal = refuseUnboundDevice(envelope)) {
        return *refusal;
    }
    const auto& request = envelope.request;
    std::optional<TransactionBook::Day> from;
    std::optional<TransactionBook::Day> to;
    // Each date key is optional; a key that is present but not text or not a day gives a 400, and
    // an absent one leaves its bound open.
    for (auto [key, bound] : {std::pair{"fromDate", &from}, std::pair{"toDate", &to}}) {
        if (!request.contains(key)) {
            continue;
        }
        const auto day = textField(request, key);
        if (!day || !TransactionBook::isDay(*day)) {
            return failure(400, error::kInvalidValue, "Dates are written yyyy-MM-dd");
        }
        *bound = *day;
    }
    const auto pageNumber = integerField(request, "pageNumber", 0);
    const auto pageSize = integerField(request, "pageSize", 10);
    // A page size of zero is refused, while page number 0 is the default and allowed.
    if (!pageNumber || !pageSize || *pageSize == 0) {
        return failure(400, error::kInvalidValue, "The page is not valid");
    }
    OperationResult result;
    // The page comes as ready text in bodyText rather than as a JSON body.
    result.bodyText =
        state_.transactions.pageText(from, to, *pageNumber, *pageSize, state_.transactionVariants);
    return result;
}

OperationResult Issuer::setPreferences(const Envelope& envelope, bool) {
    if (auto refusal = refuseUnboundDevice(envelope)) {
        return *refusal;
    }
    if (auto refusal = refuseBlockedCard()) {
        return *refusal;
    }
    const auto& request = envelope.request;
    // When limitConfig is present, only the limit changes; channel flags in the same request are
    // ignored.
    if (const auto limitConfig = request.find("limitConfig"); limitConfig != request.end()) {
        const auto txnType = limitConfig->is_object() ? textField(*limitConfig, "txnType") : std::nullopt;
        const auto value =
            limitConfig->is_object() ? textField(*limitConfig, "dailyLimitValue") : std::nullopt;
        const auto limit =
            std::find_if(state_.limits.begin(), state_.limits.end(),
                         [&](const DailyLimit& entry) { return txnType && entry.txnType == *txnType; });
        const auto amount = value ? limitAmount(*value) : std::nullopt;
        // A channel the tenant offers may get its first limit.
        const bool offered =
            txnType && std::ranges::find(state_.preferenceConfig, *txnType) != state_.preferenceConfig.end();
        // Refused when the channel is neither held nor offered, the amount is malformed, or it
        // exceeds maximumDailyLimit: with a maximum of 100000, "100000.00" passes and "100000.01"
        // does not. The text is stored as sent, not the parsed number.
        if ((limit == state_.limits.end() && !offered) || !amount || *amount > state_.maximumDailyLimit) {
            return failure(400, error::kInvalidValue, "The limit is not valid for this card");
        }
        if (limit == state_.limits.end()) {
            state_.limits.push_back({*txnType, *value});
        } else {
            limit->dailyLimitValue = *value;
        }
        return ok(Json{{"result", preferencesJson()}});
    }
    bool changed = false;
    // Only channels already held can change, and only by boolean fields; a field that sets the
    // same value still counts as a change.
    for (auto& [key, enabled] : state_.channels) {
        const auto field = request.find(key);
        if (field != request.end() && field->is_boolean()) {
            enabled = field->get<bool>();
            changed = true;
        }
    }
    if (!changed) {
        return failure(400, error::kInvalidValue, "No preference to change");
    }
    return ok(Json{{"result", preferencesJson()}});
}

OperationResult Issuer::block(const Envelope& envelope, bool) {
    if (auto refusal = refuseUnboundDevice(envelope)) {
        return *refusal;
    }
    if (auto refusal = refuseBlockedCard()) {
        return *refusal;
    }
    const auto& request = envelope.request;
    const auto flag = textField(request, "flag").value_or("");
    if (flag != "L" && flag != "UL" && flag != "BL") {
        return failure(400, error::kInvalidValue, "Unknown block flag");
    }
    // A temporary block or unlock is confirmed on the device (by its owner) unless the issuer's
    // steps ask for a code; "otp" comes only when the cardholder typed one, and a password that is
    // not text is none. A permanent block cannot be undone: it always needs a code.
    const auto invalid = failure(400, error::kInvalidOtp, "The one-time password is not valid");
    // No "otp": a lock or unlock goes ahead and a permanent block is refused. "otp" that is not
    // text: invalid. Text: it must pass refuseCode.
    if (!request.contains("otp")) {
        if (flag == "BL") {
            return failure(400, error::kInvalidOtp, "A permanent block needs a one-time password");
        }
    } else if (const auto otp = textField(request, "otp"); !otp) {
        return invalid;
    } else if (auto refusal = refuseCode(*otp, invalid)) {
        return *refusal;
    }
    auto& status = state_.card.status;
    // L sets locked, UL sets allowed and BL sets blocked; a card already blocked never gets here,
    // because refuseBlockedCard stops it first.
    if (flag == "BL") {
        status = card_status::kBlocked;
    } else {
        status = flag == "L" ? card_status::kLocked : card_status::kAllowed;
    }
    return ok(Json{{"result", {{"status", status}}}});
}

OperationResult Issuer::setPin(const Envelope& envelope, bool) {
    if (auto refusal = refuseUnboundDevice(envelope)) {
        return *refusal;
    }
    if (auto refusal = refuseBlockedCard()) {
        return *refusal;
    }
    const auto& request = envelope.request;
    // Form errors come back as HTTP 200 with status false, the same answer as a wrong code.
    const auto rejected = ok(Json{{"result", {{"status", false}}}});
    const auto otp = textField(request, "otp").value_or("");
    const auto pin = textField(request, "pin").value_or("");
    const auto confirmation = textField(request, "confirmPin");
    const auto dob = textField(request, "dob");
    // A missing expiryDate compares as "" and never matches, since expiryMonthYear always gives
    // four characters.
    if (textField(request, "expiryDate").value_or("") != expiryMonthYear()) {
        return rejected;
    }
    // The PIN must be 4 to 6 digits; confirmPin may be left out, but when it is sent it must equal
    // the PIN.
    if (!allDigits(pin) || pin.size() < 4 || pin.size() > 6 || (confirmation && *confirmation != pin)) {
        return rejected;
    }
    // The date of birth as the form sends it, "DDMMYYYY"; a new PIN only with a code sent for it.
    if (dob != state_.card.dateOfBirth) {
        return rejected;
    }
    // The code reaches codes_.use only after every other field has passed.
    if (auto refusal = refuseCode(otp, rejected)) {
        return *refusal;
    }
    state_.card.pin = pin;
    return ok(Json{{"result", {{"status", true}}}});
}

std::optional<OperationResult> Issuer::refuseCode(const std::string& otp, OperationResult wrong) {
    // Right refuses nothing, Wrong gives the caller's own result, and Refused gives a 400 that
    // says when codes are taken again.
    switch (codes_.use(sessionId_, otp, now_)) {
    case OneTimePasswords::Verdict::Right:
        return std::nullopt;
    case OneTimePasswords::Verdict::Wrong:
        return wrong;
    case OneTimePasswords::Verdict::Refused:
        break;
    }
    return failure(400, error::kTooManyAttempts,
                   kTooManyWrongCodes + tryAgainAfter(now_, codes_.heldUntil(now_)));
}

std::optional<OperationResult> Issuer::refuseAnswers(const std::string& deviceId) const {
    if (answers_.allows(deviceId, now_)) {
        return std::nullopt;
    }
    return failure(403, error::kDeviceBindingBlocked,
                   "Too many wrong answers. " + tryAgainAfter(now_, answers_.allowedFrom(deviceId, now_)));
}

bool Issuer::isBound(const Envelope& envelope) const {
    // everyDeviceBound lets every device pass; otherwise an empty device id is never bound.
    if (state_.everyDeviceBound) {
        return true;
    }
    const std::string deviceId = envelope.deviceId.value_or("");
    return !deviceId.empty() && state_.boundDevices.contains(deviceId);
}

std::optional<OperationResult> Issuer::refuseUnboundDevice(const Envelope& envelope) const {
    if (isBound(envelope)) {
        return std::nullopt;
    }
    return failure(403, error::kDeviceNotBound, "This device is not registered for the card");
}

std::optional<OperationResult> Issuer::refuseBlockedCard() const {
    if (state_.card.status != card_status::kBlocked) {
        return std::nullopt;
    }
    return failure(400, error::kCardBlocked, "The card is blocked permanently");
}

std::optional<OperationResult> Issuer::refuseUnknownCard(const Envelope& envelope) const {
    // Statements name the card by parentEntityId and every other operation by entityId.
    const bool statements = envelope.endPoint == protocol::op::kFetchTransactions;
    const auto& request = envelope.request;
    const auto named = request.find(statements ? "parentEntityId" : "entityId");
    // A request that carries a kit names the card by it too; the app sends an empty one for a host
    // that gave none.
    const auto kit = request.find("kitNo");
    // A kit that is absent or an empty text passes; any other value must match kitNo as text, so
    // 42 and "42" both match a kit of "42".
    const bool kitNamesTheCard = kit == request.end() || *kit == "" || entityText(*kit) == state_.card.kitNo;
    if (named != request.end() && entityText(*named) == state_.card.entityId && kitNamesTheCard) {
        return std::nullopt;
    }
    return failure(400, error::kInvalidValue, "The card is not known");
}

Json Issuer::preferencesJson() const {
    Json preferences = Json::object();
    for (const auto& [key, enabled] : state_.channels) {
        preferences[key] = enabled;
    }
    Json limits = Json::array();
    for (const auto& limit : state_.limits) {
        limits.push_back(
            {{"txnType", limit.txnType},
             {"dailyLimitValue", limitValueJson(limit.dailyLimitValue, state_.limitsAsNumbers)}});
    }
    preferences["limitConfig"] = std::move(limits);
    return preferences;
}

std::string Issuer::expiryMonthYear() const {
    // Characters 5-6 give the month and 2-3 the year, e.g. "2027-04-30" gives "0427"; a date
    // shorter than 7 characters gives "0000".
    const auto& date = state_.card.actualExpiryDate; // yyyy-mm-dd
    if (date.size() < 7) {
        return "0000";
    }
    return date.substr(5, 2) + date.substr(2, 2);
}

} // namespace cardservice
