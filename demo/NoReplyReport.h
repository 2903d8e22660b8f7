#pragma once

#include "net/Transport.h"

#include <memory>
#include <string>

namespace demo {

/// Passes requests to another transport and names on the host's output each request that got no
/// reply: the card service's host and port and the transport's reason ("Host: no reply from the
/// card service at 127.0.0.1:9: Could not connect to the server."), never the rest of its URL, which
/// holds the session token. The line is said on the main queue, ahead of what the framework does
/// about the failure; the same line is not said again until a reply has come in between.
class NoReplyReport final : public net::Transport {
    FOUNDATION_OBJECT(NoReplyReport)
public:
    static std::shared_ptr<NoReplyReport> create(std::shared_ptr<net::Transport> inner);

    void send(const net::WireRequest& request, std::function<void(net::RawResponse)> done) override;

protected:
    explicit NoReplyReport(std::shared_ptr<net::Transport> inner)
        : inner_(std::move(inner)) {}

private:
    std::shared_ptr<net::Transport> inner_;
    /// The line said last, cleared by a reply; touched on the main queue only.
    std::shared_ptr<std::string> lastSaid_ = std::make_shared<std::string>();
};

} // namespace demo
