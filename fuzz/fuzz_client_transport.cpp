// The client's real transport with whatever a server, or anyone on the way, sends back: a
// loopback responder answers each request with the input's bytes as they stand, which libcurl
// hands to the transport's header and body callbacks (interim replies, folded or broken header
// lines, chunks, a body over the limit, a connection that ends early). The reply then goes where
// the screens take it: the "bitUrl" reply mapped and its secure link adopted (or refused), or an
// operation's reply read as an error body and decrypted.
// Input: byte 0 picks the path (bit 0: the "bitUrl" JSON reply, else text); the rest is the reply.
#include "Loopback.h"
#include "Quelvarin/service/CardServiceRequester.h"
#include "ReplyModels.h"
#include "ScratchFolder.h"
#include "crypto/Crypto.h"
#include "dispatch/Clock.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "net/CurlTransport.h"
#include "net/HttpClient.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace {

/// Answers every connection on a loopback port with the current reply's bytes, once the request
/// has arrived, then closes it.
class Responder {
public:
    Responder() {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
            listen(listener_, SOMAXCONN) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
        thread_.detach(); // it lives as long as the fuzzer
    }

    int port() const { return port_; }

    void setReply(std::string_view reply) {
        const std::lock_guard lock(mutex_);
        reply_ = reply;
    }

private:
    void serve() {
        while (true) {
            const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) {
                continue;
            }
            readRequest(connection);
            std::string reply;
            {
                const std::lock_guard lock(mutex_);
                reply = reply_;
            }
            fuzzing::sendAll(connection, reply);
            shutdown(connection, SHUT_WR);
            close(connection);
        }
    }

    /// Reads the head and as much body as its Content-Length announces.
    static void readRequest(int connection) {
        std::string request;
        std::array<char, 4096> buffer{};
        pollfd readable{connection, POLLIN, 0};
        while (poll(&readable, 1, 5000) > 0) {
            const ssize_t received = recv(connection, buffer.data(), buffer.size(), 0);
            if (received <= 0) {
                return;
            }
            request.append(buffer.data(), static_cast<std::size_t>(received));
            const auto end = request.find("\r\n\r\n");
            if (end == request.npos) {
                continue;
            }
            const auto length = request.find("Content-Length: ");
            const std::size_t body = length == request.npos || length > end
                                         ? 0
                                         : std::strtoul(request.c_str() + length + 16, nullptr, 10);
            if (request.size() >= end + 4 + body) {
                return;
            }
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string reply_;
    std::thread thread_;
};

struct Fixture {
    Responder responder;
    std::shared_ptr<net::CurlTransport> transport;
    std::optional<crypto::KeyPair> app = crypto::generateP256KeyPair();
    std::optional<crypto::KeyPair> service = crypto::generateP256KeyPair();

    Fixture() {
        dispatch::main().reset(std::make_shared<dispatch::VirtualClock>());
        net::CurlTransport::Settings settings;
        settings.connectTimeout = 5;
        // A small limit, so that bodies over it are within the fuzzer's reach.
        settings.maximumReplyBody = 2048;
        transport = foundation::make<net::CurlTransport>(settings);
    }

    quelvarin::CardServiceRequester requester() const {
        if (!app || !service) {
            return {};
        }
        return quelvarin::CardServiceRequester(app->privateKey, crypto::hexEncode(service->publicKey),
                                               "http://127.0.0.1:1/api?sid=1|token");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    if (size == 0 || fixture.responder.port() == 0) {
        return 0;
    }
    const fuzzing::ForgetSharedAfterInput forget;
    foundation::Console::shared().beginCapture();
    fixture.responder.setReply(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    net::HttpClient::shared().setTransport(fixture.transport);

    net::Request request;
    request.url = "http://127.0.0.1:" + std::to_string(fixture.responder.port()) + "/Zorvik/bitUrl/v2/bitUrl";
    request.parameters = foundation::Json{{"entityId", "E1"}, {"kitNo", "K1"}, {"endPoint", true}};
    request.timeout = 5;
    bool answered = false;
    auto requester = fixture.requester();
    if (data[0] & 1) {
        net::HttpClient::shared().responseJSON(request, [&](net::JsonReply reply) {
            answered = true;
            const auto record =
                reply.value ? foundation::mapJSONObject<quelvarin::NuvBitUrlResponseModel>(*reply.value)
                            : std::nullopt;
            const auto* result = record && record->result ? &*record->result : nullptr;
            if (reply.status == 200 && result && result->publicKey) {
                (void)requester.adoptSecureLink(result->publicKey, result->url);
            }
        });
    } else {
        net::HttpClient::shared().responseText(request, [&](net::TextReply reply) {
            answered = true;
            (void)quelvarin::CardServiceRequester::readErrorBody(reply.text);
            if (const auto plain = requester.decryptResponse(reply.text)) {
                if (const auto value = foundation::parseJson(*plain)) {
                    fuzzing::mapEveryReply(*value);
                }
            }
        });
    }
    dispatch::main().runUntil([&answered] { return answered; }, 8.0);
    return 0;
}
