// A host with a helper of its own in a namespace the platform layer also uses:
// `crypto::hexDecode` with the platform's signature. Linked with the plain
// archives together with the protocol-only host (`ProtocolHost.cpp`), it must
// link without a clash and still show the card screen: the framework's symbols
// are its own.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The host's own plain `crypto`, beside the framework's.
namespace crypto {

/// The host's own decoder: pairs of hex digits, nothing for anything else.
std::optional<std::vector<std::uint8_t>> hexDecode(std::string_view text) {
    const auto digit = [](char c) -> int {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        const int high = digit(text[at]);
        const int low = digit(text[at + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

} // namespace crypto
