#include "cardservice/BlockDecryption.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace cardservice {

namespace {

constexpr std::size_t kBlock = 16;
/// A session's key: the raw ECDH secret of P-256, for AES-256.
constexpr std::size_t kKeySize = 32;

/// All ones when `a < b`, else zero; for values below 2^31.
std::uint32_t maskLess(std::uint32_t a, std::uint32_t b) {
    return 0U - ((a - b) >> 31);
}

/// All ones when `value` is zero, else zero.
std::uint32_t maskZero(std::uint32_t value) {
    return 0U - ((~value & (value - 1)) >> 31);
}

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

} // namespace

std::size_t paddingLength(std::span<const std::uint8_t, 16> lastBlock) {
    const std::uint32_t pad = lastBlock[kBlock - 1];
    std::uint32_t good = ~maskZero(pad) & maskLess(pad, kBlock + 1);
    for (std::uint32_t i = 0; i < kBlock; ++i) {
        const std::uint32_t inPadding = maskLess(i, pad);
        good &= ~inPadding | maskZero(lastBlock[kBlock - 1 - i] ^ pad);
    }
    return pad & good;
}

std::optional<DecryptedBlocks> decryptBlocks(std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> iv,
                                             std::span<const std::uint8_t> cipher) {
    if (key.size() != kKeySize || iv.size() != kBlock || cipher.empty() || cipher.size() % kBlock != 0 ||
        cipher.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    DecryptedBlocks decrypted{crypto::SecureBytes(cipher.size()), false};
    const std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    int written = 0;
    int last = 0;
    // The library's own padding check stops at the first wrong byte: it is turned off, and the
    // padding judged below instead.
    if (!context ||
        EVP_DecryptInit_ex2(context.get(), EVP_aes_256_cbc(), key.data(), iv.data(), nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
        EVP_DecryptUpdate(context.get(), decrypted.text.data(), &written, cipher.data(),
                          static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(context.get(), decrypted.text.data() + written, &last) != 1 ||
        static_cast<std::size_t>(written + last) != cipher.size()) {
        ERR_clear_error();
        return std::nullopt;
    }
    const std::size_t padding = paddingLength(
        std::span<const std::uint8_t, kBlock>(decrypted.text.data() + cipher.size() - kBlock, kBlock));
    decrypted.paddingValid = padding != 0;
    decrypted.text.resize(cipher.size() - padding);
    return decrypted;
}

} // namespace cardservice
