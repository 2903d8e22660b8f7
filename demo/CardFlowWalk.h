#pragma once

#include "Quelvarin/service/CardServiceRequester.h"

#include <optional>
#include <string>
#include <string_view>

namespace demo {

/// Walks the card flow's operations through the framework's client, as the card screen sends
/// them, and prints what each reply says with card data masked.
class CardFlowWalk {
public:
    explicit CardFlowWalk(quelvarin::CardServiceRequester requester)
        : requester_(std::move(requester)) {}

    /// Runs every step in order; false when one of them gets no usable reply.
    bool run();

private:
    struct Reply {
        std::optional<std::string> body;
        std::optional<std::string> error;
        int status = 0;
    };

    /// Sends one operation and waits on the main queue for its reply.
    std::optional<Reply> call(std::string_view endPoint, foundation::Json inner,
                              quelvarin::CardServiceRequestOptions options = {});
    /// Prints the failure of a step and says whether the reply is a 200 to read.
    bool succeeded(std::string_view step, const std::optional<Reply>& reply);

    bool fetchTenantConfig();
    bool validateDevice(bool& bound);
    bool cardDetails();
    bool fetchPreferences();
    bool fetchTransactions();

    quelvarin::CardServiceRequester requester_;
};

} // namespace demo
