#pragma once

#include "dispatch/RequiresCpp20.h"

#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// One label/value line of a transaction's details.
struct TransactionDetailModel {
    /// The label of the line.
    std::optional<std::string> name;
    /// The value shown beside the label.
    std::string value;

    bool operator==(const TransactionDetailModel&) const = default;
};

/// The fixed lines the details and dispute screens show (the card service has no details call): a
/// fresh list of seven on each call, the fee in the master configuration's currency.
std::vector<TransactionDetailModel> sampleTransactionDetails();

} // namespace quelvarin
