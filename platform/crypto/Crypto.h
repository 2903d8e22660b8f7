#pragma once

#include "crypto/SecretText.h"
#include "crypto/SecureBytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crypto::inline quelvarin_platform {

using Bytes = std::vector<std::uint8_t>;

/// Raw ANSI X9.63 keys: a public key is 04‖X‖Y, a private key is 04‖X‖Y‖K. The curve is the one
/// their length implies (P-256, P-384 or P-521).
struct KeyPair {
    SecureBytes privateKey; // 04‖X‖Y‖K
    Bytes publicKey;        // 04‖X‖Y
};

/// A new P-256 key pair.
std::optional<KeyPair> generateP256KeyPair();
/// The public half (04‖X‖Y) of a raw private key, after checking that K matches the point.
std::optional<Bytes> publicKeyOf(std::span<const std::uint8_t> privateKeyX963);

/// ECDH: the raw x coordinate of K·P. Both points are validated (on the curve, not infinity,
/// matching curves); nothing on any mismatch.
std::optional<SecureBytes> ecdhSharedSecret(std::span<const std::uint8_t> privateKeyX963,
                                            std::span<const std::uint8_t> publicKeyX963);

/// AES-CBC with PKCS#7 padding; the key is 16, 24 or 32 bytes, the IV 16. Nothing on a bad key,
/// IV, or (decrypting) a cipher text that is not one or more whole blocks or whose padding is wrong.
std::optional<Bytes> aesCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                   std::span<const std::uint8_t> plain);
std::optional<SecureBytes> aesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                         std::span<const std::uint8_t> cipher);

/// Standard Base64 (RFC 4648, with padding).
std::string base64Encode(std::span<const std::uint8_t> bytes);
/// Strict: only the standard alphabet, correct padding, no white space; nothing otherwise.
std::optional<Bytes> base64Decode(std::string_view text);

/// Lower-case hexadecimal.
std::string hexEncode(std::span<const std::uint8_t> bytes);
/// The same, as text that wipes itself: for the hex of a private key.
SecretText hexEncodeSecret(std::span<const std::uint8_t> bytes);
/// Exactly two hex digits per byte (either case); nothing otherwise.
std::optional<Bytes> hexDecode(std::string_view text);

} // namespace crypto::inline quelvarin_platform
