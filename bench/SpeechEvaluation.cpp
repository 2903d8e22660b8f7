// What voice search recognises: utterances synthesised when the benchmark starts, each decoded by
// a freshly loaded decoder, as a cardholder's first press is, against the demo's merchants plus six
// Indian merchants that the dictionary lacks (pronounced from espeak-ng's phonemes). Two families
// of speech, from two synthesizers that make speech in unlike ways:
// - SpeechEvaluation/espeak_ng: espeak-ng's formant voices, twelve voices and accents from 100 to
//   220 words a minute, in two sets with out-of-list speech and near names of their own;
// - SpeechEvaluation/flite: flite's voices slt, rms, awb and kal16 at their own rate and 1.3 times
//   slower, with the out-of-list speech and near names of both espeak-ng sets. flite's recordings
//   end as the speech does, without a pause after it.
// The recogniser's constants are chosen so that they carry over from one family to the other:
// bench/SpeechEvaluation.md records how, and what each family gave.
// Counters:
// - in_list_recognised: share of merchant names recognised as themselves (goal at least 0.90 in
//   each family, and at least 0.80 for each voice: the counters named after the voices);
// - out_of_list_to_phrase: share of other words and sentences turned into a merchant (goal at
//   most 0.10);
// - near_names_to_phrase: the same for words that sound almost like a merchant ("shall", "swing"),
//   reported apart because some voices say them as the merchant's name;
// - in_list_partial: share of merchant names shown as partial results before the final one;
// - partial_to_wrong_phrase: share of all utterances where a partial result named a phrase other
//   than the merchant said (the final result may have been right);
// - real_time_factor: decoding time over audio duration, fed as a microphone tap would (goal at
//   most 0.2; the decoders run side by side, so on a loaded machine read it as an upper bound).
// The label lists what went wrong ("->" the final result, "~>" a partial one). One iteration each:
// a family takes a few minutes.

#include "audio/Resampler.h"
#include "platform/speech/SpokenAudio.h"
#include "speech/PocketSphinxDecoder.h"
#include "speech/PocketSphinxService.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <variant>

namespace {

/// The demo's merchants, then Indian ones the dictionary lacks.
const std::vector<std::string> merchants{"starbucks", "walmart", "costco",    "safeway",
                                         "spotify",   "shell",   "zomato",    "swiggy",
                                         "flipkart",  "paytm",   "bigbasket", "netflix"};

using speech::testing::FliteVoice;
using speech::testing::Voice;
using AnyVoice = std::variant<Voice, FliteVoice>;

/// Speech to recognise, apart from the merchants.
struct SpeechSet {
    /// Words and sentences outside the merchants.
    std::vector<std::string> otherSpeech;
    /// Words that sound almost like a merchant.
    std::vector<std::string> nearNames;
    std::vector<AnyVoice> voices;
};

const std::vector<std::string> firstOtherSpeech{"amazon",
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
const std::vector<std::string> firstNearNames{"shall", "star", "spot", "cost", "swing"};
const std::vector<std::string> secondOtherSpeech{"google",
                                                 "lyft",
                                                 "walgreens",
                                                 "book a cab to the airport",
                                                 "what did I buy yesterday",
                                                 "supermarket",
                                                 "internet bill",
                                                 "hotel",
                                                 "diesel",
                                                 "list my card payments",
                                                 "bakery",
                                                 "pizza hut",
                                                 "insurance",
                                                 "how much did I pay for fuel this week",
                                                 "parking",
                                                 "refund"};
const std::vector<std::string> secondNearNames{"shelf", "start", "spotted", "cosy", "swim"};

std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// espeak-ng, first set: five voices at 120 and 200 words a minute.
const SpeechSet espeakFirst{firstOtherSpeech,
                            firstNearNames,
                            {Voice{"en-us", 120}, Voice{"en-us", 200}, Voice{"en-gb", 120},
                             Voice{"en-gb", 200}, Voice{"en-gb-scotland", 120}, Voice{"en-gb-scotland", 200},
                             Voice{"en-029", 120}, Voice{"en-029", 200}, Voice{"en-us+f2", 120},
                             Voice{"en-us+f2", 200}}};

/// espeak-ng, second set: seven other voices, mostly at 140, 160 and 180 words a minute, some slow
/// and fast.
const SpeechSet espeakSecond{
    secondOtherSpeech,
    secondNearNames,
    {Voice{"en-us+m3", 140},       Voice{"en-us+m3", 160},       Voice{"en-us+m3", 180},
     Voice{"en-gb-x-rp", 140},     Voice{"en-gb-x-rp", 160},     Voice{"en-gb-x-rp", 180},
     Voice{"en-gb-x-gbclan", 140}, Voice{"en-gb-x-gbclan", 160}, Voice{"en-gb-x-gbclan", 180},
     Voice{"en-gb-x-gbcwmd", 140}, Voice{"en-gb-x-gbcwmd", 160}, Voice{"en-gb-x-gbcwmd", 180},
     Voice{"en-us+f3", 140},       Voice{"en-us+f3", 160},       Voice{"en-us+f3", 180},
     Voice{"en-us+m3", 100},       Voice{"en-us+m3", 220},       Voice{"en-gb-x-rp", 100},
     Voice{"en-gb-x-rp", 220},     Voice{"en-gb-x-gbclan", 100}, Voice{"en-gb-x-gbcwmd", 130},
     Voice{"en-us+f3", 100},       Voice{"en-us-nyc", 100},      Voice{"en-us-nyc", 130},
     Voice{"en-us-nyc", 160},      Voice{"en-us-nyc", 220},      Voice{"en-us+f4", 130}}};

/// flite: its four voices at their own rate and 1.3 times slower.
const SpeechSet fliteVoices{joined(firstOtherSpeech, secondOtherSpeech),
                            joined(firstNearNames, secondNearNames),
                            {FliteVoice{"slt", 1.0}, FliteVoice{"slt", 1.3}, FliteVoice{"rms", 1.0},
                             FliteVoice{"rms", 1.3}, FliteVoice{"awb", 1.0}, FliteVoice{"awb", 1.3},
                             FliteVoice{"kal16", 1.0}, FliteVoice{"kal16", 1.3}}};

/// The voice's name, and its speed: "en-us+f3@140" (words a minute), "slt*1.3" (durations stretched).
struct VoiceLabel {
    std::string name;
    std::string withSpeed;
};

VoiceLabel labelOf(const AnyVoice& voice) {
    if (const auto* espeak = std::get_if<Voice>(&voice)) {
        return {espeak->name, espeak->name + "@" + std::to_string(espeak->wordsPerMinute)};
    }
    const auto& flite = std::get<FliteVoice>(voice);
    std::ostringstream speed;
    speed << flite.name << "*" << flite.durationStretch;
    return {flite.name, speed.str()};
}

enum class Kind { merchant, other, near };

struct Utterance {
    std::string text;
    VoiceLabel voice;
    Kind kind;
    audio::PcmBuffer sound;
};

struct Corpus {
    std::vector<Utterance> utterances;
    std::string error;

    explicit Corpus(const std::vector<SpeechSet>& family) {
        const auto wav =
            std::filesystem::temp_directory_path() / ("speech-eval-" + std::to_string(getpid()) + ".wav");
        const auto add = [&](const SpeechSet& set, const std::vector<std::string>& texts, Kind kind) {
            for (const AnyVoice& voice : set.voices) {
                for (const std::string& text : texts) {
                    auto spoken = std::visit(
                        [&](const auto& synthesizer) {
                            return speech::testing::synthesize(text, wav, error, synthesizer);
                        },
                        voice);
                    if (!spoken) {
                        return;
                    }
                    utterances.push_back(
                        {text, labelOf(voice), kind, audio::Resampler::convert(*spoken, 16000.0)});
                }
            }
        };
        for (const SpeechSet& set : family) {
            add(set, merchants, Kind::merchant);
            add(set, set.otherSpeech, Kind::other);
            add(set, set.nearNames, Kind::near);
        }
        std::filesystem::remove(wav);
    }
};

struct Outcome {
    std::string recognised;
    /// Each phrase a partial result named, in order, once.
    std::vector<std::string> partials;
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
        return {"", {}, 0, true};
    }
    const std::span<const std::int16_t> samples(utterance.sound.samples);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> partials;
    decoder->begin();
    for (std::size_t offset = 0; offset < samples.size(); offset += 1024) {
        decoder->process(samples.subspan(offset, std::min<std::size_t>(1024, samples.size() - offset)));
        std::string partial = decoder->hypothesis();
        if (!partial.empty() && std::find(partials.begin(), partials.end(), partial) == partials.end()) {
            partials.push_back(std::move(partial));
        }
    }
    decoder->end();
    const std::string recognised = decoder->hypothesis();
    return {recognised, std::move(partials),
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), false};
}

void evaluate(benchmark::State& state, const std::vector<SpeechSet>& family) {
    const Corpus corpus(family);
    if (!corpus.error.empty()) {
        state.SkipWithError(corpus.error.c_str());
        return;
    }
    for (auto _ : state) {
        std::vector<Outcome> outcomes(corpus.utterances.size());
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> workers;
        // At most three: the machine is shared.
        const unsigned threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 3u);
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
        int wrongPartials = 0;
        int merchantsShownEarly = 0;
        double decoding = 0;
        double audio = 0;
        std::string mistakes;
        /// Merchants said and recognised, by voice.
        std::map<std::string, std::pair<int, int>> byVoice;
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
                mistakes += " " + utterance.voice.withSpeed + ":" + utterance.text + "->" +
                            (outcome.recognised.empty() ? "(none)" : outcome.recognised) + ";";
            }
            if (utterance.kind == Kind::merchant) {
                auto& [said, recognised] = byVoice[utterance.voice.name];
                ++said;
                recognised += isWrong ? 0 : 1;
            }
            if (utterance.kind == Kind::merchant &&
                std::find(outcome.partials.begin(), outcome.partials.end(), utterance.text) !=
                    outcome.partials.end()) {
                ++merchantsShownEarly;
            }
            for (const std::string& partial : outcome.partials) {
                if (utterance.kind != Kind::merchant || partial != utterance.text) {
                    ++wrongPartials;
                    mistakes += " " + utterance.voice.withSpeed + ":" + utterance.text + "~>" + partial + ";";
                    break;
                }
            }
            decoding += outcome.decodingSeconds;
            audio += utterance.sound.duration();
        }
        const auto share = [](int part, int whole) { return whole == 0 ? 0.0 : double(part) / whole; };
        state.counters["in_list_recognised"] = share(counts[0] - wrong[0], counts[0]);
        state.counters["out_of_list_to_phrase"] = share(wrong[1], counts[1]);
        state.counters["near_names_to_phrase"] = share(wrong[2], counts[2]);
        state.counters["in_list_partial"] = share(merchantsShownEarly, counts[0]);
        state.counters["partial_to_wrong_phrase"] = share(wrongPartials, static_cast<int>(outcomes.size()));
        state.counters["real_time_factor"] = audio > 0 ? decoding / audio : 0.0;
        state.counters["utterances"] = static_cast<double>(outcomes.size());
        for (const auto& [voice, merchantsOfVoice] : byVoice) {
            state.counters[voice] = share(merchantsOfVoice.second, merchantsOfVoice.first);
        }
        state.SetLabel(mistakes);
    }
}
BENCHMARK_CAPTURE(evaluate, espeak_ng, std::vector<SpeechSet>{espeakFirst, espeakSecond})
    ->Name("SpeechEvaluation/espeak_ng")
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(evaluate, flite, std::vector<SpeechSet>{fliteVoices})
    ->Name("SpeechEvaluation/flite")
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
