/*
 * Keeps secret bytes in a vector and zeroes them with OPENSSL_cleanse before the vector can
 * release or overwrite them. Assignment, clear and destruction all wipe first. resize never lets
 * the vector reallocate on its own. Equality is checked with CRYPTO_memcmp, whose running time
 * does not depend on where the bytes differ.
 */
#include "crypto/SecureBytes.h"

#include <openssl/crypto.h>

namespace crypto::inline quelvarin_platform {

SecureBytes::SecureBytes(std::size_t size)
    : bytes_(size, 0) {}

SecureBytes::SecureBytes(std::span<const std::uint8_t> bytes)
    : bytes_(bytes.begin(), bytes.end()) {}

SecureBytes::SecureBytes(std::string_view text)
    : bytes_(text.begin(), text.end()) {}

SecureBytes::SecureBytes(const SecureBytes& other)
    : bytes_(other.bytes_) {}

SecureBytes::SecureBytes(SecureBytes&& other) noexcept
    : bytes_(std::move(other.bytes_)) {
    // Emptying the source makes its later wipe a no-op and stops it reporting a size for bytes it
    // no longer owns.
    other.bytes_.clear();
}

SecureBytes& SecureBytes::operator=(const SecureBytes& other) {
    if (this != &other) {
        // The old contents are zeroed before the vector assignment can free or reuse their buffer.
        wipe();
        bytes_ = other.bytes_;
    }
    return *this;
}

SecureBytes& SecureBytes::operator=(SecureBytes&& other) noexcept {
    if (this != &other) {
        wipe();
        bytes_ = std::move(other.bytes_);
        other.bytes_.clear();
    }
    return *this;
}

SecureBytes::~SecureBytes() {
    wipe();
}

void SecureBytes::resize(std::size_t size) {
    if (size <= bytes_.capacity()) {
        // Shrinking (or growing in place) keeps the buffer: wipe what falls off the end.
        if (size < bytes_.size()) {
            OPENSSL_cleanse(bytes_.data() + size, bytes_.size() - size);
        }
        bytes_.resize(size, 0);
        return;
    }
    // Growing would let the vector free the old buffer unwiped: move through a fresh one.
    std::vector<std::uint8_t> grown(size, 0);
    // For example, growing 4 bytes to 10 copies the 4 into a zero-filled block of 10, then zeroes
    // the old block before it is freed.
    std::copy(bytes_.begin(), bytes_.end(), grown.begin());
    wipe();
    bytes_ = std::move(grown);
}

void SecureBytes::clear() {
    wipe();
}

bool SecureBytes::operator==(const SecureBytes& other) const {
    // Sizes are compared first, because CRYPTO_memcmp reads that many bytes from both buffers.
    return bytes_.size() == other.bytes_.size() &&
           CRYPTO_memcmp(bytes_.data(), other.bytes_.data(), bytes_.size()) == 0;
}

void SecureBytes::wipe() {
    if (!bytes_.empty()) {
        OPENSSL_cleanse(bytes_.data(), bytes_.size());
    }
    // clear keeps the capacity, so the buffer stays allocated but holds only zeros.
    bytes_.clear();
}

} // namespace crypto::inline quelvarin_platform
