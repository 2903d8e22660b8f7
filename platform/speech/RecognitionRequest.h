#pragma once

#include "audio/PcmBuffer.h"
#include "audio/Resampler.h"
#include "foundation/Object.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace speech::inline quelvarin_platform {

/// Audio for one recognition, appended as it is captured (from the audio thread), then ended.
/// Buffers may come at any rate; the request keeps them at the recogniser's 16 kHz.
class RecognitionRequest : public foundation::Object {
    FOUNDATION_OBJECT(RecognitionRequest)
public:
    static constexpr double sampleRate = 16000.0;

    static std::shared_ptr<RecognitionRequest> create();

    // Settings, before the request is handed to a recogniser.
    void setShouldReportPartialResults(bool report) { reportsPartialResults_ = report; }
    bool shouldReportPartialResults() const { return reportsPartialResults_; }
    /// Phrases the speaker is likely to say (known merchant names): recognition is then limited to
    /// them. Empty (the default) means open vocabulary.
    void setContextualStrings(std::vector<std::string> phrases) { contextualStrings_ = std::move(phrases); }
    const std::vector<std::string>& contextualStrings() const { return contextualStrings_; }

    /// Thread-safe. Ignored once the audio ended or the request was cancelled.
    void append(const audio::PcmBuffer& buffer);
    /// Thread-safe: no more audio; the recogniser gives its final result.
    void endAudio();

    /// For recognisers: waits for the next appended samples; nothing once the audio ended and all
    /// was taken, or at once when cancelled.
    std::optional<std::vector<std::int16_t>> nextSamples();
    /// For recognisers: whether samples, the end of the audio or a cancel came within `patience`;
    /// false when the audio stopped coming without ending.
    bool awaitSamples(std::chrono::milliseconds patience);
    /// Wakes the recogniser and drops what was not taken; the task's cancel does this.
    void cancel();

    bool isCancelled() const;
    bool audioEnded() const;
    /// Samples appended so far, at 16 kHz.
    std::size_t appendedSampleCount() const;

protected:
    RecognitionRequest() = default;

private:
    bool hasNews() const { return cancelled_ || ended_ || !pending_.empty(); }

    bool reportsPartialResults_ = true;
    std::vector<std::string> contextualStrings_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<std::int16_t>> pending_;
    std::optional<audio::Resampler> resampler_;
    double resamplerRate_ = 0.0;
    std::size_t appended_ = 0;
    bool ended_ = false;
    bool cancelled_ = false;
};

} // namespace speech::inline quelvarin_platform
