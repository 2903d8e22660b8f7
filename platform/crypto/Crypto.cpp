/*
 * Implements the crypto helpers on OpenSSL: P-256 key generation, X9.63 key checks, ECDH by way of
 * `PrivateKey`, AES-CBC with PKCS#7 padding, and Base64 and hex text codecs. Every failure comes
 * back as an empty optional. Failures inside OpenSSL calls go through `failure`, which also clears
 * the thread's OpenSSL error queue. Output buffers are sized for the worst case first and then
 * shrunk to what was written.
 */
#include "crypto/Crypto.h"

#include "crypto/OpenSsl.h"
#include "crypto/PrivateKey.h"
#include "foundation/Text.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/params.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

namespace crypto::inline quelvarin_platform {

using namespace detail;

namespace {

template <class Text>
Text hexText(std::span<const std::uint8_t> bytes) {
    static constexpr std::string_view digits = "0123456789abcdef";
    Text text;
    for (const std::uint8_t byte : bytes) {
        // High nibble first: byte 0xa7 becomes "a7".
        const char pair[] = {digits[byte >> 4], digits[byte & 0x0f]};
        text.append(std::string_view(pair, 2));
    }
    return text;
}

// The key length alone picks the AES variant. Any other length gives null, which `aesCbc` reports
// as failure.
const EVP_CIPHER* aesCbcFor(std::size_t keySize) {
    switch (keySize) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        return nullptr;
    }
}

constexpr std::size_t aesBlockSize = 16;

// Runs one AES-CBC pass into `out` (sized by the caller for the worst case); the bytes written.
std::optional<std::size_t> aesCbc(bool encrypt, std::span<const std::uint8_t> key,
                                  std::span<const std::uint8_t> iv, std::span<const std::uint8_t> input,
                                  std::uint8_t* out) {
    const EVP_CIPHER* cipher = aesCbcFor(key.size());
    // The length limit keeps the `int` cast below and `written + last` in range, since the output
    // is at most the input plus one block.
    if (cipher == nullptr || iv.size() != aesBlockSize ||
        input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) {
        return std::nullopt;
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    int written = 0;
    int last = 0;
    // With no parameters given, OpenSSL's default PKCS#7 padding stays on. When encrypting, the
    // final step writes the padding block. When decrypting, it checks and strips the padding, and
    // bad padding fails there.
    if (!context ||
        EVP_CipherInit_ex2(context.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1 ||
        EVP_CipherUpdate(context.get(), out, &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &last) != 1) {
        return failure<std::size_t>();
    }
    return static_cast<std::size_t>(written + last);
}

constexpr std::string_view base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// EVP's block coders take an int length: work in slices that keep whole groups.
constexpr std::size_t base64BytesPerSlice = 3 * 4096;
// 4096 groups of 3 bytes encode to exactly 4096 groups of 4 characters. Slice boundaries therefore
// never split a group, and only the last slice can carry padding.
constexpr std::size_t base64CharsPerSlice = 4 * 4096;

} // namespace

std::optional<KeyPair> generateP256KeyPair() {
    PKey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    // P-256 is `curves[0]`: a 65-byte point and a 97-byte private key.
    const Curve& curve = curves[0];
    Bytes point(curve.publicKeySize());
    std::size_t pointSize = 0;
    BIGNUM* rawScalar = nullptr;
    // The point must come back uncompressed at its full 65 bytes to be stored as 04‖X‖Y.
    if (!key ||
        EVP_PKEY_get_octet_string_param(key.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size(),
                                        &pointSize) != 1 ||
        pointSize != point.size() ||
        EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_PRIV_KEY, &rawScalar) != 1) {
        return failure<KeyPair>();
    }
    // Owned from here, so the scalar is cleared when it is freed.
    BigNumber scalar(rawScalar);
    KeyPair pair{SecureBytes(curve.privateKeySize()), point};
    std::copy(point.begin(), point.end(), pair.privateKey.data());
    // Writes K big-endian, left-padded to 32 bytes, after the 65 copied point bytes. A negative
    // result means K did not fit.
    if (BN_bn2binpad(scalar.get(), pair.privateKey.data() + point.size(),
                     static_cast<int>(curve.fieldBytes)) < 0) {
        return failure<KeyPair>();
    }
    return pair;
}

std::optional<Bytes> publicKeyOf(std::span<const std::uint8_t> privateKeyX963) {
    const Curve* curve = curveForPrivateKey(privateKeyX963.size());
    // The import with the scalar runs the pairwise check. The result is then just the leading
    // point bytes of the input, e.g. the first 65 bytes of a 97-byte P-256 key.
    if (curve == nullptr || !importKey(*curve, privateKeyX963, true)) {
        return failure<Bytes>();
    }
    const auto point = privateKeyX963.first(curve->publicKeySize());
    return Bytes(point.begin(), point.end());
}

std::optional<SecureBytes> ecdhSharedSecret(std::span<const std::uint8_t> privateKeyX963,
                                            std::span<const std::uint8_t> publicKeyX963) {
    const auto own = PrivateKey::fromX963(privateKeyX963);
    // Nothing when the private key does not parse; otherwise whatever `sharedSecret` returns.
    return own ? own->sharedSecret(publicKeyX963) : std::nullopt;
}

std::optional<Bytes> aesCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                   std::span<const std::uint8_t> plain) {
    // PKCS#7 adds 1 to 16 bytes, so one extra block covers the worst case: 32 plain bytes become
    // 48.
    Bytes cipher(plain.size() + aesBlockSize);
    const auto size = aesCbc(true, key, iv, plain, cipher.data());
    if (!size) {
        return std::nullopt;
    }
    cipher.resize(*size);
    return cipher;
}

std::optional<SecureBytes> aesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                         std::span<const std::uint8_t> cipher) {
    // Rejects empty and partial-block input before OpenSSL sees it.
    if (cipher.empty() || cipher.size() % aesBlockSize != 0) {
        return std::nullopt;
    }
    // EVP's decrypt steps may write up to one block more than their input. Stripping the padding
    // makes the result shorter, and it is shrunk below.
    SecureBytes plain(cipher.size() + aesBlockSize);
    const auto size = aesCbc(false, key, iv, cipher, plain.data());
    if (!size) {
        return std::nullopt;
    }
    plain.resize(*size);
    return plain;
}

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Four characters per started group of three bytes: 5 bytes reserve 8. Empty input skips the
    // loop and gives an empty string.
    text.reserve((bytes.size() + 2) / 3 * 4);
    // One byte longer than a slice's text because `EVP_EncodeBlock` also writes a terminating NUL,
    // which `written` does not count.
    std::array<unsigned char, base64CharsPerSlice + 1> slice{};
    for (std::size_t offset = 0; offset < bytes.size(); offset += base64BytesPerSlice) {
        const auto part = bytes.subspan(offset, std::min(base64BytesPerSlice, bytes.size() - offset));
        const int written = EVP_EncodeBlock(slice.data(), part.data(), static_cast<int>(part.size()));
        text.append(reinterpret_cast<const char*>(slice.data()), static_cast<std::size_t>(written));
    }
    return text;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    // EVP_DecodeBlock forgives white space and stray padding; check the strict form first.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    // '=' is outside the alphabet, so the scan below accepts it only in these trailing padding
    // places. "A===" has padding 2 but a '=' at index 1, so it is rejected. Empty text passes both
    // checks and decodes to no bytes.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    if (text.find_first_not_of(base64Alphabet) < text.size() - padding) {
        return std::nullopt;
    }
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::array<unsigned char, base64BytesPerSlice> slice{};
    for (std::size_t offset = 0; offset < text.size(); offset += base64CharsPerSlice) {
        const auto part = text.substr(offset, base64CharsPerSlice);
        // `EVP_DecodeBlock` emits 3 bytes per 4 characters, including the zero bytes that padding
        // stands for.
        const int written = EVP_DecodeBlock(slice.data(), reinterpret_cast<const unsigned char*>(part.data()),
                                            static_cast<int>(part.size()));
        if (written < 0) {
            return failure<Bytes>();
        }
        bytes.insert(bytes.end(), slice.begin(), slice.begin() + written);
    }
    // Drops those zero bytes: "QQ==" decodes to 3 bytes and keeps 1.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string hexEncode(std::span<const std::uint8_t> bytes) {
    return hexText<std::string>(bytes);
}

SecretText hexEncodeSecret(std::span<const std::uint8_t> bytes) {
    return hexText<SecretText>(bytes);
}

std::optional<Bytes> hexDecode(std::string_view text) {
    // Odd lengths are rejected; empty text gives no bytes.
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    Bytes bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t index = 0; index < text.size(); index += 2) {
        const int high = foundation::hexDigitValue(text[index]);
        const int low = foundation::hexDigitValue(text[index + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // The digits 'a' and '7' give 10 << 4 | 7, the byte 0xa7.
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

} // namespace crypto::inline quelvarin_platform
