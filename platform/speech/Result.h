#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string>

namespace speech::inline quelvarin_platform {

/// A transcription so far (partial) or of the whole utterance (final).
struct Result {
    std::string text;
    bool isFinal = false;

    bool operator==(const Result&) const = default;
};

enum class ErrorCode {
    /// No model for the recogniser's locale, or the model's files are missing.
    unavailable,
    /// The audio ended without any recognised word.
    noSpeech,
    /// The recogniser itself failed (a model that does not load, a decoder error).
    recognitionFailed,
};

struct Error {
    ErrorCode code;
    std::string localizedDescription;

    bool operator==(const Error&) const = default;
};

} // namespace speech::inline quelvarin_platform
