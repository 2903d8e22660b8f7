// What the card service does with a request body that fails to decrypt, seen by someone who
// holds the session's address and token and tampers with a captured request: a change to the
// second last cipher block garbles that block, and flips the same bits of the last one. A flip in
// the first byte leaves the padding valid; a flip in the last byte breaks it. The two must cost
// the same (median within 10 %), or the time of the refusal tells a padding oracle which it was.

#include "cardservice/EnvelopeCodec.h"
#include "crypto/Crypto.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using foundation::Json;

constexpr std::size_t kBlock = 16;

/// A request body of about `size` bytes of envelope whose last cipher block has been tampered
/// with through the block before it: at its first byte (padding intact) or its last (padding
/// broken).
std::string tamperedBody(const cardservice::EnvelopeCodec& codec, std::size_t size, bool paddingIntact) {
    Json envelope{{"request", {{"entityId", "ENT-100245"}, {"requestId", "1742469600000.0"}, {"note", ""}}},
                  {"endPoint", "cardDetails"},
                  {"deviceId", "device-7f3a"}};
    // A text length of 12 modulo the block: four bytes of padding, the last block's first is text.
    const std::size_t frame = envelope.dump().size();
    std::size_t noteLength = size - frame;
    noteLength += (kBlock + 12 - (frame + noteLength) % kBlock) % kBlock;
    envelope["request"]["note"] = std::string(noteLength, 'n');
    auto cipher = crypto::base64Decode(*codec.seal(envelope.dump()));
    const std::size_t previous = cipher->size() - 2 * kBlock;
    (*cipher)[previous + (paddingIntact ? 0 : kBlock - 1)] ^= 0x01;
    return Json{{"encryptedReq", crypto::base64Encode(*cipher)}}.dump();
}

void BM_RefusedRequest(benchmark::State& state) {
    const auto service = crypto::generateP256KeyPair();
    const auto app = crypto::generateP256KeyPair();
    const auto codec = cardservice::EnvelopeCodec::forKeys(service->privateKey.span(), app->publicKey);
    const std::string body =
        tamperedBody(*codec, static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        const auto decoded = codec->decodeRequest(body);
        if (decoded.error == cardservice::RequestError::None) {
            state.SkipWithError("a tampered request was accepted");
        }
        benchmark::DoNotOptimize(decoded);
    }
    state.SetLabel(state.range(1) != 0 ? "padding intact" : "padding broken");
}

// Arguments: envelope bytes, whether the padding is intact.
BENCHMARK(BM_RefusedRequest)
    ->ArgsProduct({{1024, 20 * 1024}, {1, 0}})
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace
