#include "NoReplyReport.h"

#include "HostOutput.h"
#include "dispatch/RunLoop.h"
#include "foundation/PrintableText.h"
#include "foundation/Url.h"

namespace demo {

namespace {

/// "host:port" of `url` (the scheme's port when it names none): all of it that may be said.
std::string serviceLocation(const std::string& url) {
    const auto parsed = foundation::Url::make(url);
    if (!parsed || !parsed->host() || parsed->host()->empty()) {
        return "an address it cannot read";
    }
    const auto port = parsed->port() ? *parsed->port() : (parsed->scheme() == "https" ? 443 : 80);
    return foundation::printableText(*parsed->host()) + ":" + std::to_string(port);
}

} // namespace

std::shared_ptr<NoReplyReport> NoReplyReport::create(std::shared_ptr<net::Transport> inner) {
    return foundation::make<NoReplyReport>(std::move(inner));
}

void NoReplyReport::send(const net::WireRequest& request, std::function<void(net::RawResponse)> done) {
    inner_->send(request, [location = serviceLocation(request.url), lastSaid = lastSaid_,
                           done = std::move(done)](net::RawResponse response) {
        std::string line;
        if (response.error) {
            line = "Host: no reply from the card service at " + location + ": " + *response.error;
        }
        dispatch::main().post([lastSaid, line] {
            if (!line.empty() && line != *lastSaid) {
                say(line);
            }
            *lastSaid = line;
        });
        done(std::move(response));
    });
}

} // namespace demo
