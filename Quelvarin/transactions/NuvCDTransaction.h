#pragma once

#include "foundation/JsonMapper.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quelvarin {

/// The nested "transaction" object of a history entry. Unlike the entry itself it reads "amount" as
/// text and "balance" as a number; the dispute and conversion details are plain texts.
struct NuvCDTransaction {
    std::optional<std::string> amount;
    std::optional<double> balance;
    std::optional<std::string> transactionType;
    std::optional<std::string> type;
    std::optional<std::int64_t> time;
    std::optional<std::int64_t> txRef;
    std::optional<std::string> businessId;
    std::optional<std::string> beneficiaryName;
    std::optional<std::string> beneficiaryType;
    std::optional<std::string> beneficiaryId;
    std::optional<std::string> description;
    std::optional<std::string> otherPartyName;
    std::optional<std::string> otherPartyId;
    std::optional<std::string> txnOrigin;
    std::optional<std::string> transactionStatus;
    std::optional<std::string> status;
    std::optional<std::string> yourWallet;
    std::optional<std::string> beneficiaryWallet;
    std::optional<std::string> externalTransactionId;
    std::optional<std::string> retrivalReferenceNo;
    std::optional<std::string> authCode;
    std::optional<std::string> billRefNo;
    std::optional<std::string> bankTid;
    std::optional<std::string> acquirerId;
    std::optional<std::string> mcc;
    std::optional<std::string> convertedAmount;
    std::optional<std::string> networkType;
    std::optional<std::string> limitCurrencyCode;
    std::optional<std::string> kitNo;
    std::optional<std::string> sorTxnId;
    std::optional<std::string> transactionCurrencyCode;
    std::optional<std::string> fxConvDetails;
    std::optional<std::string> convDetails;
    std::optional<std::string> disputedDto;
    std::optional<std::string> disputeRef;
    std::optional<std::string> accountNo;

    void mapping(foundation::Mapper& map) {
        map("amount", amount);
        map("balance", balance);
        map("transactionType", transactionType);
        map("type", type);
        map("time", time);
        map("txRef", txRef);
        map("businessId", businessId);
        map("beneficiaryName", beneficiaryName);
        map("beneficiaryType", beneficiaryType);
        map("beneficiaryId", beneficiaryId);
        map("description", description);
        map("otherPartyName", otherPartyName);
        map("otherPartyId", otherPartyId);
        map("txnOrigin", txnOrigin);
        map("transactionStatus", transactionStatus);
        map("status", status);
        map("yourWallet", yourWallet);
        map("beneficiaryWallet", beneficiaryWallet);
        map("externalTransactionId", externalTransactionId);
        map("retrivalReferenceNo", retrivalReferenceNo);
        map("authCode", authCode);
        map("billRefNo", billRefNo);
        map("bankTid", bankTid);
        map("acquirerId", acquirerId);
        map("mcc", mcc);
        map("convertedAmount", convertedAmount);
        map("networkType", networkType);
        map("limitCurrencyCode", limitCurrencyCode);
        map("kitNo", kitNo);
        map("sorTxnId", sorTxnId);
        map("transactionCurrencyCode", transactionCurrencyCode);
        map("fxConvDetails", fxConvDetails);
        map("convDetails", convDetails);
        map("disputedDto", disputedDto);
        map("disputeRef", disputeRef);
        map("accountNo", accountNo);
    }
};

} // namespace quelvarin
