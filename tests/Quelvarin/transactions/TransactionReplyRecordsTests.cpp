#include "Quelvarin/transactions/NuvCDTransactionListModel.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using foundation::mapJSONString;
using quelvarin::NuvCDResult;
using quelvarin::NuvCDTransactionListModel;

NuvCDResult onlyEntry(const char* entry) {
    const auto reply =
        mapJSONString<NuvCDTransactionListModel>(std::string(R"({"result": [)") + entry + "]}");
    EXPECT_TRUE(reply && reply->result && reply->result->size() == 1);
    return reply && reply->result && !reply->result->empty() ? reply->result->front() : NuvCDResult{};
}

TEST(TransactionReplyRecords, AFullReplyFillsEveryLevel) {
    ui::testing::TestEnvironment env;
    const auto reply = mapJSONString<NuvCDTransactionListModel>(R"({
        "result": [
          {"transaction": {"amount": "250.00", "balance": 1200.5, "transactionType": "PURCHASE", "type": "DEBIT",
                           "time": 1700000000000, "txRef": 991, "businessId": "B1", "beneficiaryName": "Cafe Aroma",
                           "retrivalReferenceNo": "RRN7", "mcc": "5812", "kitNo": "K1", "sorTxnId": "S9",
                           "disputedDto": "none", "disputeRef": "D0", "accountNo": "AC1"},
           "balance": 1200.5, "transactionCounter": 42, "amount": 250, "description": "Cafe Aroma",
           "transactionStatus": "SUCCESS", "type": "DEBIT", "created": 1700000000000},
          {"balance": "950.00", "amount": 12.5, "type": "CREDIT", "created": 1700000100000}],
        "exception": "none",
        "pagination": {"isList": true, "pageSize": 20, "pageNo": 0, "totalPages": 3, "totalElements": 41}})");
    ASSERT_TRUE(reply && reply->result);
    ASSERT_EQ(reply->result->size(), 2u);
    const auto& debit = (*reply->result)[0];
    EXPECT_EQ(debit.balanceValue, 1200.5);
    EXPECT_FALSE(debit.balance);
    EXPECT_EQ(debit.transactionCounter, 42);
    EXPECT_EQ(debit.amount, 250.0);
    EXPECT_EQ(debit.description, "Cafe Aroma");
    EXPECT_EQ(debit.transactionStatus, "SUCCESS");
    EXPECT_EQ(debit.type, "DEBIT");
    EXPECT_EQ(debit.time, 1700000000000);
    ASSERT_TRUE(debit.transaction);
    const auto& inner = *debit.transaction;
    EXPECT_EQ(inner.amount, "250.00");
    EXPECT_EQ(inner.balance, 1200.5);
    EXPECT_EQ(inner.transactionType, "PURCHASE");
    EXPECT_EQ(inner.time, 1700000000000);
    EXPECT_EQ(inner.txRef, 991);
    EXPECT_EQ(inner.beneficiaryName, "Cafe Aroma");
    EXPECT_EQ(inner.retrivalReferenceNo, "RRN7");
    EXPECT_EQ(inner.mcc, "5812");
    EXPECT_EQ(inner.kitNo, "K1");
    EXPECT_EQ(inner.sorTxnId, "S9");
    EXPECT_EQ(inner.disputedDto, "none");
    EXPECT_EQ(inner.accountNo, "AC1");
    const auto& credit = (*reply->result)[1];
    EXPECT_EQ(credit.balance, "950.00");
    EXPECT_FALSE(credit.balanceValue);
    EXPECT_FALSE(credit.transaction);
    EXPECT_EQ(credit.amount, 12.5);
    EXPECT_EQ(reply->exception, "none");
    ASSERT_TRUE(reply->pagination);
    EXPECT_EQ(reply->pagination->isList, true);
    EXPECT_EQ(reply->pagination->pageSize, 20);
    EXPECT_EQ(reply->pagination->pageNo, 0);
    EXPECT_EQ(reply->pagination->totalPages, 3);
    EXPECT_EQ(reply->pagination->totalElements, 41);
}

TEST(TransactionReplyRecords, TimeComesFromCreatedNotFromTime) {
    ui::testing::TestEnvironment env;
    EXPECT_EQ(onlyEntry(R"({"time": 5, "created": 1700000000123})").time, 1700000000123);
    EXPECT_FALSE(onlyEntry(R"({"time": 5})").time);
}

TEST(TransactionReplyRecords, AmountKindsAreReversedBetweenTheEntryAndItsTransaction) {
    ui::testing::TestEnvironment env;
    const auto textAmounts =
        onlyEntry(R"({"amount": "250", "transaction": {"amount": "250", "balance": "9"}})");
    EXPECT_FALSE(textAmounts.amount);
    ASSERT_TRUE(textAmounts.transaction);
    EXPECT_EQ(textAmounts.transaction->amount, "250");
    EXPECT_FALSE(textAmounts.transaction->balance);
    const auto numberAmounts = onlyEntry(R"({"amount": 250, "transaction": {"amount": 250}})");
    EXPECT_EQ(numberAmounts.amount, 250.0);
    ASSERT_TRUE(numberAmounts.transaction);
    EXPECT_FALSE(numberAmounts.transaction->amount);
}

TEST(TransactionReplyRecords, DetailsSentAsObjectsStayEmpty) {
    ui::testing::TestEnvironment env;
    const auto entry = onlyEntry(
        R"({"transaction": {"disputedDto": {"id": 1}, "fxConvDetails": {}, "convDetails": "plain"}})");
    ASSERT_TRUE(entry.transaction);
    EXPECT_FALSE(entry.transaction->disputedDto);
    EXPECT_FALSE(entry.transaction->fxConvDetails);
    EXPECT_EQ(entry.transaction->convDetails, "plain");
}

TEST(TransactionReplyRecords, MissingOrMalformedPartsLeaveOnlyThemEmpty) {
    ui::testing::TestEnvironment env;
    struct Case {
        const char* json;
        bool hasList;
        std::size_t rows;
    };
    for (const auto& c :
         {Case{R"({"result": []})", true, 0}, Case{R"({})", false, 0},
          Case{R"({"result": {"amount": 1}})", false, 0}, Case{R"({"result": [1, 2]})", false, 0},
          Case{R"({"result": [{"amount": 1}], "exception": {"message": "x"}})", true, 1}}) {
        const auto reply = mapJSONString<NuvCDTransactionListModel>(c.json);
        ASSERT_TRUE(reply) << c.json;
        EXPECT_EQ(reply->result.has_value(), c.hasList) << c.json;
        EXPECT_EQ(reply->result ? reply->result->size() : 0u, c.rows) << c.json;
        EXPECT_FALSE(reply->exception) << c.json;
        EXPECT_FALSE(reply->pagination) << c.json;
    }
    EXPECT_FALSE(mapJSONString<NuvCDTransactionListModel>("[1]"));
    EXPECT_FALSE(mapJSONString<NuvCDTransactionListModel>("not json"));
}

} // namespace
