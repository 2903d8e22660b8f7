#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cardservice {

/// A request as the server's parser read it: its head, and its body once that was read.
struct HttpRequest {
    std::string method;
    /// As it stood on the request line (not percent-decoded).
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    /// The value of the first header named `name`, in any case; empty when there is none.
    std::string header(std::string_view name) const;
    /// How many headers are named `name`, in any case.
    std::size_t headerCount(std::string_view name) const;
};

/// What the server sends back for a request.
struct HttpReply {
    HttpReply() = default;
    HttpReply(int status, std::string body, std::string contentType = "application/json")
        : status(status)
        , body(std::move(body))
        , contentType(std::move(contentType)) {}
    /// No reply: the connection is closed at once.
    static HttpReply dropped() {
        HttpReply reply(0, "");
        reply.drop = true;
        return reply;
    }

    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    /// Headers besides the framing and "Content-Type".
    std::vector<std::pair<std::string, std::string>> headers;
    /// Closes the connection at once instead, so that the client gets no reply at all.
    bool drop = false;
};

/// Whose token a request carries: the session (link) it names and the device that link belongs
/// to (empty when it names none). Each keeps only a few places however many requests it sends.
struct PlaceKeeper {
    int link = 0;
    std::string device;
};

/// Whose places a request under `keeper` counts among: its device's, or its link's where it names
/// none.
std::string holderOf(const PlaceKeeper& keeper);

/// What the service makes of a request's head.
struct HeadJudgement {
    /// Refuses the request: its body is never read.
    std::optional<HttpReply> refusal;
    /// The longest body the request may have (a longer one is refused with 413).
    std::size_t bodyLimit = 0;
    /// The head carries a token that only the app could have used: its connection keeps its
    /// place while the request is read, within what its keeper may keep. Without one it may give
    /// way to a new connection until its body came.
    bool tokened = false;
    PlaceKeeper keeper = {};
};

/// What the server asks of the service, from several threads at once. `judgeHead` runs on the
/// server's judges and `answer` on its workers, never on the thread that serves the connections;
/// `refused` runs on that thread and must not block.
struct HttpHandlers {
    /// Judges a request on its head alone, before any of its body is read.
    std::function<HeadJudgement(const HttpRequest& head)> judgeHead;
    /// Answers a request that was read whole.
    std::function<HttpReply(const HttpRequest& request)> answer;
    /// Tells of a request whose head was read but that the server refused with `status` itself:
    /// its framing was not valid, its body too large, unreadable or late.
    std::function<void(const HttpRequest& head, int status)> refused;
};

} // namespace cardservice
