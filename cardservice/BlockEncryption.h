#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cardservice {

/// AES-256-CBC with PKCS#7 padding, written straight as Base64: the cipher text is never held
/// whole, so that sealing a long reply costs its Base64 text and a slice. Nothing when the key is
/// not 32 bytes or the initialisation vector not 16.
std::optional<std::string> encryptedBase64(std::span<const std::uint8_t> key,
                                           std::span<const std::uint8_t> iv, std::string_view plainText);

} // namespace cardservice
