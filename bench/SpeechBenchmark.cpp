// The recogniser's real-time factor: decoding time over audio duration, on a few seconds of
// synthesised speech fed as a microphone tap would (1024-sample buffers, a hypothesis after each),
// against a grammar of merchant names and with the open language model. Below 1 keeps up with the
// speaker; the goal is at most 0.2. The decoder is loaded once, outside the measurement; the
// counter reads as seconds of processing per second of audio. Five repetitions: read the median,
// the machine is shared. Every pass is decoded as the first after loading, so the label (the
// recognised text) is the same in each. bench/SpeechEvaluation.cpp measures what is recognised.

#include "audio/Resampler.h"
#include "platform/speech/SpokenAudio.h"
#include "speech/PocketSphinxDecoder.h"
#include "speech/PocketSphinxService.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {

const std::vector<std::string> benchmarkMerchants{"starbucks", "walmart", "costco", "safeway",
                                                  "spotify",   "shell",   "target"};
const std::string spokenText = "starbucks walmart costco safeway spotify shell target";

struct Fixture {
    std::unique_ptr<speech::PocketSphinxDecoder> decoder;
    audio::PcmBuffer speech;
    std::string error;

    Fixture() {
        const auto wav =
            std::filesystem::temp_directory_path() / ("speech-bench-" + std::to_string(getpid()) + ".wav");
        if (auto spoken = speech::testing::synthesize(spokenText, wav, error)) {
            speech = audio::Resampler::convert(*spoken, 16000.0);
        }
        std::filesystem::remove(wav);
        if (error.empty()) {
            decoder =
                speech::PocketSphinxDecoder::load(speech::PocketSphinxService::defaultModelDirectory, error);
        }
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void recognise(benchmark::State& state, const std::vector<std::string>& phrases) {
    Fixture& f = fixture();
    if (!f.decoder) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    const std::span<const std::int16_t> samples(f.speech.samples);
    std::string text;
    for (auto _ : state) {
        std::string error;
        std::vector<std::string> unpronounceable;
        f.decoder->usePhrases(phrases, unpronounceable, error);
        f.decoder->begin();
        for (std::size_t offset = 0; offset < samples.size(); offset += 1024) {
            f.decoder->process(samples.subspan(offset, std::min<std::size_t>(1024, samples.size() - offset)));
            benchmark::DoNotOptimize(f.decoder->hypothesis());
        }
        f.decoder->end();
        text = f.decoder->hypothesis();
    }
    state.counters["audio_s"] = f.speech.duration();
    // Seconds of processing per second of audio.
    state.counters["real_time_factor"] =
        benchmark::Counter(f.speech.duration() * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(text);
}

void RecogniseMerchantGrammar(benchmark::State& state) {
    // The whole utterance is one of the phrases, so that the grammar follows all of the audio.
    std::vector<std::string> phrases = benchmarkMerchants;
    phrases.push_back(spokenText);
    recognise(state, phrases);
}
BENCHMARK(RecogniseMerchantGrammar)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void RecogniseOpenVocabulary(benchmark::State& state) {
    recognise(state, {});
}
BENCHMARK(RecogniseOpenVocabulary)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
