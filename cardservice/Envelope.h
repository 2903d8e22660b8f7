#pragma once

#include "foundation/Json.h"

#include <optional>
#include <string>

namespace cardservice {

/// A decrypted request: {"request": {...}, "endPoint": op, "deviceId": id}.
struct Envelope {
    std::string endPoint;
    foundation::Json request = foundation::Json::object();
    /// Absent when the envelope carries no "deviceId" (as "fetchQna" sends it).
    std::optional<std::string> deviceId;
};

/// Why a request body could not become an operation.
enum class RequestError {
    None,
    MalformedBody,     // not {"encryptedReq": "<non-empty text>"}
    Undecryptable,     // not Base64, wrong key or padding, not UTF-8, not JSON
    MalformedEnvelope, // decrypted, but not the envelope's shape
    UnknownOperation,  // an "endPoint" the service does not offer
};

struct DecodedRequest {
    RequestError error = RequestError::None;
    /// Filled as far as decoding got (the decrypted JSON is kept for the log).
    Envelope envelope;
    /// The decrypted envelope as received, when decryption worked.
    std::optional<foundation::Json> decrypted;
};

} // namespace cardservice
