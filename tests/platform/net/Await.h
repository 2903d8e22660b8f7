#pragma once

#include "net/HttpClient.h"
#include "testing/TestEnvironment.h"

#include <optional>

namespace nettest {

/// Sends through the shared client and pumps the main queue until the text reply arrives.
inline std::optional<net::TextReply> awaitText(ui::testing::TestEnvironment& env,
                                               const net::Request& request) {
    std::optional<net::TextReply> reply;
    net::HttpClient::shared().responseText(request, [&](net::TextReply r) { reply = std::move(r); });
    env.runUntil([&] { return reply.has_value(); });
    return reply;
}

/// The same for a JSON reply.
inline std::optional<net::JsonReply> awaitJson(ui::testing::TestEnvironment& env,
                                               const net::Request& request) {
    std::optional<net::JsonReply> reply;
    net::HttpClient::shared().responseJSON(request, [&](net::JsonReply r) { reply = std::move(r); });
    env.runUntil([&] { return reply.has_value(); });
    return reply;
}

} // namespace nettest
