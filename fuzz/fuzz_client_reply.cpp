// The client's reply path with whatever a server, or anyone on the way, sends: status, headers
// and body through the HTTP client's text and JSON replies, then what the screens do with a body:
// decrypt-then-map into every reply record, the plain JSON error body, the secure-link record.
// Input: byte 0 picks the path, bytes 1-2 the status, then header lines, a blank line, the body.
// A body meant for decryption is first sealed under the session's secret, so that mutations reach
// the mapping of decrypted replies (the card record included) and not only the decryption.
#include "Quelvarin/service/CardServiceRequester.h"
#include "ReplyModels.h"
#include "ScratchFolder.h"
#include "crypto/Crypto.h"
#include "dispatch/Clock.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "net/HttpClient.h"
#include "net/ScriptedTransport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

struct Fixture {
    quelvarin::CardServiceRequester requester;

    Fixture() {
        dispatch::main().reset(std::make_shared<dispatch::VirtualClock>());
        const auto app = crypto::generateP256KeyPair();
        const auto service = crypto::generateP256KeyPair();
        if (app && service) {
            requester = quelvarin::CardServiceRequester(
                app->privateKey, crypto::hexEncode(service->publicKey), "http://127.0.0.1:1/api?sid=1|token");
        }
    }
};

net::RawResponse responseOf(int status, std::string_view input) {
    net::RawResponse response;
    response.status = status;
    const auto end = input.find("\n\n");
    std::string_view head = input.substr(0, end == input.npos ? 0 : end);
    response.body = std::string(end == input.npos ? input : input.substr(end + 2));
    while (!head.empty()) {
        const auto line = head.substr(0, head.find('\n'));
        head.remove_prefix(std::min(head.size(), line.size() + 1));
        if (const auto colon = line.find(':'); colon != line.npos) {
            response.headers.emplace_back(std::string(line.substr(0, colon)),
                                          std::string(line.substr(colon + 1)));
        }
    }
    return response;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    if (size < 3) {
        return 0;
    }
    const fuzzing::ForgetSharedAfterInput forget;
    foundation::Console::shared().beginCapture();
    const auto transport = foundation::make<net::ScriptedTransport>();
    const std::uint8_t mode = data[0];
    const int status = (data[1] << 8 | data[2]) % 600;
    const net::RawResponse response =
        responseOf(status, std::string_view(reinterpret_cast<const char*>(data + 3), size - 3));

    net::HttpClient::shared().setTransport(transport);
    net::Request request;
    request.url = "http://127.0.0.1:1/api%3Fsid=1%7Ctoken";
    std::optional<std::string> body;
    transport->enqueue(response);
    if (mode & 1) {
        net::HttpClient::shared().responseJSON(request, [](net::JsonReply reply) {
            if (reply.value) {
                (void)foundation::mapJSONObject<quelvarin::NuvBitUrlResponseModel>(*reply.value);
            }
        });
    } else {
        net::HttpClient::shared().responseText(request, [&body](net::TextReply reply) { body = reply.text; });
    }
    dispatch::main().runUntilIdle();

    const std::string text = body.value_or(response.body);
    (void)quelvarin::CardServiceRequester::readErrorBody(text);
    const auto cipher = (mode & 2) ? fixture.requester.encryptRequest(text) : std::optional(text);
    if (const auto plain = fixture.requester.decryptResponse(cipher)) {
        if (const auto value = foundation::parseJson(*plain)) {
            fuzzing::mapEveryReply(*value);
        }
    }
    return 0;
}
