/*
 * Keeps a bounded, thread-safe log of received requests and renders it with secrets masked. add
 * first trims each entry's headers and texts and summarises an oversized request. It measures the
 * entry's heap footprint outside the lock, then assigns a sequence under the mutex and evicts from
 * the front until both the count cap and the byte cap fit. complete later finds the entry by that
 * sequence. describe and masked run on copies; the held entries keep secrets in clear.
 */
#include "cardservice/RequestLog.h"

#include "cardservice/HeapSize.h"
#include "cardservice/LenientJsonText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace cardservice {

namespace {

constexpr std::string_view kMask = "******";

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

/// Keys whose values are secrets wherever they appear, compared in lower case by substring.
bool isSecretKey(std::string_view key) {
    // Matching is by substring, so "apiKey", "newPin" and "X-Auth-Token" match, and so does any
    // name that merely contains a fragment.
    static constexpr std::array<std::string_view, 13> kFragments{
        "cardno", "cardnumber", "cvv",   "otp",    "pin",      "dob",          "qna",
        "answer", "key",        "token", "secret", "password", "authorization"};
    const std::string lower = lowerCase(key);
    return std::any_of(kFragments.begin(), kFragments.end(),
                       [&](std::string_view fragment) { return lower.find(fragment) != std::string::npos; });
}

/// A text cut to `limit` bytes, with an ellipsis when it was longer (the cut may split a UTF-8
/// sequence; it is only ever printed with replacement), holding no more memory than it needs.
std::string bounded(std::string text, std::size_t limit) {
    if (text.size() > limit) {
        // A cut text holds `limit` bytes plus the three-byte ellipsis. For example, 300 bytes at
        // limit 256 become 259.
        text = text.substr(0, limit) + "...";
    }
    // The substring and the moved-in strings may keep spare capacity; heldBytes counts heap
    // blocks, so releasing it keeps the count small.
    text.shrink_to_fit();
    return text;
}

/// What an entry keeps of a request too large to keep whole.
foundation::Json summaryOf(const foundation::Json& request, std::size_t textSize) {
    const auto described = [](const foundation::Json& value, std::size_t size) {
        return foundation::Json("<" + std::string(value.type_name()) + " of " + std::to_string(size) +
                                " bytes>");
    };
    // A request that is not an object becomes one descriptive string of its type and text size.
    if (!request.is_object()) {
        return described(request, textSize);
    }
    foundation::Json summary = foundation::Json::object();
    for (const auto& [key, value] : request.items()) {
        // Stops at kHeaderLimit (32) members, so a summary's size is bounded however many members
        // the request had.
        if (summary.size() == RequestLog::kHeaderLimit) {
            break;
        }
        const std::string text = lenientJsonText(value);
        // Keys are cut like header texts. A short scalar is kept as it is, and an array, an object
        // or a longer text becomes "<type of N bytes>".
        summary[bounded(key, RequestLog::kHeaderValueLimit)] =
            !value.is_structured() && text.size() <= RequestLog::kHeaderValueLimit
                ? value
                : described(value, text.size());
    }
    return summary;
}

foundation::Json maskAll(const foundation::Json& value) {
    if (value.is_structured()) {
        foundation::Json copy = value;
        for (auto& child : copy) {
            child = maskAll(child);
        }
        return copy;
    }
    // Null stays null and structure keeps its shape; every other scalar, numbers and booleans
    // included, becomes the mask.
    return value.is_null() ? value : foundation::Json(kMask);
}

} // namespace

std::string LoggedRequest::header(std::string_view name) const {
    const std::string wanted = lowerCase(name);
    for (const auto& [key, value] : headers) {
        // Scans in arrival order and returns the first match, lower-casing both sides for each
        // comparison.
        if (lowerCase(key) == wanted) {
            return value;
        }
    }
    return {};
}

bool LoggedRequest::hasHeader(std::string_view name) const {
    const std::string wanted = lowerCase(name);
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& pair) { return lowerCase(pair.first) == wanted; });
}

std::uint64_t RequestLog::add(LoggedRequest entry) {
    // Headers past the first 32 are dropped, and shrink_to_fit then frees the vector's spare
    // slots.
    if (entry.headers.size() > kHeaderLimit) {
        entry.headers.resize(kHeaderLimit);
    }
    entry.headers.shrink_to_fit();
    for (auto& [name, value] : entry.headers) {
        name = bounded(std::move(name), kHeaderValueLimit);
        value = bounded(std::move(value), kHeaderValueLimit);
    }
    // The target gets four times the header allowance (1024 bytes), since it may carry a path, a
    // query and the token.
    entry.target = bounded(std::move(entry.target), kHeaderValueLimit * 4);
    entry.endPoint = bounded(std::move(entry.endPoint), kHeaderValueLimit);
    if (entry.deviceId) {
        entry.deviceId = bounded(std::move(*entry.deviceId), kHeaderValueLimit);
    }
    // The request is summarised when its measured heap size exceeds 16 KiB; the summary's text
    // size is taken before it replaces the request.
    if (heapBytes(entry.request) > kRequestLimit) {
        entry.request = summaryOf(entry.request, lenientJsonText(entry.request).size());
        entry.summarised = true;
    }
    // Measured before locking, so the costly walk over the entry does not hold the mutex.
    const std::size_t bytes = heldBytes(entry);

    std::lock_guard lock(mutex_);
    // Sequences are assigned under the lock, so they rise in deque order; clear never resets them,
    // so an old sequence never matches a new entry.
    entry.sequence = nextSequence_++;
    // Evicts from the oldest end until both caps allow the new entry. An entry larger than
    // kByteCapacity by itself is still kept once the deque is empty.
    while (!entries_.empty() && (entries_.size() >= kCapacity || bytes_ + bytes > kByteCapacity)) {
        bytes_ -= entries_.front().bytes;
        entries_.pop_front();
    }
    bytes_ += bytes;
    entries_.push_back({std::move(entry), bytes});
    return entries_.back().entry.sequence;
}

std::size_t RequestLog::heldBytes(const LoggedRequest& entry) {
    // Its place in the log counts as a block of its own, which it never exceeds.
    std::size_t bytes =
        heapBlockBytes(sizeof(Held)) + heapBytes(entry.method) + heapBytes(entry.target) +
        heapBytes(entry.endPoint) + (entry.deviceId ? heapBytes(*entry.deviceId) : 0) +
        heapBytes(entry.request) +
        heapBlockBytes(entry.headers.capacity() * sizeof(decltype(entry.headers)::value_type));
    for (const auto& [name, value] : entry.headers) {
        bytes += heapBytes(name) + heapBytes(value);
    }
    return bytes;
}

void RequestLog::complete(std::uint64_t sequence, int status) {
    std::lock_guard lock(mutex_);
    // Searches from the newest end; an entry already evicted or cleared is not found and nothing
    // changes.
    const auto held = std::find_if(entries_.rbegin(), entries_.rend(),
                                   [&](const Held& logged) { return logged.entry.sequence == sequence; });
    if (held != entries_.rend()) {
        held->entry.status = status;
    }
}

// Copies every entry while holding the lock, so callers get a consistent snapshot they may read
// without it.
std::vector<LoggedRequest> RequestLog::entries() const {
    std::lock_guard lock(mutex_);
    std::vector<LoggedRequest> all;
    all.reserve(entries_.size());
    for (const auto& held : entries_) {
        all.push_back(held.entry);
    }
    return all;
}

std::vector<LoggedRequest> RequestLog::entries(std::string_view endPoint) const {
    std::lock_guard lock(mutex_);
    std::vector<LoggedRequest> matching;
    for (const auto& held : entries_) {
        if (held.entry.endPoint == endPoint) {
            matching.push_back(held.entry);
        }
    }
    return matching;
}

std::size_t RequestLog::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void RequestLog::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    // Resets the byte count with the entries so that eviction starts over from zero.
    bytes_ = 0;
}

// Works on the snapshot from entries(), so it formats the entries without holding the lock.
std::string RequestLog::printable() const {
    std::string text;
    for (const auto& entry : entries()) {
        text += describe(entry);
        text += '\n';
    }
    return text;
}

std::string RequestLog::describe(const LoggedRequest& entry) {
    foundation::Json headers = foundation::Json::object();
    for (const auto& [name, value] : entry.headers) {
        // Header values are masked by name, for example "Authorization" or "X-Api-Key"; the names
        // themselves stay visible.
        headers[name] = isSecretKey(name) ? foundation::Json(kMask) : foundation::Json(value);
    }
    foundation::Json line{
        {"status", entry.status},
        {"method", entry.method},
        {"target", maskedTarget(entry.target)},
        {"endPoint", entry.endPoint},
        {"deviceId", entry.deviceId ? foundation::Json(*entry.deviceId) : foundation::Json()},
        {"request", masked(entry.request)},
        {"headers", std::move(headers)}};
    return lenientJsonText(line);
}

foundation::Json RequestLog::masked(const foundation::Json& value) {
    if (value.is_array()) {
        foundation::Json copy = foundation::Json::array();
        for (const auto& child : value) {
            copy.push_back(masked(child));
        }
        return copy;
    }
    if (!value.is_object()) {
        return value;
    }
    foundation::Json copy = foundation::Json::object();
    for (const auto& [key, child] : value.items()) {
        // A secret key masks its whole subtree through maskAll; any other key recurses so that
        // secrets nested deeper are still found.
        copy[key] = isSecretKey(key) ? maskAll(child) : masked(child);
    }
    return copy;
}

std::string RequestLog::maskedTarget(std::string_view target) {
    const std::string lower = lowerCase(target);
    // npos is the largest size_t, so min picks the earliest separator that exists. For example,
    // "/a%7Cxyz|q" splits at "%7C".
    const auto bar = std::min(lower.find('|'), lower.find("%7c"));
    if (bar == std::string::npos) {
        return std::string(target);
    }
    // Keeps the separator in its own case and masks everything after it. For example, "/a%7Cxyz"
    // becomes "/a%7C******".
    const auto tokenStart = bar + (lower[bar] == '|' ? 1 : 3);
    return std::string(target.substr(0, tokenStart)) + std::string(kMask);
}

} // namespace cardservice
