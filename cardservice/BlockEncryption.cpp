#include "cardservice/BlockEncryption.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace cardservice {

namespace {

constexpr std::size_t kAesBlock = 16;
constexpr std::size_t kAes256Key = 32;
/// Whole cipher blocks and whole Base64 groups (3 bytes to 4 characters) at once.
constexpr std::size_t kSlice = 3 * kAesBlock * 1024;

std::size_t base64Length(std::size_t bytes) {
    return (bytes + 2) / 3 * 4;
}

/// Appends the Base64 of `bytes` to `text`.
void appendBase64(std::string& text, const std::uint8_t* bytes, std::size_t count) {
    const std::size_t at = text.size();
    text.resize(at + base64Length(count) + 1); // the encoder ends with a NUL
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + at), bytes, static_cast<int>(count));
    text.resize(at + static_cast<std::size_t>(written));
}

} // namespace

std::optional<std::string> encryptedBase64(std::span<const std::uint8_t> key,
                                           std::span<const std::uint8_t> iv, std::string_view plainText) {
    if (key.size() != kAes256Key || iv.size() != kAesBlock) {
        return std::nullopt;
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    if (!context ||
        EVP_EncryptInit_ex2(context.get(), EVP_aes_256_cbc(), key.data(), iv.data(), nullptr) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    const std::size_t cipherSize = (plainText.size() / kAesBlock + 1) * kAesBlock;
    std::string text;
    text.reserve(base64Length(cipherSize) + 1);
    std::vector<std::uint8_t> cipher(kSlice + kAesBlock);
    const auto* plain = reinterpret_cast<const std::uint8_t*>(plainText.data());
    std::size_t offset = 0;
    do {
        // Every slice but the last is whole blocks, so the cipher gives back all of it at once.
        const std::size_t count = std::min(kSlice, plainText.size() - offset);
        int written = 0;
        int last = 0;
        const bool final = offset + count == plainText.size();
        if (EVP_EncryptUpdate(context.get(), cipher.data(), &written, plain + offset,
                              static_cast<int>(count)) != 1 ||
            (final && EVP_EncryptFinal_ex(context.get(), cipher.data() + written, &last) != 1)) {
            ERR_clear_error();
            return std::nullopt;
        }
        appendBase64(text, cipher.data(), static_cast<std::size_t>(written + last));
        offset += count;
    } while (offset < plainText.size());
    return text;
}

} // namespace cardservice
