/*
 * Turns the `--scenario` text into a Scenario: a list of changes to apply to an IssuerState and a
 * list of (operation, fault) pairs. `parse` splits the text on commas. An item with "=" becomes a
 * fault for a known operation through `parseFault`. Any other item must match a row of
 * `namedStates`: its change is recorded, and its implied faults are parsed by a recursive `parse`
 * and appended. The help lists come from the same tables the parser matches against, so they list
 * exactly what it accepts.
 */
#include "cardservice/Scenario.h"

#include "cardservice/Protocol.h"
#include "foundation/PrintableText.h"
#include "foundation/Text.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace cardservice {

namespace {

using StateChange = void (*)(IssuerState&);

// One row of the state table. The name is matched exactly against a scenario item, and the change
// is applied to the issuer state.
struct NamedState {
    std::string_view name;
    /// What the state sets up, for a person choosing one.
    std::string_view description;
    // A plain function pointer, so the whole table can be a static list of literals; `Scenario`
    // wraps it in a std::function when an item picks the row.
    StateChange change;
    /// Faults that come with the state (the refusals of device validation).
    std::string_view faults;
    /// A reply of "fetchPreferences" the state reshapes, beyond what the issuer's state can say.
    Fault (*preferencesReply)() = nullptr;
};

// Clears both the blanket flag and the list of bound devices, so afterwards no device counts as
// bound; several rows reuse it.
void unbind(IssuerState& state) {
    state.everyDeviceBound = false;
    state.boundDevices.clear();
}

// Removes every limit entry whose channel is not "ATM"; with no ATM entry the list ends up empty.
void keepAtmLimitOnly(IssuerState& state) {
    std::erase_if(state.limits, [](const auto& limit) { return limit.txnType != "ATM"; });
}

// Replaces the whole limit list, not just its values, so it undoes an earlier limits state in the
// same scenario; the amounts stay text here and the flag carries the request for numbers.
void sendLimitsAsNumbers(IssuerState& state) {
    state.limitsAsNumbers = true;
    state.limits = {{"ATM", "100000"},
                    {"POS", "500000"},
                    {"ECOM", "1000000.0"},
                    {"CONTACTLESS", "2500.5"},
                    {"INTERNATIONAL", "150000"}};
}

/// The preferences' limits with an entry before them that is no object (null): no reader can tell
/// which channel's limit it is.
Fault unreadableLimitEntry() {
    // Leaves the reply untouched when it has no object "result" or no "limitConfig" array, so an
    // error reply passes through as it is; otherwise a null goes in front of the entries.
    return Fault::reshaped([](foundation::Json& reply) {
        const auto result = reply.find("result");
        if (result == reply.end() || !result->is_object()) {
            return;
        }
        if (const auto limits = result->find("limitConfig"); limits != result->end() && limits->is_array()) {
            limits->insert(limits->begin(), nullptr);
        }
    });
}

// A card number (4111 1111 1111 1234) in other digits, a longer number, and one sent in groups.
constexpr const char* arabicIndicCardNumber = "٤١١١١١١١١١١١١٢٣٤";
constexpr const char* fullWidthCardNumber = "４１１１１１１１１１１１１２３４";
constexpr const char* nineteenDigitCardNumber = "4111111111111234567";
constexpr const char* spacedCardNumber = "5412 7512 3456 7893";

// Built once, on the first call, and never changed; its order is the order of `stateNames` and
// `stateDescriptions`.
const std::vector<NamedState>& namedStates() {
    static const std::vector<NamedState> states{
        {"default", "the usual cardholder: every device counts as bound, an active card", [](IssuerState&) {},
         ""},
        {"device-bound", "every device counts as bound: straight to the card details",
         [](IssuerState& state) { state.everyDeviceBound = true; }, ""},
        {"device-unbound", "the device must be bound with the security questions", unbind, ""},
        {"device-unbound-otp", "binding also asks for a one-time password",
         [](IssuerState& state) {
             // Unbinds first, then adds the flag, so this state is "device-unbound" plus the
             // one-time password.
             unbind(state);
             state.otpRequiredForBinding = true;
         },
         ""},
        {"binding-blocked", "device validation refused with QD2001 (an alert that closes)", unbind,
         "validateDevice=403:QD2001"},
        {"binding-call-support", "device validation refused with QD3001 (offers Call Support)", unbind,
         "validateDevice=403:QD3001"},
        {"no-questions", "the security questions list is empty",
         [](IssuerState& state) { state.questions.clear(); }, ""},
        {"card-allocated", "the card is allocated, not yet active",
         [](IssuerState& state) { state.card.status = card_status::kAllocated; }, ""},
        {"card-locked", "the card is locked (temporarily blocked)",
         [](IssuerState& state) { state.card.status = card_status::kLocked; }, ""},
        {"card-blocked", "the card is permanently blocked",
         [](IssuerState& state) { state.card.status = card_status::kBlocked; }, ""},
        {"no-transactions", "the statements are empty",
         [](IssuerState& state) { state.transactions.entries().clear(); }, ""},
        {"no-limits", "no daily limit is set yet on any channel",
         [](IssuerState& state) {
             // Empties each channel's value but keeps the channel entries themselves.
             for (auto& limit : state.limits) {
                 limit.dailyLimitValue.clear();
             }
         },
         ""},
        {"limits-for-atm-only",
         "the preferences carry a daily limit for ATM only; no other channel has one yet", keepAtmLimitOnly,
         ""},
        {"limits-unreadable-entry",
         "the preferences carry the ATM limit and an entry that is no object (null): the other channels' "
         "limits are not known",
         keepAtmLimitOnly, "", &unreadableLimitEntry},
        {"mixed-balance", "transaction balances come as text",
         [](IssuerState& state) { state.transactionVariants.balanceAsText = true; }, ""},
        {"no-created", "transactions come without their creation time",
         [](IssuerState& state) { state.transactionVariants.omitCreated = true; }, ""},
        {"lowercase-debit", "debits are marked in lower case",
         [](IssuerState& state) { state.transactionVariants.lowerCaseDebit = true; }, ""},
        {"long-history", "a year of 10,000 transactions, a whole range in one reply",
         [](IssuerState& state) {
             // Replaces the whole transaction book, so this undoes an earlier "no-transactions" in
             // the same scenario, while a later one clears it again.
             state.transactions = TransactionBook::longHistory();
             state.transactionVariants.wholeRangeInOnePage = true;
         },
         ""},
        {"limits-as-numbers",
         "daily limits come as JSON numbers, round amounts among them (100000, 1000000.0, 2500.5)",
         sendLimitsAsNumbers, ""},
        {"card-number-arabic-indic", "the card number comes in Arabic-Indic digits",
         [](IssuerState& state) { state.card.cardNumber = arabicIndicCardNumber; }, ""},
        {"card-number-full-width", "the card number comes in full-width digits",
         [](IssuerState& state) { state.card.cardNumber = fullWidthCardNumber; }, ""},
        {"card-number-19-digits", "a 19-digit card number",
         [](IssuerState& state) { state.card.cardNumber = nineteenDigitCardNumber; }, ""},
        {"card-number-with-blanks", "the card number comes with blanks between its groups",
         [](IssuerState& state) { state.card.cardNumber = spacedCardNumber; }, ""},
        {"no-expiry-date", "the card's expiry date comes empty (Set PIN cannot send it)",
         [](IssuerState& state) { state.card.actualExpiryDate.clear(); }, ""},
    };
    return states;
}

// Builds the operation list anew on each call and searches it linearly; the match is exact, case
// included.
bool isOperation(std::string_view name) {
    const auto names = Scenario::operationNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Accepts only a whole non-negative decimal int covering all of `text`: "250" gives 250, but "",
// "-5", "+5", " 25", "25ms" and values past int's range give nothing.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

/// The faults named by a word alone.
using FaultMaker = Fault (*)();
// Each word here is matched exactly by `parseFault` before any other form; this order is also the
// order `faultNames` lists them in.
constexpr std::pair<std::string_view, FaultMaker> namedFaults[] = {
    {"not-base64", &Fault::notBase64},
    {"wrong-key", &Fault::wrongKey},
    {"drop", &Fault::drop},
    {"unauthenticated", &Fault::unauthenticated},
    {"refused", &Fault::refused},
    {"no-result", &Fault::noResult},
    {"null-exception", &Fault::nullException},
    {"no-status", &Fault::noStatus},
    {"status-as-text", &Fault::statusAsText},
    {"empty-result", &Fault::emptyResult},
    {"partial-result", &Fault::partialResult},
    {"null-fields", &Fault::nullFields},
};

} // namespace

// Drops the problem text, for callers that only need success or failure.
std::optional<Scenario> Scenario::parse(std::string_view text) {
    std::string problem;
    return parse(text, problem);
}

// Trace of "device-unbound,validateDevice=403:QD2001@2": the first item records `unbind`; the
// second gives operation "validateDevice", start 2 and fault text "403:QD2001". Empty items, as in
// ",," or a trailing comma, are skipped, so "" gives an empty scenario.
std::optional<Scenario> Scenario::parse(std::string_view text, std::string& problem) {
    Scenario scenario;
    const auto items = foundation::components(text, ",");
    for (const std::string_view item : items) {
        if (item.empty()) {
            continue;
        }
        const auto equals = item.find('=');
        if (equals != std::string_view::npos) {
            const auto operation = item.substr(0, equals);
            if (!isOperation(operation)) {
                problem = foundation::quotedText(operation) + " is no operation; the operations are: " +
                          foundation::joined(operationNames(), ", ");
                return std::nullopt;
            }
            auto faultText = item.substr(equals + 1);
            // "@N": the operation's requests before its Nth are answered as usual.
            std::optional<int> from = 1;
            // The last '@' counts: "fetchTenantConfig=refused@2" gives the fault "refused" from
            // request 2, while "refused@0", "refused@" and "refused@x" are rejected.
            if (const auto at = faultText.rfind('@'); at != std::string_view::npos) {
                from = number(faultText.substr(at + 1));
                if (!from || *from < 1) {
                    problem = foundation::quotedText(faultText.substr(at)) +
                              " is no request number: @N starts the fault at the operation's Nth request, "
                              "from @1";
                    return std::nullopt;
                }
                faultText = faultText.substr(0, at);
            }
            auto fault = parseFault(faultText, problem);
            if (!fault) {
                return std::nullopt;
            }
            // The same operation may be named more than once; every pair is kept, in the order
            // written.
            scenario.faults_.emplace_back(std::string(operation), fault->from(*from));
            continue;
        }
        const auto& states = namedStates();
        const auto state =
            std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.name == item; });
        if (state == states.end()) {
            problem = foundation::quotedText(item) + " is neither a state nor a fault";
            return std::nullopt;
        }
        // States apply in the order written, so a later one can overwrite what an earlier one set;
        // a state named twice is applied twice.
        scenario.stateChanges_.push_back(state->change);
        if (!state->faults.empty()) {
            // Implied faults go through the same parser as written ones, so "binding-blocked" acts
            // as if "validateDevice=403:QD2001" followed it.
            const auto implied = parse(state->faults, problem);
            if (!implied) {
                return std::nullopt;
            }
            scenario.faults_.insert(scenario.faults_.end(), implied->faults_.begin(), implied->faults_.end());
        }
        // A state with a reshaped preferences reply adds its fault for "fetchPreferences" after
        // any implied faults.
        if (state->preferencesReply) {
            scenario.faults_.emplace_back(std::string(protocol::op::kFetchPreferences),
                                          state->preferencesReply());
        }
    }
    return scenario;
}

// The encrypted operations in protocol order, then "bitUrl" last.
std::vector<std::string> Scenario::operationNames() {
    std::vector<std::string> names(protocol::kEncryptedOperations.begin(),
                                   protocol::kEncryptedOperations.end());
    names.emplace_back(protocol::op::kBitUrl);
    return names;
}

std::vector<std::string> Scenario::faultNames() {
    std::vector<std::string> names{"STATUS", "STATUS:CODE", "STATUS:empty"};
    for (const auto& [name, make] : namedFaults) {
        names.emplace_back(name);
    }
    names.emplace_back("delay:MS");
    return names;
}

std::vector<std::string> Scenario::stateNames() {
    std::vector<std::string> names;
    for (const auto& state : namedStates()) {
        names.emplace_back(state.name);
    }
    return names;
}

std::vector<Scenario::StateDescription> Scenario::stateDescriptions() {
    std::vector<StateDescription> descriptions;
    for (const auto& state : namedStates()) {
        descriptions.push_back({std::string(state.name), std::string(state.description)});
    }
    return descriptions;
}

// Runs each recorded change, in item order, on the caller's state; the faults are left to the
// caller through `faults()`.
void Scenario::applyTo(IssuerState& state) const {
    for (const auto& change : stateChanges_) {
        change(state);
    }
}

// Checks, in order, an exact fault word, then "delay:", then the status forms, so a fault word is
// never read as anything else.
std::optional<Fault> Scenario::parseFault(std::string_view text, std::string& problem) {
    for (const auto& [name, make] : namedFaults) {
        if (text == name) {
            return make();
        }
    }
    constexpr std::string_view delayPrefix = "delay:";
    if (text.starts_with(delayPrefix)) {
        // "delay:250" gives 250 ms; "delay:", "delay:-1" and "delay:1.5" are rejected.
        if (const auto milliseconds = number(text.substr(delayPrefix.size()))) {
            return Fault::delayed(std::chrono::milliseconds(*milliseconds));
        }
        problem =
            foundation::quotedText(text) + " is no delay: delay:MS takes whole milliseconds, e.g. delay:250";
        return std::nullopt;
    }
    // "500:" is a status and an empty error code, not the status alone.
    const auto parts = foundation::components(text, ":");
    // "500" gives the forced error code; "403:QD2001" gives error code QD2001; "200:empty" gives
    // an empty body; "500:", "500:a:b" and "99" are rejected.
    const auto status = number(parts[0]);
    if (!status) {
        problem = foundation::quotedText(text) +
                  " is no fault; a fault is one of: " + foundation::joined(faultNames(), ", ");
        return std::nullopt;
    }
    if (*status < 100 || *status > 599) {
        problem = "status " + std::string(parts[0]) + " is out of range: a status is 100 to 599";
        return std::nullopt;
    }
    if (parts.size() > 2) {
        problem =
            foundation::quotedText(text) + ": a status takes one part after it, an error code or \"empty\"";
        return std::nullopt;
    }
    if (parts.size() == 1) {
        return Fault::error(*status, std::string(protocol::error::kForced),
                            "The card service could not complete the request");
    }
    if (parts[1].empty()) {
        problem = foundation::quotedText(text) +
                  ": the error code after the status is empty; write STATUS:CODE (500:QD5000), "
                  "STATUS:empty or STATUS alone";
        return std::nullopt;
    }
    // "empty" is taken as the keyword, so no error code of that name can be sent.
    if (parts[1] == "empty") {
        return Fault::emptyBody(*status);
    }
    return Fault::error(*status, std::string(parts[1]), "The card service refused the request");
}

} // namespace cardservice
