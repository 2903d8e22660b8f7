#pragma once

#include "cardservice/Fault.h"
#include "cardservice/IssuerState.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cardservice {

/// A starting state and scripted faults, written as text for `--scenario`: items separated by
/// commas, each a named state ("device-unbound") or "<operation>=<fault>", where a fault is
///   <status>               that status with an error body, e.g. "cardDetails=500"
///   <status>:<errorCode>   with that error code, e.g. "validateDevice=403:QD2001"
///   <status>:empty         that status with an empty body ("fetchPreferences=200:empty")
///   not-base64 | wrong-key | drop | unauthenticated
///   refused                200 whose record says no ("status" false, an "exception")
///   no-result              200 whose record lacks the operation's result
///   null-exception         the operation's own reply with an "exception" of nulls beside it
///   no-status              the operation's own record, its result without "status"
///   status-as-text         the operation's own record, its result's "status" as text ("true")
///   empty-result           the operation's own record, its result an empty object
///   partial-result         the operation's own record, its result with only its first field
///   null-fields            the operation's own record, every field of its result null
///   delay:<ms>             the normal reply, late
/// An operation is an "endPoint" name or "bitUrl". A fault followed by "@N" leaves the operation's
/// requests before its Nth alone ("fetchTenantConfig=refused@2": the first is answered as usual).
class Scenario {
public:
    /// A named state and what it sets up, for a person choosing one.
    struct StateDescription {
        std::string name;
        std::string description;
    };

    /// Nothing when an item is neither a known state nor a well-formed fault.
    static std::optional<Scenario> parse(std::string_view text);
    /// The same; on a mistake `problem` says which part of the item is wrong and what it may be:
    /// an unknown operation (with the operations), a fault it does not know (with the faults), a
    /// status out of range, a delay or a request number that is not a whole number.
    static std::optional<Scenario> parse(std::string_view text, std::string& problem);
    /// The operations a fault may name: the "endPoint" names, then "bitUrl".
    static std::vector<std::string> operationNames();
    /// The faults' forms, for help texts ("STATUS:CODE", "refused", "delay:MS").
    static std::vector<std::string> faultNames();
    /// The named states, for help texts.
    static std::vector<std::string> stateNames();
    /// The named states with their descriptions, in the order of `stateNames`.
    static std::vector<StateDescription> stateDescriptions();

    /// Applies the named states, in order, to a state.
    void applyTo(IssuerState& state) const;
    const std::vector<std::pair<std::string, Fault>>& faults() const { return faults_; }

private:
    static std::optional<Fault> parseFault(std::string_view text, std::string& problem);
    std::vector<std::function<void(IssuerState&)>> stateChanges_;
    std::vector<std::pair<std::string, Fault>> faults_;
};

} // namespace cardservice
