#pragma once

#include "cardservice/TransactionBook.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace cardservice {

/// The digits of every one-time password the service sends.
inline constexpr std::size_t kOtpLength = 6;

/// Card statuses as the service writes them.
namespace card_status {
inline constexpr const char* kAllocated = "ALLOCATED";
inline constexpr const char* kAllowed = "ALLOWED";
inline constexpr const char* kLocked = "LOCKED";
inline constexpr const char* kBlocked = "BLOCKED";
} // namespace card_status

/// The one card of the one cardholder.
struct CardRecord {
    std::string entityId = "ENT-100245";
    std::string kitNo = "KIT-7700123";
    std::string nameOnCard = "ASHA VERMA";
    std::string cardNumber = "4111111111111111";
    std::string cvv = "318";
    std::string actualExpiryDate = "2029-08-31"; // yyyy-mm-dd
    std::string status = card_status::kAllowed;
    std::string dateOfBirth = "15081990"; // digits only, as "setPin" sends "dob"
    std::optional<std::string> pin;       // set by "setPin"
};

struct SecurityQuestion {
    std::string question;
    std::string answer;
};

/// One daily limit, its amount as text the way the client reads and sends it.
struct DailyLimit {
    std::string txnType;
    std::string dailyLimitValue;
};

/// Everything the issuer knows. Operations change it; tests read and script it.
struct IssuerState {
    CardRecord card;
    /// The tenant's channels, "fetchTenantConfig"'s "preferenceConfig".
    std::vector<std::string> preferenceConfig{"ATM",           "POS", "ECOM", "CONTACTLESS",
                                              "INTERNATIONAL", "DCC", "NFC"};
    /// Channel switches by their lower-case key ("atm", "pos", ...).
    std::vector<std::pair<std::string, bool>> channels{
        {"atm", true},         {"pos", true},  {"ecom", true}, {"international", false},
        {"contactless", true}, {"dcc", false}, {"nfc", true}};
    std::vector<DailyLimit> limits{{"ATM", "20000"},
                                   {"POS", "50000"},
                                   {"ECOM", "30000"},
                                   {"CONTACTLESS", "5000"},
                                   {"INTERNATIONAL", "10000"}};
    /// Largest daily limit the issuer accepts.
    double maximumDailyLimit = 1000000;
    /// Limits are sent as JSON numbers ("dailyLimitValue": 100000), as some issuers write them.
    bool limitsAsNumbers = false;

    /// Device identifiers bound to the card.
    std::set<std::string> boundDevices;
    /// A device counts as bound whatever its identifier (the "device bound" start).
    bool everyDeviceBound = true;
    std::vector<SecurityQuestion> questions{{"What is the name of your first school?", "Green Valley"},
                                            {"In which city were you born?", "Pune"}};
    /// Binding asks for a one-time password as well ("binded" is "false").
    bool otpRequiredForBinding = false;
    /// The live one-time passwords (the last one sent on each session, not used yet), oldest first;
    /// the issuer keeps it.
    std::vector<std::string> outstandingOtps;
    /// Every generated password takes this value when set (a demo types it); random otherwise.
    std::optional<std::string> fixedOtp;

    TransactionBook transactions = TransactionBook::sample();
    TransactionBook::Variants transactionVariants;
};

} // namespace cardservice
