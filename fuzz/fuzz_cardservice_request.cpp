// Fuzzes the card service's reading of outside input: the request target, the request body, the
// decrypted envelope and the operation it leads to, and the masked log line of what it read.

#include "cardservice/EnvelopeCodec.h"
#include "cardservice/Issuer.h"
#include "cardservice/RequestLog.h"
#include "cardservice/ServiceAddress.h"
#include "crypto/Crypto.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

struct Fixture {
    cardservice::EnvelopeCodec codec{crypto::SecureBytes(std::size_t{32})};
    cardservice::IssuerState state;

    Fixture() {
        const auto service = crypto::generateP256KeyPair();
        const auto app = crypto::generateP256KeyPair();
        if (service && app) {
            if (auto agreed =
                    cardservice::EnvelopeCodec::forKeys(service->privateKey.span(), app->publicKey)) {
                codec = std::move(*agreed);
            }
        }
        // A fixed clock keeps runs reproducible.
        state.transactions = cardservice::TransactionBook::sample(std::chrono::system_clock::time_point{} +
                                                                  std::chrono::hours(24 * 365 * 55));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fixture fixture;
    if (size == 0) {
        return 0;
    }
    const std::uint8_t mode = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    (void)cardservice::ServiceAddress::fromTarget(input);

    cardservice::DecodedRequest decoded;
    switch (mode % 3) {
    case 0: // a body as it arrives on the wire
        decoded = fixture.codec.decodeRequest(input);
        break;
    case 1: // the envelope text after decryption
        decoded = cardservice::EnvelopeCodec::parseEnvelope(input);
        break;
    default: { // the envelope sealed the way a client seals it, then read back
        const auto sealed = fixture.codec.seal(input);
        if (!sealed) {
            return 0;
        }
        decoded = fixture.codec.decodeRequest(foundation::Json{{"encryptedReq", *sealed}}.dump());
        break;
    }
    }
    cardservice::LoggedRequest entry;
    entry.endPoint = decoded.envelope.endPoint;
    entry.request = decoded.decrypted.value_or(foundation::Json());
    entry.target = std::string(input);
    (void)cardservice::RequestLog::describe(entry);

    if (decoded.error == cardservice::RequestError::None) {
        cardservice::Issuer issuer(fixture.state);
        const auto result = issuer.perform(decoded.envelope, (mode & 0x80) != 0);
        (void)foundation::jsonText(result.body);
    }
    return 0;
}
