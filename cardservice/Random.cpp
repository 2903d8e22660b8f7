/*
 * Draws bytes from OpenSSL's RAND_bytes and turns them into lower-case hex or decimal digits; each
 * function gives nothing as soon as the generator reports a failure.
 */
#include "cardservice/Random.h"

#include "crypto/Crypto.h"

#include <openssl/rand.h>

#include <vector>

namespace cardservice {

namespace {

std::optional<std::vector<std::uint8_t>> randomBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    // A zero count skips the generator and yields an empty vector, so randomHex(0) and
    // randomDigits(0) both succeed with empty text.
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<std::string> randomHex(std::size_t bytes) {
    const auto random = randomBytes(bytes);
    if (!random) {
        return std::nullopt;
    }
    return crypto::hexEncode(*random);
}

std::optional<std::string> randomDigits(std::size_t count) {
    std::string digits;
    while (digits.size() < count) {
        // Each round draws `count` fresh bytes; the loop runs again only when rejected bytes left
        // the string short.
        const auto random = randomBytes(count);
        if (!random) {
            return std::nullopt;
        }
        // Rejection sampling keeps every digit equally likely.
        for (const std::uint8_t byte : *random) {
            // 250 is 25 × 10, so bytes 0–249 give each digit exactly 25 times, and 250–255 are
            // dropped. For example, byte 137 gives '7'.
            if (byte < 250 && digits.size() < count) {
                digits.push_back(static_cast<char>('0' + byte % 10));
            }
        }
    }
    return digits;
}

} // namespace cardservice
