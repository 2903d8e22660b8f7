/*
 * Checks the audio queue a recognition request keeps. Buffers at other rates are brought to 16
 * kHz, and audio appended after endAudio is refused. Cancel drops what is queued. awaitSamples
 * tells "nothing arrived" apart from "ended or cancelled". Empty buffers and non-positive rates
 * are ignored.
 */
#include "speech/RecognitionRequest.h"

#include <gtest/gtest.h>

namespace {

using speech::RecognitionRequest;

TEST(RecognitionRequestTest, KeepsAudioAtSixteenKilohertz) {
    auto request = RecognitionRequest::create();
    // 1600 samples at 16 kHz stay 1600, while 4800 samples at 48 kHz shrink by 48000/16000 = 3 to
    // about 1600, so about 3200 in all; the slack of 2 allows for resampler rounding.
    request->append({16000.0, std::vector<std::int16_t>(1600, 7)});
    request->append({48000.0, std::vector<std::int16_t>(4800, 7)});
    EXPECT_NEAR(static_cast<double>(request->appendedSampleCount()), 3200.0, 2.0);
    // Each nextSamples call returns one appended buffer in order: the first exactly, the resampled
    // second within 2 samples.
    EXPECT_EQ(request->nextSamples()->size(), 1600u);
    EXPECT_NEAR(static_cast<double>(request->nextSamples()->size()), 1600.0, 2.0);
}

TEST(RecognitionRequestTest, EndedAudioIsReadToTheEndThenNothing) {
    auto request = RecognitionRequest::create();
    request->append({16000.0, {1, 2, 3}});
    request->endAudio();
    // Comes after endAudio, so it is dropped and the count stays 3.
    request->append({16000.0, {4, 5}});
    EXPECT_EQ(request->nextSamples(), (std::vector<std::int16_t>{1, 2, 3}));
    // Once ended audio is drained, nextSamples returns an empty optional instead of more samples.
    EXPECT_FALSE(request->nextSamples());
    EXPECT_EQ(request->appendedSampleCount(), 3u);
}

TEST(RecognitionRequestTest, CancelDropsPendingAudioAndWakesTheReader) {
    auto request = RecognitionRequest::create();
    request->append({16000.0, {1, 2, 3}});
    request->cancel();
    // The three queued samples are discarded, not handed to the reader.
    EXPECT_FALSE(request->nextSamples());
    EXPECT_TRUE(request->isCancelled());
}

TEST(RecognitionRequestTest, AwaitingSamplesTellsAudioThatStoppedComingFromNewsOfIt) {
    using std::chrono::milliseconds;
    auto request = RecognitionRequest::create();
    // With nothing queued, the wait times out and returns false.
    EXPECT_FALSE(request->awaitSamples(milliseconds(20))) << "nothing came";
    request->append({16000.0, {1, 2, 3}});
    EXPECT_TRUE(request->awaitSamples(milliseconds(0)));
    request->nextSamples();
    // Taking every queued sample leaves nothing to report, so this times out too.
    EXPECT_FALSE(request->awaitSamples(milliseconds(20))) << "all was taken";
    request->endAudio();
    // Ending the audio counts as news, so the wait returns at once with no samples queued.
    EXPECT_TRUE(request->awaitSamples(milliseconds(0)));

    auto cancelled = RecognitionRequest::create();
    cancelled->cancel();
    // Cancellation wakes a waiter the same way.
    EXPECT_TRUE(cancelled->awaitSamples(milliseconds(0)));
}

TEST(RecognitionRequestTest, IgnoresEmptyBuffersAndNonsenseRates) {
    auto request = RecognitionRequest::create();
    request->append({16000.0, {}});
    // Zero and negative rates make a buffer rejected as a whole, like the empty one.
    request->append({0.0, {1, 2}});
    request->append({-8000.0, {1, 2}});
    EXPECT_EQ(request->appendedSampleCount(), 0u);
}

} // namespace
