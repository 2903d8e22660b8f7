#include "Quelvarin/views/TransactionDetailModel.h"

#include "Quelvarin/views/ModuleTexts.h"

namespace quelvarin {

std::vector<TransactionDetailModel> sampleTransactionDetails() {
    return {
        // In the issuer's currency: "₹ 100.00" for the shipped configuration.
        {"Toll fee", currencySymbol() + " 100.00"},
        {"Vehicle Number", "TN09AB1234"},
        {"Toll Plaza location", "Porur, Chennai"},
        {"Lane Number", "BT3"},
        {"Journey Type", "Return"},
        // The year stands as the screens have always shown it; nothing parses this text.
        {"Transaction Date & Time", "08/03/1023 11:59 PM"},
        {"Transaction ID", "#122324343"},
    };
}

} // namespace quelvarin
