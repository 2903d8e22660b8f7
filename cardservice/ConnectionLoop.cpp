#include "cardservice/ConnectionLoop.h"

#include "cardservice/HeadLimitedStream.h"
#include "cardservice/TlsSocketStream.h"

#include <fcntl.h>
#include <poll.h>

#include <optional>
#include <string_view>

namespace cardservice {

namespace {

/// Set by a handler on the worker's own thread, read once its reply is written.
thread_local bool closeRequested = false;

void writeAll(httplib::Stream& stream, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = stream.write(text.data(), text.size());
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

/// Serves requests until the connection or the keep-alive count ends, each through a
/// `HeadLimitedStream` over the one stream of the connection; a request over its limits is
/// refused here and ends the connection. `timer` runs for the first request already.
ConnectionEnd serveRequests(SocketStream& connection, RequestTimer& timer, const ConnectionSettings& settings,
                            SSL* ssl, const RequestProcessor& process) {
    for (std::size_t left = settings.maximumRequests; left > 0; --left) {
        if (left != settings.maximumRequests) {
            timer.restart();
        }
        // Bytes already there are a request, which its timer may still refuse as too slow.
        connection.limitWaits(&timer);
        const bool arrived = connection.readableNow() || connection.wait(POLLIN, settings.keepAlive);
        connection.limitWaits(nullptr);
        if (!arrived) {
            break;
        }
        std::optional<Refusal> refusal;
        bool served = false;
        bool closed = false;
        closeRequested = false;
        {
            HeadLimitedStream request(connection, timer);
            served = process(request, left == 1, closed, ssl);
            refusal = request.refusal();
        }
        if (refusal) {
            writeAll(connection, refusalText(*refusal));
            // A client too slow for its time is not waited for any longer.
            return *refusal == Refusal::TimedOut ? ConnectionEnd::Close : ConnectionEnd::Linger;
        }
        if (closeRequested) {
            return ConnectionEnd::Linger;
        }
        if (!served || closed) {
            break;
        }
    }
    return ConnectionEnd::Close;
}

} // namespace

ConnectionEnd servePlainConnection(socket_t socket, std::chrono::steady_clock::time_point accepted,
                                   const ConnectionSettings& settings, const RequestProcessor& process) {
    RequestTimer timer(settings.slowRequests, settings.requestTimes, accepted);
    SocketStream connection(socket, settings.timeouts, settings.listener);
    return serveRequests(connection, timer, settings, nullptr, process);
}

ConnectionEnd serveTlsConnection(socket_t socket, SSL_CTX* context,
                                 std::chrono::steady_clock::time_point accepted,
                                 const ConnectionSettings& settings, const RequestProcessor& process) {
    RequestTimer timer(settings.slowRequests, settings.requestTimes, accepted);
    ConnectionEnd end = ConnectionEnd::Close;
    SSL* ssl = SSL_new(context);
    const int flags = fcntl(socket, F_GETFL);
    if (ssl != nullptr && flags >= 0 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0 &&
        SSL_set_fd(ssl, socket) == 1) {
        TlsSocketStream connection(socket, ssl, settings.timeouts, settings.listener);
        connection.limitWaits(&timer);
        const bool established = connection.accept();
        connection.limitWaits(nullptr);
        if (established) {
            end = serveRequests(connection, timer, settings, ssl, process);
            connection.shutdown();
        }
    }
    SSL_free(ssl);
    return end;
}

void closeConnectionAfterReply() {
    closeRequested = true;
}

} // namespace cardservice
