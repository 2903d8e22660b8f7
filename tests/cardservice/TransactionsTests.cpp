/*
 * Exercises the card service's "fetchTransactions" endpoint against a running service fixture,
 * checking the shape of each entry, paging, date-range filtering, refusal of malformed input,
 * memory use on a large reply, text handling and scenario switches. Most tests go through the
 * fixture's client and compare replies with what `TransactionBook` computes from the service's own
 * state. One test bypasses the client, sends a sealed request over a raw socket and measures the
 * heap peak while the reply streams out. A final suite builds a service directly and checks the
 * "long-history" scenario without any network round trip.
 */
#include "ProcessMemory.h"
#include "RawConnection.h"
#include "ServiceFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <poll.h>
#include <sys/socket.h>

namespace cardservice::testing {
namespace {

using foundation::Json;

// Adds two helpers so each test states only how its request or its check differs from the default.
class TransactionsTest : public ServiceFixture {
protected:
    // Starts from a default first page of ten and lets `extra` overwrite or add keys. A failed
    // call yields a null `Json`, so the following `.at()` calls fail the test.
    Json fetch(Json extra = Json::object()) const {
        Json request{
            {"parentEntityId", "ENT-100245"}, {"pageNumber", 0}, {"pageSize", 10}, {"corporate", "ZEMORAK"}};
        request.update(extra);
        return client->call("fetchTransactions", request).value_or(Json());
    }
    // Maps each entry's "created" milliseconds to its day string. The string comparisons in the
    // tests rely on these days sorting in date order.
    std::vector<std::string> daysOf(const Json& result) const {
        std::vector<std::string> days;
        for (const auto& entry : result) {
            days.push_back(TransactionBook::dayOf(entry.at("created").get<std::int64_t>()));
        }
        return days;
    }
};

TEST_F(TransactionsTest, EntriesHaveTheShapeTheClientReads) {
    const Json reply = fetch();
    ASSERT_TRUE(reply.is_object());
    EXPECT_TRUE(reply.at("exception").is_string());
    const Json& result = reply.at("result");
    // The default sample must hold at least ten entries for a full first page.
    ASSERT_EQ(result.size(), 10u);
    for (const auto& entry : result) {
        EXPECT_TRUE(entry.at("amount").is_number()) << entry.dump();
        EXPECT_TRUE(entry.at("balance").is_number());
        EXPECT_TRUE(entry.at("created").is_number_integer());
        EXPECT_TRUE(entry.at("transactionCounter").is_number_integer());
        EXPECT_TRUE(entry.at("description").is_string());
        EXPECT_TRUE(entry.at("transactionStatus").is_string());
        EXPECT_THAT(entry.at("type").get<std::string>(), ::testing::AnyOf("DEBIT", "CREDIT"));
        const Json& nested = entry.at("transaction");
        // The nested record must have exactly 36 keys, so adding or dropping any field fails here.
        EXPECT_EQ(nested.size(), 36u);
        EXPECT_TRUE(nested.at("amount").is_string());
        EXPECT_TRUE(nested.at("balance").is_number());
        EXPECT_TRUE(nested.at("time").is_number_integer());
        EXPECT_TRUE(nested.at("txRef").is_number_integer());
        EXPECT_TRUE(nested.contains("retrivalReferenceNo"));
        for (const char* key : {"disputedDto", "fxConvDetails", "convDetails"}) {
            EXPECT_TRUE(nested.at(key).is_string()) << key;
        }
    }
    const auto days = daysOf(result);
    // Reading the days from the back must give ascending order, which means the reply runs from
    // newest to oldest.
    EXPECT_TRUE(std::is_sorted(days.rbegin(), days.rend())) << "newest first, in display order";
}

TEST_F(TransactionsTest, PagesHoldAtMostThePageSize) {
    const std::size_t total = service->state().transactions.entries().size();
    ASSERT_GT(total, 10u) << "the sample spans more than one page";
    const Json first = fetch();
    EXPECT_EQ(first.at("pagination").at("totalElements"), total);
    // This is the ceiling of total/10; for 23 entries, (23 + 9) / 10 = 3 pages.
    EXPECT_EQ(first.at("pagination").at("totalPages"), (total + 9) / 10);
    // This is the index of the last page; for 23 entries it is (22) / 10 = 2, which should hold 23
    // − 20 = 3 entries.
    const Json last = fetch({{"pageNumber", (total - 1) / 10}});
    EXPECT_EQ(last.at("result").size(), total - (total - 1) / 10 * 10);
    // A page past the end is answered with an empty result rather than an error.
    EXPECT_TRUE(fetch({{"pageNumber", 99}}).at("result").empty());
    EXPECT_EQ(fetch({{"pageSize", 3}}).at("result").size(), 3u);
}

TEST_F(TransactionsTest, DateRangesIncludeBothEnds) {
    const auto entries = service->state().transactions.entries();
    const std::string newest = TransactionBook::dayOf(entries.front().createdMs);
    // Needs at least six entries; the sixth-newest entry's day becomes the lower bound.
    const std::string older = TransactionBook::dayOf(entries.at(5).createdMs);
    // The page size of 50 lets the whole range fit on one page, so the count below compares
    // against every matching entry.
    const Json result = fetch({{"fromDate", older}, {"toDate", newest}, {"pageSize", 50}}).at("result");
    const auto days = daysOf(result);
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(days.front(), newest);
    EXPECT_EQ(days.back(), older);
    const auto expected = std::count_if(entries.begin(), entries.end(), [&](const auto& transaction) {
        const auto day = TransactionBook::dayOf(transaction.createdMs);
        return day >= older && day <= newest;
    });
    EXPECT_EQ(static_cast<long>(result.size()), expected);
    // A range with no entries gives an empty result, not a refusal.
    EXPECT_TRUE(fetch({{"fromDate", "1990-01-01"}, {"toDate", "1990-01-31"}}).at("result").empty());
}

TEST_F(TransactionsTest, RefusesMalformedDatesAndPages) {
    for (const Json& extra : {Json{{"fromDate", "2025/03/01"}}, Json{{"toDate", "20250301"}},
                              Json{{"fromDate", 5}}, Json{{"toDate", "2025-13-01"}}, Json{{"pageSize", "10"}},
                              Json{{"pageNumber", -1}}, Json{{"pageSize", 0}}}) {
        // This request has no "corporate" key, so each refusal comes from the one bad field merged
        // in, not from the defaults.
        Json request{{"parentEntityId", "ENT-100245"}, {"pageNumber", 0}, {"pageSize", 10}};
        request.update(extra);
        EXPECT_EQ(client->send("fetchTransactions", request).status, 400) << extra.dump();
    }
}

/// Reads a connection until the peer closes, keeping nothing: the number of bytes that came.
std::size_t drain(const RawConnection& connection) {
    std::size_t received = 0;
    char buffer[16384];
    // Waits up to 30 s for each read. The loop ends on timeout, poll error, peer close (recv
    // returns 0) or recv error. The buffer is reused, so only the byte count survives.
    pollfd waiting{connection.fd(), POLLIN, 0};
    while (poll(&waiting, 1, 30000) > 0) {
        const ssize_t count = recv(connection.fd(), buffer, sizeof buffer, 0);
        if (count <= 0) {
            break;
        }
        received += static_cast<std::size_t>(count);
    }
    return received;
}

TEST_F(TransactionsTest, AYearOfTransactionsIsAnsweredWithoutHoldingItsReplySeveralTimesOver) {
    // Restarts the fixture with the "long-history" scenario before the envelope is built.
    start({}, "long-history");
    const Json envelope{{"request",
                         {{"parentEntityId", "ENT-100245"},
                          {"requestId", ServiceClient::requestId()},
                          {"pageNumber", 0},
                          {"pageSize", 10},
                          {"corporate", "ZEMORAK"}}},
                        {"endPoint", "fetchTransactions"},
                        {"deviceId", "device-7f3a"}};
    // The plain envelope is sealed by the client and carried as the "encryptedReq" string of the
    // body sent on the raw connection.
    const std::string body = Json{{"encryptedReq", *client->seal(envelope.dump())}}.dump();
    RawConnection connection(service->port());
    std::size_t received = 0;
    std::size_t held = 0;
    {
        // The baseline is read before the peak watch exists, so `held` counts growth over what the
        // process already used.
        const std::size_t before = heapBytesInUse();
        const HeapPeakWatch watch;
        ASSERT_TRUE(connection.send(
            requestHead("Connection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n") +
            body));
        received = drain(connection);
        // This is taken inside the block, while the watch is still alive and after the whole reply
        // has been read.
        held = watch.peak() - before;
    }
    // The reply must exceed 10 MiB (10 << 20 bytes), so the heap bound below is measured on a
    // large reply.
    ASSERT_GT(received, std::size_t{10} << 20) << "the whole year came back";
    // What goes out is the Base64 of the reply's cipher text: the service holds the reply's text
    // and that, or that and the copy it sends, never the reply as a JSON value and every form of
    // it at once.
    EXPECT_LT(held, 3 * received) << held / 1024 << " KiB held for a reply of " << received / 1024 << " KiB";
}

TEST_F(TransactionsTest, AWholeRangeOfManyPagesArrivesWholeAndInOrder) {
    // Replaces the entries with a fresh sample of 600. The variant flag makes a single page carry
    // the whole range regardless of page size.
    service->updateState([](IssuerState& state) {
        state.transactions = TransactionBook::sample(std::chrono::system_clock::now(), 600, 12);
        state.transactionVariants.wholeRangeInOnePage = true;
    });
    const Json reply = fetch();
    const IssuerState state = service->state();
    ASSERT_EQ(reply.at("result").size(), 600u);
    // The reply over the wire must equal `page()` computed from a copy of the state taken after
    // the call, with page 0 and size 10.
    EXPECT_EQ(reply, state.transactions.page(std::nullopt, std::nullopt, 0, 10, state.transactionVariants));
    const auto days = daysOf(reply.at("result"));
    EXPECT_TRUE(std::is_sorted(days.rbegin(), days.rend())) << "newest first, in display order";
    EXPECT_EQ(reply.at("pagination").at("totalPages"), 1);
}

TEST_F(TransactionsTest, AnyDescriptionArrivesAsItWasWritten) {
    const std::vector<std::string> descriptions{
        "Caf\xc3\xa9 \"Le Quai\" \\ 50%", "Tab\tand\x01control",
        "\xe0\xa4\xa6\xe0\xa5\x81\xe0\xa4\x95\xe0\xa4\xbe\xe0\xa4\xa8", ""};
    // Overwrites the descriptions of the four newest entries. The fifth (index 4) gets a byte that
    // is not valid UTF-8, so the sample needs at least five entries.
    service->updateState([&](IssuerState& state) {
        for (std::size_t i = 0; i < descriptions.size(); ++i) {
            state.transactions.entries()[i].description = descriptions[i];
        }
        state.transactions.entries()[descriptions.size()].description = "Broken \xff text";
    });
    const Json result = fetch().at("result");
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        EXPECT_EQ(result.at(i).at("description"), descriptions[i]);
        // The nested "otherPartyName" is expected to carry the same text as the top-level
        // description.
        EXPECT_EQ(result.at(i).at("transaction").at("otherPartyName"), descriptions[i]);
    }
    EXPECT_EQ(result.at(descriptions.size()).at("description"), "Broken \xef\xbf\xbd text")
        << "a byte that is not UTF-8 is replaced, the reply still written";
}

TEST_F(TransactionsTest, ScenariosChangeTheEntries) {
    // Restarts with no entries. The empty result must still be a JSON array, and the total must be
    // zero.
    start({}, "no-transactions");
    EXPECT_EQ(fetch().at("result"), Json::array());
    EXPECT_EQ(fetch().at("pagination").at("totalElements"), 0);

    service->updateState([](IssuerState& state) { state.transactions = TransactionBook::sample(); });
    // Applies several scenarios at once as a comma-separated list on top of the restored default
    // sample.
    ASSERT_TRUE(service->applyScenario("mixed-balance,no-created,lowercase-debit"));
    const Json result = fetch().at("result");
    ASSERT_FALSE(result.empty());
    bool textBalance = false;
    bool numberBalance = false;
    for (const auto& entry : result) {
        EXPECT_FALSE(entry.contains("created"));
        EXPECT_NE(entry.at("type"), "DEBIT");
        textBalance = textBalance || entry.at("balance").is_string();
        numberBalance = numberBalance || entry.at("balance").is_number();
    }
    // Mixed balances mean at least one entry must show each form, not merely that no entry breaks
    // the rule.
    EXPECT_TRUE(textBalance && numberBalance);
    EXPECT_TRUE(std::any_of(result.begin(), result.end(),
                            [](const Json& entry) { return entry.at("type") == "debit"; }));
}

} // namespace
} // namespace cardservice::testing

namespace cardservice::testing {
namespace {

// Uses no fixture. The service is created in-process, and replies come straight from
// `TransactionBook::page`.
TEST(TransactionBookLongHistory, TheLongHistoryScenarioAnswersEveryTransactionOfTheRangeAtOnce) {
    auto service = CardService::create();
    ASSERT_TRUE(service->applyScenario("long-history"));
    const auto state = service->state();
    ASSERT_EQ(state.transactions.entries().size(), 10000u);
    // Asks for ten per page, yet all 10,000 entries come back because the scenario's variants
    // override the page size.
    const auto reply = state.transactions.page(std::nullopt, std::nullopt, 0, 10, state.transactionVariants);
    EXPECT_EQ(reply.at("result").size(), 10000u) << "the page size asked for does not cut it";
    EXPECT_EQ(reply.at("pagination").at("totalPages"), 1);
    const auto& entries = state.transactions.entries();
    EXPECT_GT(entries.front().createdMs, entries.back().createdMs) << "newest first";
    // The `std::int64_t` start keeps the product, 300 days = 25,920,000,000 ms, out of 32-bit
    // `int` arithmetic.
    EXPECT_GT(entries.front().createdMs - entries.back().createdMs, std::int64_t{300} * 24 * 3600 * 1000)
        << "spread over the year";
}

} // namespace
} // namespace cardservice::testing
