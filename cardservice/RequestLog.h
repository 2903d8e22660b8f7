#pragma once

#include "foundation/Json.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cardservice {

/// One request as the service received it, decrypted. Holds secrets in clear (tests compare
/// them); only `RequestLog::describe` may turn it into text, and it masks them.
struct LoggedRequest {
    std::uint64_t sequence = 0;
    std::string method;
    /// The request target as it arrived (percent-escapes kept; holds the token).
    std::string target;
    /// The operation ("bitUrl" for the plain call); empty when the request could not be read.
    std::string endPoint;
    /// The inner request (for "bitUrl", the plain body); null when it could not be read (or was
    /// never read: a request is opened only once it is authenticated).
    foundation::Json request;
    /// The request took too much memory to keep whole: `request` holds a summary (its short
    /// top-level values, and the kind and size as text of every other).
    bool summarised = false;
    /// The envelope's "deviceId"; absent when it carried none.
    std::optional<std::string> deviceId;
    std::vector<std::pair<std::string, std::string>> headers;
    /// The status answered; 0 while in flight or when the connection was dropped.
    int status = 0;

    /// The first value of a header (names compare without case); empty when absent.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
};

/// Every request the service received, in arrival order: the latest `kCapacity`, and entries
/// that occupy no more than `kByteCapacity` of memory in all. Bytes are counted as the heap holds
/// them, not as text: a JSON request of short texts takes many times its text's size. Each entry
/// is bounded as it is added: a request that would occupy more than `kRequestLimit` is kept as a
/// summary, and so many headers and texts of so many bytes. Thread-safe.
class RequestLog {
public:
    static constexpr std::size_t kCapacity = 10000;
    static constexpr std::size_t kByteCapacity = 16 << 20;
    static constexpr std::size_t kRequestLimit = 16 * 1024;
    static constexpr std::size_t kHeaderLimit = 32;
    static constexpr std::size_t kHeaderValueLimit = 256;

    /// Appends an entry; its sequence number lets the answer be recorded later.
    std::uint64_t add(LoggedRequest entry);
    /// Records the answered status of an entry (no-op when the log was cleared meanwhile).
    void complete(std::uint64_t sequence, int status);

    std::vector<LoggedRequest> entries() const;
    /// The entries of one operation.
    std::vector<LoggedRequest> entries(std::string_view endPoint) const;
    std::size_t size() const;
    void clear();

    /// One line per entry with every secret masked (card data, passwords, PIN, answers, keys, token).
    std::string printable() const;
    static std::string describe(const LoggedRequest& entry);
    /// A copy of a JSON value with every secret value replaced by a mask.
    static foundation::Json masked(const foundation::Json& value);
    /// A request target with the token after "|" (or "%7C") masked.
    static std::string maskedTarget(std::string_view target);

private:
    /// An entry held with the memory it occupies.
    struct Held {
        LoggedRequest entry;
        std::size_t bytes;
    };
    /// The memory an entry occupies once held, its own object included.
    static std::size_t heldBytes(const LoggedRequest& entry);

    mutable std::mutex mutex_;
    std::deque<Held> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t nextSequence_ = 1;
};

} // namespace cardservice
