/*
 * Builds a generated, repeatable card history and serves it as paginated JSON. sample draws each
 * transaction from a fixed merchant table with a linear congruential generator seeded by a
 * constant, so the same now yields the same entries, and carries a running balance forward before
 * storing them newest first. pageText filters by local day, slices one page, writes each entry as
 * text through JsonObjectWriter and appends the pagination object; page parses that text back when
 * a JSON value is wanted.
 */
#include "cardservice/TransactionBook.h"

#include "cardservice/JsonObjectWriter.h"
#include "cardservice/LenientJsonText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace cardservice {

namespace {

// One row of the generator's table: typicalAmount is scaled per transaction for debits and kept
// exact for credits.
struct Merchant {
    std::string_view description;
    std::string_view mcc;
    double typicalAmount;
    bool debit;
};

constexpr std::array<Merchant, 12> kMerchants{{
    {"Green Basket Grocery", "5411", 1840.50, true},
    {"City Fuel Station", "5541", 2500.00, true},
    {"Salary Credit", "0000", 85000.00, false},
    {"Brew & Bean Coffee", "5814", 320.00, true},
    {"Pageturner Books Online", "5942", 1299.00, true},
    {"Metro Card Top-up", "4111", 500.00, true},
    {"State Electricity Board", "4900", 3120.75, true},
    {"Refund - Pageturner Books", "5942", 1299.00, false},
    {"Spice Route Restaurant", "5812", 2150.00, true},
    {"ATM Withdrawal", "6011", 5000.00, true},
    {"Wellness Pharmacy", "5912", 640.25, true},
    {"StreamBox Subscription", "4899", 499.00, true},
}};

// The balance before the oldest generated transaction; the newest entry's balanceAfter is this
// plus all credits minus all debits.
constexpr double kOpeningBalance = 42000.0;

/// Room for the reply's ending: its pagination and exception.
constexpr std::size_t kPaginationRoom = 256;

// Two decimals as text, so 1840.5 becomes "1840.50".
std::string amountText(double amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

} // namespace

TransactionBook TransactionBook::sample(std::chrono::system_clock::time_point now, int count, int months) {
    TransactionBook book;
    // A zero or negative count or span gives an empty book, and keeps the division by count below
    // from dividing by zero.
    if (count <= 0 || months <= 0) {
        return book;
    }
    const std::int64_t nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // Months are counted as 30 days: for 6 months and 36 transactions, spanMs is 15,552,000,000
    // and stepMs 432,000,000, one transaction every five days.
    const std::int64_t spanMs = std::int64_t{months} * 30 * 24 * 3600 * 1000;
    const std::int64_t stepMs = spanMs / count;
    // Oldest first so the running balance can be carried forward, then reversed for display.
    std::vector<Transaction> chronological;
    double balance = kOpeningBalance;
    std::uint32_t seed = 20250320u;
    // i counts down from count - 1, so the first one generated is the oldest; counter runs from 1
    // for it up to count for the newest.
    for (int i = count - 1; i >= 0; --i) {
        seed = seed * 1664525u + 1013904223u;
        const Merchant& merchant = kMerchants[seed % kMerchants.size()];
        // factor lies between 0.60 and 1.39, so a 2500.00 debit becomes between 1500.00 and
        // 3475.00.
        const double factor = 0.6 + static_cast<double>((seed >> 8) % 80) / 100.0;
        Transaction transaction;
        // Up to 3599 s of jitter is subtracted so entries do not fall on exact steps; it only ever
        // moves them earlier.
        transaction.createdMs = nowMs - std::int64_t{i} * stepMs - std::int64_t{(seed >> 4) % 3600} * 1000;
        transaction.amount = std::round(merchant.typicalAmount * (merchant.debit ? factor : 1.0) * 100) / 100;
        transaction.debit = merchant.debit;
        transaction.description = std::string(merchant.description);
        transaction.mcc = std::string(merchant.mcc);
        balance += merchant.debit ? -transaction.amount : transaction.amount;
        transaction.balanceAfter = std::round(balance * 100) / 100;
        transaction.counter = count - i;
        chronological.push_back(std::move(transaction));
    }
    book.entries_.assign(chronological.rbegin(), chronological.rend());
    return book;
}

TransactionBook TransactionBook::longHistory(std::chrono::system_clock::time_point now, int count) {
    return sample(now, count, 12);
}

TransactionBook::Day TransactionBook::dayOf(std::int64_t ms) {
    // Integer division truncates toward zero, and localtime_r uses the process's time zone, so the
    // same entry can fall on different days under different zone settings.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

bool TransactionBook::isDay(const std::string& text) {
    // Checks shape only: ten characters, dashes at positions 4 and 7, digits elsewhere; the month
    // is then bounded to 1–12 and the day to 1–31.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) {
            return false;
        }
    }
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string TransactionBook::pageText(const std::optional<Day>& from, const std::optional<Day>& to,
                                      int pageNumber, int pageSize, const Variants& variants) const {
    std::vector<const Transaction*> matches;
    for (const auto& transaction : entries_) {
        const Day day = dayOf(transaction.createdMs);
        // Days in the fixed "yyyy-MM-dd" form compare as strings in date order, so both bounds are
        // inclusive: an entry on *to itself is kept.
        if ((from && day < *from) || (to && day > *to)) {
            continue;
        }
        matches.push_back(&transaction);
    }
    const std::size_t total = matches.size();
    // A page size below 1 becomes 1; in the whole-range variant the page size is the match count,
    // at least 1 so the page count below never divides by zero.
    const std::size_t size = variants.wholeRangeInOnePage ? std::max<std::size_t>(total, 1)
                                                          : static_cast<std::size_t>(std::max(pageSize, 1));
    // Negative page numbers count as page 0, and a page past the end starts at total and is empty.
    // With 25 matches and pageSize 10, page 2 covers indexes 20 to 24 and totalPages is 3.
    const std::size_t first = std::min(total, static_cast<std::size_t>(std::max(pageNumber, 0)) * size);
    const std::size_t last = std::min(total, first + size);

    std::string text = "{\"result\":[";
    for (std::size_t i = first; i < last; ++i) {
        if (i > first) {
            text += ',';
        }
        // i is the match's index across the whole range, not within the page, so the balanceAsText
        // alternation is the same whichever page an entry lands on.
        appendEntry(text, *matches[i], i, variants);
        if (i == first) {
            // Entries are of much the same length: room for all of them once, not a doubling
            // string's copies.
            text.reserve(text.size() * (last - first) * 9 / 8 + kPaginationRoom);
        }
    }
    const std::size_t totalPages = (total + size - 1) / size;
    const foundation::Json pagination{{"isList", true},
                                      {"pageSize", static_cast<std::int64_t>(size)},
                                      {"pageNo", std::max(pageNumber, 0)},
                                      {"totalPages", static_cast<std::int64_t>(totalPages)},
                                      {"totalElements", static_cast<std::int64_t>(total)}};
    text += "],\"exception\":\"\",\"pagination\":";
    text += lenientJsonText(pagination);
    text += '}';
    return text;
}

foundation::Json TransactionBook::page(const std::optional<Day>& from, const std::optional<Day>& to,
                                       int pageNumber, int pageSize, const Variants& variants) const {
    // Text that fails to parse yields an empty JSON value instead of an error.
    return foundation::parseJson(pageText(from, to, pageNumber, pageSize, variants))
        .value_or(foundation::Json());
}

void TransactionBook::appendEntry(std::string& text, const Transaction& transaction, std::size_t index,
                                  const Variants& variants) {
    const std::string type = transaction.debit ? (variants.lowerCaseDebit ? "debit" : "DEBIT") : "CREDIT";
    const std::string counter = std::to_string(transaction.counter);
    std::string nested;
    // The nested transaction object is built in its own string first, then embedded whole under
    // "transaction" in the outer entry.
    JsonObjectWriter(nested)
        .text("amount", amountText(transaction.amount))
        .number("balance", transaction.balanceAfter)
        .text("transactionType", transaction.debit ? "PURCHASE" : "DEPOSIT")
        .text("type", type)
        .integer("time", transaction.createdMs)
        .integer("txRef", 90000000 + transaction.counter)
        .text("businessId", "ZEMORAK")
        .text("beneficiaryName", transaction.debit ? transaction.description : "ASHA VERMA")
        .text("beneficiaryType", transaction.debit ? "MERCHANT" : "CUSTOMER")
        .text("beneficiaryId", "BEN" + counter)
        .text("description", transaction.description)
        .text("otherPartyName", transaction.description)
        .text("otherPartyId", "OP" + counter)
        .text("txnOrigin", transaction.mcc == "6011" ? "ATM" : "POS")
        .text("transactionStatus", transaction.status)
        .text("status", transaction.status)
        .text("yourWallet", "GENERAL")
        .text("beneficiaryWallet", "GENERAL")
        .text("externalTransactionId", "EXT" + std::to_string(700000 + transaction.counter))
        .text("retrivalReferenceNo", "RRN" + std::to_string(400000000 + transaction.counter * 7919))
        .text("authCode", std::to_string(100000 + transaction.counter * 37 % 900000))
        .text("billRefNo", "BILL" + counter)
        .text("bankTid", "TID" + std::to_string(3000 + transaction.counter))
        .text("acquirerId", "ACQ01")
        .text("mcc", transaction.mcc)
        .text("convertedAmount", amountText(transaction.amount))
        .text("networkType", "VISA")
        .text("limitCurrencyCode", "INR")
        .text("kitNo", "KIT-7700123")
        .text("sorTxnId", "SOR" + counter)
        .text("transactionCurrencyCode", "INR")
        .text("fxConvDetails", "")
        .text("convDetails", "")
        .text("disputedDto", "")
        .text("disputeRef", "")
        .text("accountNo", "XXXXXXXX4521")
        .close();
    JsonObjectWriter entry(text);
    entry.json("transaction", nested);
    // Only odd match indexes get their balance as text, so a client sees both forms within one
    // page.
    if (variants.balanceAsText && index % 2 == 1) {
        entry.text("balance", amountText(transaction.balanceAfter));
    } else {
        entry.number("balance", transaction.balanceAfter);
    }
    entry.integer("transactionCounter", transaction.counter)
        .number("amount", transaction.amount)
        .text("description", transaction.description)
        .text("transactionStatus", transaction.status)
        .text("type", type);
    // With omitCreated the entry's own time is absent, though the nested object still carries it
    // as "time".
    if (!variants.omitCreated) {
        entry.integer("created", transaction.createdMs);
    }
    entry.close();
}

} // namespace cardservice
