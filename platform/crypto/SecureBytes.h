/*
 * Declares SecureBytes, a byte vector whose overwrites and releases go through a wipe. Callers
 * read it through data, span or view. Callers change its length only through resize and clear,
 * which take care of the bytes that fall away.
 */
#pragma once

#include "dispatch/RequiresCpp20.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace crypto::inline quelvarin_platform {

/// Bytes that hold a secret (a key, a shared secret, decrypted card data): zeroed when freed or
/// overwritten, never printed.
class SecureBytes {
public:
    SecureBytes() = default;
    // A block of `size` zero bytes, for callers that fill it through data().
    explicit SecureBytes(std::size_t size);
    explicit SecureBytes(std::span<const std::uint8_t> bytes);
    explicit SecureBytes(std::string_view text);
    SecureBytes(const SecureBytes& other);
    SecureBytes(SecureBytes&& other) noexcept;
    SecureBytes& operator=(const SecureBytes& other);
    SecureBytes& operator=(SecureBytes&& other) noexcept;
    ~SecureBytes();

    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    std::span<const std::uint8_t> span() const { return bytes_; }
    // The same bytes read as characters; the view is valid only until the next change to this
    // object.
    std::string_view view() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }
    void resize(std::size_t size);
    void clear();
    bool operator==(const SecureBytes& other) const;

private:
    // Zeroes the used bytes, then empties the vector.
    void wipe();
    std::vector<std::uint8_t> bytes_;
};

} // namespace crypto::inline quelvarin_platform
