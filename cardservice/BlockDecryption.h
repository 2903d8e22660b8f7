#pragma once

#include "crypto/SecureBytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace cardservice {

/// A cipher text decrypted whole, its PKCS#7 padding judged without a branch on its bytes.
struct DecryptedBlocks {
    /// The plain text without its padding; every decrypted byte when the padding is broken.
    crypto::SecureBytes text;
    bool paddingValid = false;
};

/// AES-256-CBC decryption whose work does not depend on what the padding says, so that its time
/// tells nothing about it. Nothing only for what the sender knows anyway: a length that is not
/// whole blocks (or a key that is not 32 bytes).
std::optional<DecryptedBlocks> decryptBlocks(std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> iv,
                                             std::span<const std::uint8_t> cipher);

/// The padding length at the end of the last block (1 to 16), or 0 when it is not PKCS#7;
/// constant time.
std::size_t paddingLength(std::span<const std::uint8_t, 16> lastBlock);

} // namespace cardservice
