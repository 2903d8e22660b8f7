// Fuzzes the card service's front end as a client on the wire meets it: the bytes of one
// connection go to a running service over loopback and are read by its HTTP server (the parser
// with its head and body limits, chunked bodies, kept-alive and pipelined requests), the
// address, token and tenant checks on the head, the replay window, the "bitUrl" handler and the
// operations, each time with one scripted fault.
// Input: byte 0 picks the fault (low nibble: the operation, high bits: the kind, bit 7: seal the
// body); the rest is what the client sends. In it "$S" becomes the session's address as clients
// send it, "$T" its token, "$R" a request id no earlier input sent (a literal id is a replay the
// second time) and "$L" the length of the body (what follows the first blank line). With bit 7
// set that body is the envelope text, sent sealed as {"encryptedReq": ...}, so that mutations
// reach the operations and the replay window and not only the decryption.
#include "Loopback.h"
#include "cardservice/CardService.h"
#include "cardservice/EnvelopeCodec.h"
#include "cardservice/Protocol.h"
#include "crypto/Crypto.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace protocol = cardservice::protocol;
using cardservice::Fault;

struct Fixture {
    std::shared_ptr<cardservice::CardService> service = cardservice::CardService::create();
    cardservice::IssuerState initialState;
    std::optional<cardservice::EnvelopeCodec> client;
    std::string target;
    std::string token;

    Fixture() {
        const auto settings = service->start();
        const auto appKey = service->appPrivateKeyHex();
        if (!settings || !appKey) {
            return;
        }
        initialState = service->state();
        const auto appPrivate = crypto::hexDecode(appKey->view());
        const auto servicePublic = crypto::hexDecode(settings->serverPublicString);
        if (appPrivate && servicePublic) {
            // The ECDH secret is the same from either side: the app's codec seals as a client does.
            client = cardservice::EnvelopeCodec::forKeys(*appPrivate, *servicePublic);
        }
        const std::string& url = settings->dynamicURLString;
        target = url.substr(url.find('/', url.find("://") + 3));
        token = target.substr(target.find(protocol::kTokenSeparator) + 1);
        replaceAll(target, "?", "%3F");
        replaceAll(target, "|", "%7C");
    }

    static void replaceAll(std::string& text, std::string_view from, std::string_view to) {
        for (auto at = text.find(from); at != text.npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
};

std::optional<Fault> faultOf(std::uint8_t choice) {
    switch ((choice >> 4) & 7) {
    case 0:
        return Fault::error(500 + (choice & 3), "QD2001", "forced");
    case 1:
        return Fault::emptyBody(200);
    case 2:
        return Fault::notBase64();
    case 3:
        return Fault::wrongKey();
    case 4:
        return Fault::drop();
    case 5:
        return Fault::unauthenticated();
    default:
        return std::nullopt;
    }
}

std::string operationOf(std::uint8_t choice) {
    const std::size_t index = choice & 15;
    return index < protocol::kEncryptedOperations.size() ? std::string(protocol::kEncryptedOperations[index])
                                                         : std::string(protocol::op::kBitUrl);
}

/// Sends `bytes` on a new connection to the service, ends the sending side, and reads the reply
/// until the service closes the connection.
void exchange(int port, std::string_view bytes) {
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) {
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        fuzzing::sendAll(connection, bytes);
        shutdown(connection, SHUT_WR);
        std::array<char, 16 * 1024> reply{};
        pollfd readable{connection, POLLIN, 0};
        while (poll(&readable, 1, 8000) > 0 && recv(connection, reply.data(), reply.size(), 0) > 0) {}
    }
    close(connection);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    if (size == 0 || !fixture.client || !fixture.service->running()) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    std::string head(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string body;
    if (const auto blank = head.find("\r\n\r\n"); blank != head.npos) {
        body = head.substr(blank + 4);
        head.resize(blank + 4);
    }
    static std::uint64_t sent = 0;
    const std::string requestId = std::to_string(++sent) + ".0";
    Fixture::replaceAll(body, "$R", requestId);
    if (choice & 0x80) {
        const auto sealed = fixture.client->seal(body);
        body = sealed ? std::string(R"({"encryptedReq":")") + *sealed + "\"}" : std::string();
    }
    Fixture::replaceAll(head, "$S", fixture.target);
    Fixture::replaceAll(head, "$T", fixture.token);
    Fixture::replaceAll(head, "$R", requestId);
    Fixture::replaceAll(head, "$L", std::to_string(body.size()));

    fixture.service->updateState([](cardservice::IssuerState& state) { state = fixture.initialState; });
    fixture.service->clearFaults();
    fixture.service->requestLog().clear(); // the log keeps every request; the fuzzer sends millions
    if (auto fault = faultOf(choice)) {
        fixture.service->setFault(operationOf(choice), std::move(*fault));
    }
    exchange(fixture.service->port(), head + body);
    return 0;
}
