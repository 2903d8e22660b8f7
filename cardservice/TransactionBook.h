#pragma once

#include "foundation/Json.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cardservice {

/// The cardholder's transactions, newest first (the order the client shows them in), and the
/// pages of "fetchTransactions".
class TransactionBook {
public:
    struct Transaction {
        std::int64_t createdMs = 0; // ms since 1970, UTC
        std::int64_t counter = 0;
        double amount = 0;
        bool debit = true;
        std::string description;
        std::string status = "SUCCESS";
        double balanceAfter = 0;
        std::string mcc;
    };

    /// Switches for the shapes a client must cope with.
    struct Variants {
        bool balanceAsText = false;       // every other entry's "balance" is text instead of a number
        bool omitCreated = false;         // no "created" key
        bool lowerCaseDebit = false;      // "debit" instead of "DEBIT"
        bool wholeRangeInOnePage = false; // page 0 holds every match, whatever the page size asked
    };

    /// A day as "yyyy-MM-dd" (local time).
    using Day = std::string;

    /// `count` transactions spread over the `months` months that end at `now`, newest first.
    /// The same `now` always gives the same book.
    static TransactionBook
    sample(std::chrono::system_clock::time_point now = std::chrono::system_clock::now(), int count = 36,
           int months = 6);

    /// The long history of a heavy card user: `count` transactions over the year that ends at `now`.
    static TransactionBook
    longHistory(std::chrono::system_clock::time_point now = std::chrono::system_clock::now(),
                int count = 10000);

    const std::vector<Transaction>& entries() const { return entries_; }
    std::vector<Transaction>& entries() { return entries_; }

    /// The "fetchTransactions" reply as JSON text: entries whose local day lies in [from, to] (a
    /// missing bound does not limit), page `pageNumber` of `pageSize`. Written entry by entry, so
    /// that a long history is never held as a JSON value (which takes several times its text).
    std::string pageText(const std::optional<Day>& from, const std::optional<Day>& to, int pageNumber,
                         int pageSize, const Variants& variants) const;
    /// The same reply read back as a JSON value, for those who inspect it.
    foundation::Json page(const std::optional<Day>& from, const std::optional<Day>& to, int pageNumber,
                          int pageSize, const Variants& variants) const;

    /// The local day of a time in ms, "yyyy-MM-dd".
    static Day dayOf(std::int64_t ms);
    /// True for a well-formed "yyyy-MM-dd".
    static bool isDay(const std::string& text);

private:
    /// Appends one entry of the reply as JSON text.
    static void appendEntry(std::string& text, const Transaction& transaction, std::size_t index,
                            const Variants& variants);
    std::vector<Transaction> entries_;
};

} // namespace cardservice
