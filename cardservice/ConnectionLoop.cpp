#include "cardservice/ConnectionLoop.h"

#include "cardservice/ErrorBody.h"
#include "cardservice/HeadLimitedStream.h"
#include "cardservice/Protocol.h"
#include "cardservice/TlsSocketStream.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <string>
#include <string_view>

namespace cardservice {

namespace {

/// How long a refused client may go on sending before its connection closes: closing with its
/// bytes unread would reset the connection, and the reset can overtake the refusal.
constexpr auto kLinger = std::chrono::seconds(2);

using Clock = std::chrono::steady_clock;

/// Set by a handler on the worker's own thread, read once its reply is written.
thread_local bool closeRequested = false;

std::string refusalText(int status) {
    namespace error = protocol::error;
    std::string body;
    std::string reason;
    switch (status) {
    case 414:
        body = errorBodyText(error::kMalformedRequest, "The request line is too long");
        reason = "URI Too Long";
        break;
    case 431:
        body = errorBodyText(error::kMalformedRequest, "The request header is too large");
        reason = "Request Header Fields Too Large";
        break;
    case 408:
        body = errorBodyText(error::kMalformedRequest, "The request header took too long");
        reason = "Request Timeout";
        break;
    default:
        body = errorBodyText(error::kMalformedRequest, "A chunk size line is too long");
        reason = "Bad Request";
        break;
    }
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

void writeAll(httplib::Stream& stream, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = stream.write(text.data(), text.size());
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

/// Writes nothing more and reads what the client still sends into a fixed buffer, dropping it,
/// until it stops or the linger time passes, so that it reads the refusal instead of a reset.
void lingerBeforeClosing(SocketStream& connection) {
    shutdown(connection.socket(), SHUT_WR);
    std::array<char, 16 * 1024> dropped{};
    const auto deadline = Clock::now() + kLinger;
    for (Clock::duration left = kLinger; left > Clock::duration::zero(); left = deadline - Clock::now()) {
        if (!connection.wait(POLLIN, left) ||
            recv(connection.socket(), dropped.data(), dropped.size(), 0) <= 0) {
            return;
        }
    }
}

/// Serves requests until the connection or the keep-alive count ends, each through a
/// `HeadLimitedStream` over the one stream of the connection; a head over its limits is refused
/// here and ends the connection. `timer` runs for the first head already.
bool serveRequests(SocketStream& connection, HeadTimer& timer, const ConnectionSettings& settings, SSL* ssl,
                   const RequestProcessor& process) {
    bool served = false;
    for (std::size_t left = settings.maximumRequests; left > 0; --left) {
        if (left != settings.maximumRequests) {
            timer.restart();
        }
        connection.limitWaits(&timer);
        const bool arrived = connection.hasBuffered() || connection.wait(POLLIN, settings.keepAlive);
        connection.limitWaits(nullptr);
        if (!arrived) {
            break;
        }
        HeadLimitedStream request(connection, timer);
        bool closed = false;
        closeRequested = false;
        served = process(request, left == 1, closed, ssl);
        if (const auto status = request.refusal()) {
            writeAll(connection, refusalText(*status));
            if (*status != 408) {
                lingerBeforeClosing(connection);
            }
            return false;
        }
        if (!served || closed || closeRequested) {
            break;
        }
    }
    return served;
}

void closeConnection(socket_t socket) {
    shutdown(socket, SHUT_RDWR);
    close(socket);
}

} // namespace

bool servePlainConnection(socket_t socket, const ConnectionSettings& settings,
                          const RequestProcessor& process) {
    HeadTimer timer(settings.slowHeads, settings.headTimes);
    SocketStream connection(socket, settings.timeouts, settings.listener);
    const bool served = serveRequests(connection, timer, settings, nullptr, process);
    closeConnection(socket);
    return served;
}

bool serveTlsConnection(socket_t socket, SSL_CTX* context, const ConnectionSettings& settings,
                        const RequestProcessor& process) {
    HeadTimer timer(settings.slowHeads, settings.headTimes);
    bool served = false;
    SSL* ssl = SSL_new(context);
    const int flags = fcntl(socket, F_GETFL);
    if (ssl != nullptr && flags >= 0 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0 &&
        SSL_set_fd(ssl, socket) == 1) {
        TlsSocketStream connection(socket, ssl, settings.timeouts, settings.listener);
        connection.limitWaits(&timer);
        const bool established = connection.accept();
        connection.limitWaits(nullptr);
        if (established) {
            served = serveRequests(connection, timer, settings, ssl, process);
            if (served) {
                connection.shutdown();
            }
        }
    }
    SSL_free(ssl);
    closeConnection(socket);
    return served;
}

void closeConnectionAfterReply() {
    closeRequested = true;
}

} // namespace cardservice
