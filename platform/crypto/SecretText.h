#pragma once

#include "crypto/WipingAllocator.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace crypto::inline quelvarin_platform {

/// Text that holds a secret (a decrypted reply, a key's hex text): every block it ever held is
/// zeroed when it is freed, on growth as on destruction, and it is never printed.
///
/// A std::string keeps short text inside the object itself (the small-string buffer), where no
/// allocator sees it and nothing would wipe it. This text never uses that buffer: its storage is
/// always allocated (at least the size of the object itself), so the short secret
/// goes through the wiping allocator like the long one. `Underlying` is where blocks come from
/// (tests give one that inspects what is freed).
template <class Underlying = std::allocator<char>>
class BasicSecretText {
public:
    using String = std::basic_string<char, std::char_traits<char>, WipingAllocator<Underlying>>;

    BasicSecretText() { allocate(0); }
    /// Text becomes secret implicitly (the safe direction); the way out is `view()`.
    BasicSecretText(std::string_view text) { assign(text); } // NOLINT: implicit on purpose
    BasicSecretText(const char* text)                        // NOLINT: implicit on purpose
        : BasicSecretText(std::string_view(text)) {}
    BasicSecretText(const BasicSecretText& other)
        : BasicSecretText(other.view()) {}
    BasicSecretText(BasicSecretText&& other) noexcept
        : text_(std::move(other.text_)) {}
    BasicSecretText& operator=(const BasicSecretText& other) {
        if (this != &other) {
            assign(other.view());
        }
        return *this;
    }
    BasicSecretText& operator=(BasicSecretText&& other) noexcept {
        text_.swap(other.text_); // the old text leaves with `other`, wiped when it goes
        return *this;
    }
    BasicSecretText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    BasicSecretText& operator=(const char* text) { return *this = std::string_view(text); }

    std::string_view view() const { return text_; }
    /// The text for readers that take a std::string_view (JSON parsing, comparison).
    operator std::string_view() const { return text_; } // NOLINT: implicit on purpose
    const char* data() const { return text_.data(); }
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    /// Appends in place; growing moves the text to a larger block and wipes the old one.
    void append(std::string_view text) {
        const std::size_t needed = text_.size() + text.size();
        if (needed > text_.capacity() || text_.capacity() < sizeof(String)) { // a moved-from text is inside
            allocate(std::max(needed, 2 * text_.capacity()));
        }
        text_.append(text);
    }

    friend bool operator==(const BasicSecretText& secret, std::string_view text) {
        return secret.view() == text;
    }

private:
    /// Room for `size` characters in an allocated block: a block as large as the whole object
    /// cannot be its small-string buffer.
    void allocate(std::size_t size) { text_.reserve(std::max(size, sizeof(String))); }
    void assign(std::string_view text) {
        if (std::less_equal<>()(text_.data(), text.data()) &&
            std::less<>()(text.data(), text_.data() + text_.size())) {
            BasicSecretText copy(text); // a part of this very text
            text_.swap(copy.text_);
            return;
        }
        wipeMemory(text_.data(), text_.size());
        text_.clear();
        allocate(text.size());
        text_.assign(text);
    }

    String text_;
};

/// The text of secrets in the application: decrypted replies, keys as hex.
using SecretText = BasicSecretText<>;

} // namespace crypto::inline quelvarin_platform
