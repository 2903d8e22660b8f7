// What voice search recognises, held out: utterances synthesised by espeak-ng when the benchmark
// starts, in five voices and two speeds that the recogniser's settings were never measured on
// (those were tuned on en-us+m3, en-gb-x-rp and en-gb-x-gbclan at 140 to 180 words a minute).
// Every utterance is decoded by a freshly loaded decoder, as a cardholder's first press is, against
// the demo's merchants plus six Indian merchants that the dictionary lacks (pronounced from
// espeak-ng's phonemes). Counters:
// - in_list_recognised: share of merchant names recognised as themselves (goal at least 0.95);
// - out_of_list_to_phrase: share of other words and sentences turned into a merchant (goal at
//   most 0.10);
// - near_names_to_phrase: the same for words that sound almost like a merchant ("shall", "swing"),
//   reported apart because some voices say them as the merchant's name;
// - real_time_factor: decoding time over audio duration, fed as a microphone tap would (goal at
//   most 0.2; the decoders run side by side, so on a loaded machine read it as an upper bound).
// The label lists what went wrong. One iteration: the evaluation takes a minute or two.

#include "audio/Resampler.h"
#include "platform/speech/SpokenAudio.h"
#include "speech/PocketSphinxDecoder.h"
#include "speech/PocketSphinxService.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

/// The demo's merchants, then Indian ones the dictionary lacks.
const std::vector<std::string> merchants{"starbucks", "walmart", "costco",    "safeway",
                                         "spotify",   "shell",   "zomato",    "swiggy",
                                         "flipkart",  "paytm",   "bigbasket", "netflix"};
const std::vector<std::string> otherSpeech{"amazon",
                                           "uber",
                                           "target",
                                           "coffee shops near the office",
                                           "find my last payment at the mall",
                                           "groceries",
                                           "electricity bill",
                                           "restaurant",
                                           "petrol",
                                           "show my recent transactions",
                                           "pharmacy",
                                           "mcdonalds",
                                           "rent",
                                           "how much did I spend last month",
                                           "taxi",
                                           "salary credit"};
const std::vector<std::string> nearNames{"shall", "star", "spot", "cost", "swing"};
const std::vector<speech::testing::Voice> voices{
    {"en-us", 120},          {"en-us", 200},  {"en-gb", 120},  {"en-gb", 200},    {"en-gb-scotland", 120},
    {"en-gb-scotland", 200}, {"en-029", 120}, {"en-029", 200}, {"en-us+f2", 120}, {"en-us+f2", 200}};

enum class Kind { merchant, other, near };

struct Utterance {
    std::string text;
    std::string voice;
    Kind kind;
    audio::PcmBuffer sound;
};

struct Corpus {
    std::vector<Utterance> utterances;
    std::string error;

    Corpus() {
        const auto wav =
            std::filesystem::temp_directory_path() / ("speech-eval-" + std::to_string(getpid()) + ".wav");
        const auto add = [&](const std::vector<std::string>& texts, Kind kind) {
            for (const auto& voice : voices) {
                for (const std::string& text : texts) {
                    auto spoken = speech::testing::synthesize(text, wav, error, voice);
                    if (!spoken) {
                        return;
                    }
                    utterances.push_back({text, voice.name + "@" + std::to_string(voice.wordsPerMinute), kind,
                                          audio::Resampler::convert(*spoken, 16000.0)});
                }
            }
        };
        add(merchants, Kind::merchant);
        add(otherSpeech, Kind::other);
        add(nearNames, Kind::near);
        std::filesystem::remove(wav);
    }
};

struct Outcome {
    std::string recognised;
    double decodingSeconds = 0;
    bool failed = false;
};

/// `utterance` on a decoder loaded for it alone, fed in 1024-sample buffers with a hypothesis after
/// each, as the recognition service does.
Outcome decodeCold(const Utterance& utterance) {
    std::string error;
    auto decoder =
        speech::PocketSphinxDecoder::load(speech::PocketSphinxService::defaultModelDirectory, error);
    std::vector<std::string> unpronounceable;
    if (!decoder || !decoder->usePhrases(merchants, unpronounceable, error) || !unpronounceable.empty()) {
        return {"", 0, true};
    }
    const std::span<const std::int16_t> samples(utterance.sound.samples);
    const auto start = std::chrono::steady_clock::now();
    decoder->begin();
    for (std::size_t offset = 0; offset < samples.size(); offset += 1024) {
        decoder->process(samples.subspan(offset, std::min<std::size_t>(1024, samples.size() - offset)));
        benchmark::DoNotOptimize(decoder->hypothesis());
    }
    decoder->end();
    const std::string recognised = decoder->hypothesis();
    return {recognised, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            false};
}

void SpeechEvaluation(benchmark::State& state) {
    static Corpus corpus;
    if (!corpus.error.empty()) {
        state.SkipWithError(corpus.error.c_str());
        return;
    }
    for (auto _ : state) {
        std::vector<Outcome> outcomes(corpus.utterances.size());
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> workers;
        const unsigned threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
        for (unsigned t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                for (std::size_t i = next++; i < outcomes.size(); i = next++) {
                    outcomes[i] = decodeCold(corpus.utterances[i]);
                }
            });
        }
        for (std::thread& worker : workers) {
            worker.join();
        }

        int counts[3] = {};
        int wrong[3] = {};
        double decoding = 0;
        double audio = 0;
        std::string mistakes;
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            const Utterance& utterance = corpus.utterances[i];
            const Outcome& outcome = outcomes[i];
            if (outcome.failed) {
                state.SkipWithError("the decoder did not load or refused the merchants");
                return;
            }
            const auto kind = static_cast<std::size_t>(utterance.kind);
            ++counts[kind];
            const bool isWrong = utterance.kind == Kind::merchant ? outcome.recognised != utterance.text
                                                                  : !outcome.recognised.empty();
            if (isWrong) {
                ++wrong[kind];
                mistakes += " " + utterance.voice + ":" + utterance.text + "->" +
                            (outcome.recognised.empty() ? "(none)" : outcome.recognised) + ";";
            }
            decoding += outcome.decodingSeconds;
            audio += utterance.sound.duration();
        }
        const auto share = [](int part, int whole) { return whole == 0 ? 0.0 : double(part) / whole; };
        state.counters["in_list_recognised"] = share(counts[0] - wrong[0], counts[0]);
        state.counters["out_of_list_to_phrase"] = share(wrong[1], counts[1]);
        state.counters["near_names_to_phrase"] = share(wrong[2], counts[2]);
        state.counters["real_time_factor"] = audio > 0 ? decoding / audio : 0.0;
        state.counters["utterances"] = static_cast<double>(outcomes.size());
        state.SetLabel(mistakes);
    }
}
BENCHMARK(SpeechEvaluation)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace
