#include "foundation/Console.h"
#include "platform/speech/SpokenAudio.h"
#include "speech/DerivedPronunciation.h"
#include "speech/PocketSphinxDecoder.h"
#include "speech/PocketSphinxService.h"
#include "speech/Recognizer.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using speech::ErrorCode;
using speech::PocketSphinxService;
using speech::RecognitionRequest;
using speech::Recognizer;

const std::vector<std::string> merchants{"starbucks", "walmart", "costco", "safeway", "spotify", "shell"};
/// An Indian issuer's merchants, none of them in the recogniser's dictionary.
const std::vector<std::string> indianMerchants{"zomato", "swiggy",    "flipkart",
                                               "paytm",  "bigbasket", "netflix"};

std::vector<std::string> allMerchants() {
    std::vector<std::string> all = merchants;
    all.insert(all.end(), indianMerchants.begin(), indianMerchants.end());
    return all;
}

/// Every handler call of one recognition, in order.
struct Transcript {
    std::vector<speech::Result> results;
    std::vector<speech::Error> errors;

    bool ended() const { return !errors.empty() || (!results.empty() && results.back().isFinal); }
};

/// The recognition ended with `phrase` as its final result.
void expectRecognised(const Transcript& transcript, const std::string& phrase) {
    ASSERT_FALSE(transcript.results.empty()) << "nothing recognised";
    EXPECT_EQ(transcript.results.back(), (speech::Result{phrase, true}));
}

/// The recognition ended with no phrase, partial or final: as after silence.
void expectNothingRecognised(const Transcript& transcript) {
    EXPECT_TRUE(transcript.results.empty()) << transcript.results.front().text;
    EXPECT_EQ(transcript.errors, (std::vector<speech::Error>{{ErrorCode::noSpeech, "No speech detected"}}));
}

/// Something said in a voice of espeak-ng's.
struct SaidInVoice {
    const char* said;
    speech::testing::Voice voice;

    std::string trace() const {
        return std::string(said) + " " + voice.name + "@" + std::to_string(voice.wordsPerMinute);
    }
};

speech::RecognitionTask::Handler recordInto(Transcript& transcript) {
    return [&transcript](const std::optional<speech::Result>& result,
                         const std::optional<speech::Error>& error) {
        if (result) {
            transcript.results.push_back(*result);
        }
        if (error) {
            transcript.errors.push_back(*error);
        }
    };
}

class PocketSphinxServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(speech::PocketSphinxDecoder::hasModel(PocketSphinxService::defaultModelDirectory))
            << "the en-US speech model is missing from " << PocketSphinxService::defaultModelDirectory
            << "; run scripts/setup (package pocketsphinx-en-us)";
        speech::Service::shared() = PocketSphinxService::create();
    }

    /// `text` said by espeak-ng, or by flite in a `FliteVoice`.
    template <typename Voice = speech::testing::Voice>
    audio::PcmBuffer spoken(const std::string& text, const Voice& voice = {}) {
        std::string error;
        auto sound = speech::testing::synthesize(text, env.dataFolder() / "spoken.wav", error, voice);
        EXPECT_TRUE(sound) << error;
        return sound.value_or(audio::PcmBuffer{});
    }

    /// Appends `sound` as a microphone tap would, in buffers of 1024 samples, then ends the audio.
    static void appendInBuffers(RecognitionRequest& request, const audio::PcmBuffer& sound) {
        for (std::size_t offset = 0; offset < sound.samples.size(); offset += 1024) {
            const auto end = std::min(offset + 1024, sound.samples.size());
            request.append({sound.sampleRate,
                            {sound.samples.begin() + static_cast<std::ptrdiff_t>(offset),
                             sound.samples.begin() + static_cast<std::ptrdiff_t>(end)}});
        }
    }

    Transcript recognize(const audio::PcmBuffer& sound, std::vector<std::string> phrases,
                         const std::string& locale = "en-US") {
        Transcript transcript;
        auto request = RecognitionRequest::create();
        request->setContextualStrings(std::move(phrases));
        auto task = Recognizer::create(locale)->recognitionTask(request, recordInto(transcript));
        appendInBuffers(*request, sound);
        task->finish();
        EXPECT_TRUE(env.runUntil([&] { return transcript.ended(); }, 60.0));
        return transcript;
    }

    ui::testing::TestEnvironment env;
};

TEST_F(PocketSphinxServiceTest, RecognisesEachMerchantWordPerfectAgainstTheirGrammar) {
    for (const char* merchant : {"starbucks", "walmart", "costco", "spotify"}) {
        SCOPED_TRACE(merchant);
        const Transcript transcript = recognize(spoken(merchant), merchants);
        ASSERT_TRUE(transcript.errors.empty()) << transcript.errors.front().localizedDescription;
        ASSERT_FALSE(transcript.results.empty());
        EXPECT_EQ(transcript.results.back(), (speech::Result{merchant, true}));
        // Everything before the final result was partial.
        EXPECT_TRUE(std::none_of(transcript.results.begin(), transcript.results.end() - 1,
                                 [](const speech::Result& result) { return result.isFinal; }));
    }
}

TEST_F(PocketSphinxServiceTest, ReportsPartialResultsOnlyWhenAsked) {
    const audio::PcmBuffer sound = spoken("starbucks walmart");
    const Transcript reported = recognize(sound, {"starbucks walmart"});
    EXPECT_GE(reported.results.size(), 2u);

    Transcript finalOnly;
    auto request = RecognitionRequest::create();
    request->setShouldReportPartialResults(false);
    request->setContextualStrings({"starbucks walmart"});
    auto task = Recognizer::create("en_US")->recognitionTask(request, recordInto(finalOnly));
    appendInBuffers(*request, sound);
    task->finish();
    ASSERT_TRUE(env.runUntil([&] { return finalOnly.ended(); }, 60.0));
    EXPECT_EQ(finalOnly.results, (std::vector<speech::Result>{{"starbucks walmart", true}}));
}

TEST_F(PocketSphinxServiceTest, GivesAFinalResultWithOpenVocabulary) {
    const Transcript transcript = recognize(spoken("pay the electricity bill"), {});
    ASSERT_TRUE(transcript.errors.empty()) << transcript.errors.front().localizedDescription;
    ASSERT_FALSE(transcript.results.empty());
    EXPECT_TRUE(transcript.results.back().isFinal);
    EXPECT_FALSE(transcript.results.back().text.empty());
}

TEST_F(PocketSphinxServiceTest, RecognisesTheClearWordsOfASentenceWithOpenVocabulary) {
    // Synthesised speech is hard for the open model; these two words it has always recognised,
    // and the decoder's pruning must not lose them.
    const Transcript transcript = recognize(spoken("show my recent transactions"), {});
    ASSERT_TRUE(transcript.errors.empty()) << transcript.errors.front().localizedDescription;
    ASSERT_FALSE(transcript.results.empty());
    EXPECT_NE(transcript.results.back().text.find("my recent"), std::string::npos)
        << transcript.results.back().text;
}

TEST_F(PocketSphinxServiceTest, SilenceEndsWithNoSpeech) {
    const Transcript transcript =
        recognize(audio::PcmBuffer{16000.0, std::vector<std::int16_t>(16000, 0)}, merchants);
    ASSERT_EQ(transcript.errors.size(), 1u);
    EXPECT_EQ(transcript.errors.front().code, ErrorCode::noSpeech);
    EXPECT_TRUE(transcript.results.empty());
}

TEST_F(PocketSphinxServiceTest, EveryEnglishLocaleUsesTheAmericanModelAndNoOtherLanguageHasOne) {
    for (const char* locale : {"en-US", "en_IN", "en-GB", "en_AU", "en"}) {
        SCOPED_TRACE(locale);
        EXPECT_TRUE(Recognizer::create(locale)->isAvailable());
    }
    const Transcript indian = recognize(spoken("starbucks"), merchants, "en_IN");
    ASSERT_FALSE(indian.results.empty());
    EXPECT_EQ(indian.results.back(), (speech::Result{"starbucks", true}));

    for (const char* locale : {"fr-FR", "de_DE", "hi-IN", "", "eng"}) {
        SCOPED_TRACE(locale);
        auto recognizer = Recognizer::create(locale);
        EXPECT_FALSE(recognizer->isAvailable());
        Transcript transcript;
        const auto task = recognizer->recognitionTask(RecognitionRequest::create(), recordInto(transcript));
        EXPECT_TRUE(transcript.errors.empty()) << "the handler runs on a later turn";
        env.runUntilIdle();
        ASSERT_EQ(transcript.errors.size(), 1u);
        EXPECT_EQ(transcript.errors.front().code, ErrorCode::unavailable);
    }
}

TEST_F(PocketSphinxServiceTest, SpeechOutsideThePhrasesBecomesNoPhraseNotEvenPartially) {
    for (const char* said : {"amazon", "uber", "coffee shops near the office"}) {
        SCOPED_TRACE(said);
        expectNothingRecognised(recognize(spoken(said), merchants));
    }
}

TEST_F(PocketSphinxServiceTest, SpeechOutsideThePhrasesInOtherVoicesBecomesNoPhrase) {
    // Each of these became a merchant while the grammar's search pruned its way out as the open
    // language model's does.
    const SaidInVoice cases[] = {
        {"walgreens", {"en-gb-x-rp", 140}},           {"walgreens", {"en-gb-x-rp", 180}},
        {"diesel", {"en-gb-x-gbcwmd", 180}},          {"bakery", {"en-us+m3", 180}},
        {"list my card payments", {"en-us+f3", 180}},
    };
    for (const SaidInVoice& utterance : cases) {
        SCOPED_TRACE(utterance.trace());
        expectNothingRecognised(recognize(spoken(utterance.said, utterance.voice), allMerchants()));
    }
}

TEST_F(PocketSphinxServiceTest, SpeechOutsideThePhrasesBecomesNoPhraseThoughItsLoopPausesCostMore) {
    // Each became a merchant ("flipkart", "paytm", "shell") while a pause inside the phone loop cost
    // what it costs around a phrase: the loop covered what its phones did not match with pauses,
    // and its phones had to be dear to keep the phrases recognised.
    const SaidInVoice cases[] = {
        {"list my card payments", {"en-gb-x-gbcwmd", 130}},
        {"pizza hut", {"en-gb-x-gbcwmd", 180}},
        {"hotel", {"en-gb-x-rp", 100}},
    };
    for (const SaidInVoice& utterance : cases) {
        SCOPED_TRACE(utterance.trace());
        expectNothingRecognised(recognize(spoken(utterance.said, utterance.voice), allMerchants()));
    }
}

TEST_F(PocketSphinxServiceTest, AMerchantIsRecognisedThoughThePhoneLoopTookPartOfItForAPause) {
    // The loop said a phone or two of "paytm" and took the rest for a pause, which cost less than
    // the merchant's mismatch: no phrase was recognised. A pause that sounds like speech sends the
    // utterance to a second search where the loop's pauses cost more.
    expectRecognised(recognize(spoken("paytm", {"en-gb-x-rp", 100}), allMerchants()), "paytm");
}

TEST_F(PocketSphinxServiceTest, AMerchantIsShownWhileHeldThoughTheRecordingEndsWithoutAPause) {
    // flite's recordings stop as the word does, and a search bar cancels its task as the press is
    // released: no pause after the name and no final result. Once the audio stops coming, what was
    // heard is decided on and shown as a partial result.
    const struct {
        const char* said;
        speech::testing::FliteVoice voice;
    } cases[] = {
        {"starbucks", {"slt"}},
        {"walmart", {"awb"}},
        {"netflix", {"kal16", 1.3}},
        {"safeway", {"rms"}},
    };
    for (const auto& [said, voice] : cases) {
        SCOPED_TRACE(std::string(said) + " " + voice.name);
        Transcript transcript;
        auto request = RecognitionRequest::create();
        request->setContextualStrings(allMerchants());
        auto task = Recognizer::create("en-US")->recognitionTask(request, recordInto(transcript));
        appendInBuffers(*request, spoken(said, voice));
        EXPECT_TRUE(env.runUntil([&] { return !transcript.results.empty(); }, 20.0)) << "nothing shown";
        task->cancel();
        ASSERT_FALSE(transcript.results.empty());
        EXPECT_EQ(transcript.results.back(), (speech::Result{said, false}));
        EXPECT_TRUE(transcript.errors.empty());
    }
}

TEST_F(PocketSphinxServiceTest, MerchantsMissingFromTheDictionaryAreRecognisedByDerivedPronunciations) {
    for (const char* merchant : {"zomato", "swiggy", "paytm"}) {
        SCOPED_TRACE(merchant);
        expectRecognised(recognize(spoken(merchant), allMerchants()), merchant);
    }
}

TEST_F(PocketSphinxServiceTest, ANameTheDictionaryLacksIsRecognisedSaidLetterByLetter) {
    // flite says "paytm" as P-A-Y-T-M: against the derived "pay-tum" alone the grammar heard
    // "bigbasket", and the phone loop won.
    for (const char* voice : {"slt", "rms", "kal16"}) {
        SCOPED_TRACE(voice);
        expectRecognised(recognize(spoken("paytm", speech::testing::FliteVoice{voice}), allMerchants()),
                         "paytm");
    }
}

TEST_F(PocketSphinxServiceTest, MerchantsAreRecognisedInVoicesThatSayThemUnlikeTheDictionary) {
    // The American voice says "spotify" as S P AA T IH F AY, the dictionary as S P AO T AH F AY: with
    // the dictionary's alone, the way out of the phrases won. The West Midlands voice ends it in OY,
    // and won the way out against the American and British pronunciations.
    const SaidInVoice cases[] = {{"spotify", {"en-us+m3", 140}},
                                 {"spotify", {"en-us+m3", 180}},
                                 {"spotify", {"en-gb-x-gbcwmd", 140}},
                                 {"spotify", {"en-gb-x-gbcwmd", 160}}};
    for (const SaidInVoice& utterance : cases) {
        SCOPED_TRACE(utterance.trace());
        expectRecognised(recognize(spoken(utterance.said, utterance.voice), allMerchants()), utterance.said);
    }
}

TEST_F(PocketSphinxServiceTest, ASlowlySaidShortMerchantIsRecognisedByTheFirstPress) {
    // Said slowly, the vowel of "shell" glides into its l: against the dictionary's SH EH L alone,
    // three phones of the loop at random sounded more like it and no phrase was recognised.
    const SaidInVoice cases[] = {{"shell", {"en-us+m3", 140}},
                                 {"shell", {"en-us+m3", 100}},
                                 {"shell", {"en-us-nyc", 130}},
                                 {"shell", {"en-us+f3", 100}}};
    for (const SaidInVoice& utterance : cases) {
        SCOPED_TRACE(utterance.trace());
        speech::Service::shared() = PocketSphinxService::create();
        expectRecognised(recognize(spoken(utterance.said, utterance.voice), allMerchants()), utterance.said);
    }
}

TEST_F(PocketSphinxServiceTest, AWordThatCannotBePronouncedIsNamedOnceAndOnlyItsPhraseIsLeftOut) {
    // A merchant written in Devanagari: espeak-ng reads it as Hindi, whose sounds the American
    // model does not have.
    const std::vector<std::string> phrases{"starbucks", "\u091C\u093C\u094B\u092E\u0948\u091F\u094B"};
    for (int press = 0; press < 2; ++press) {
        const Transcript transcript = recognize(spoken("starbucks"), phrases);
        ASSERT_FALSE(transcript.results.empty());
        EXPECT_EQ(transcript.results.back(), (speech::Result{"starbucks", true}));
    }
    const auto& lines = foundation::Console::shared().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Speech recognition cannot pronounce \"" + phrases[1] +
                             "\"; phrases with it are not recognised"),
              1)
        << foundation::Console::shared().text();
}

TEST_F(PocketSphinxServiceTest, TheFirstUtteranceAfterLoadingIsRecognisedAsLaterOnesAre) {
    // Slow American "costco" is where a decoder that adapted between utterances went wrong while it
    // was new ("shell", "starbucks"): the same recording first, then after others, ends the same
    // way, and never as another merchant.
    for (const int wordsPerMinute : {120, 140}) {
        SCOPED_TRACE(wordsPerMinute);
        speech::Service::shared() = PocketSphinxService::create();
        const audio::PcmBuffer slow = spoken("costco", {"en-us", wordsPerMinute});
        const Transcript cold = recognize(slow, merchants);
        for (const char* merchant : {"walmart", "safeway", "spotify"}) {
            recognize(spoken(merchant), merchants);
        }
        const Transcript warm = recognize(slow, merchants);
        EXPECT_EQ(cold.results, warm.results);
        EXPECT_EQ(cold.errors, warm.errors);
        for (const speech::Result& result : cold.results) {
            EXPECT_EQ(result.text, "costco");
        }
    }
}

TEST(DerivedPronunciationTest, MapsEspeakPhonemesOntoTheModelsPhones) {
    EXPECT_EQ(speech::modelPhonesFromIpa("\u0283\u02C8\u025Bl"), "SH EH L");
    // Sounds the model lacks (an aspirated, a uvular and a retroflex consonant), and no sound at all.
    EXPECT_FALSE(speech::modelPhonesFromIpa("z\u02B0\u03C7o\u02D0m\u02C8\u025B\u02D0\u0288o\u02D0"));
    EXPECT_FALSE(speech::modelPhonesFromIpa("\u02C8"));
}

TEST(DerivedPronunciationTest, MapsOtherEnglishAccentsVowelsOntoTheAmericanOnes) {
    const struct {
        const char* ipa;
        const char* phones;
    } cases[] = {
        {"k\u02C8\u0252stk\u0259\u028A", "K AA S T K OW"},           // British "costco"
        {"k\u02C8\u0252stk\u028C\u028A", "K AA S T K OW"},           // West Midlands "costco"
        {"z\u0259m\u02C8a:to\u02D0", "Z AH M AA T OW"},              // Scottish "zomato"
        {"s\u02C8e\u02D0fwe\u02D0", "S EY F W EY"},                  // Scottish "safeway"
        {"st\u02C8\u0251\u0259b\u028Cks", "S T AA B AH K S"},        // Caribbean "starbucks"
        {"b\u02C8\u026A\u0261baask\u026At", "B IH G B AA S K IH T"}, // Caribbean "bigbasket"
        {"m\u02C8\u028C\u0289\u03B8", "M AW TH"},                    // Scottish "mouth"
        {"l\u02C8\u025Bt\u025C", "L EH T AH"},                       // Scottish "letter"
        {"t\u032A\u02C8\u026A\u014B", "T IH NG"},                    // Caribbean "thing"
    };
    for (const auto& [ipa, phones] : cases) {
        SCOPED_TRACE(ipa);
        EXPECT_EQ(speech::modelPhonesFromIpa(ipa), phones);
    }
}

TEST(DerivedPronunciationTest, GlidesOnlyFromAFullVowelIntoAFinalL) {
    const struct {
        const char* phones;
        std::optional<std::string> glided;
    } cases[] = {
        {"SH EH L", "SH EH UH L"},
        {"HH OW T EH L", "HH OW T EH UH L"},
        {"IY L", "IY UH L"},
        {"G ER L", "G ER UH L"},
        // A reduced vowel, a consonant or nothing before the l; an l not at the end.
        {"L EH V AH L", std::nullopt},
        {"M IH L K", std::nullopt},
        {"K AA R L", std::nullopt},
        {"L", std::nullopt},
        {"P UH L", std::nullopt},
    };
    for (const auto& [phones, glided] : cases) {
        SCOPED_TRACE(phones);
        EXPECT_EQ(speech::glidedIntoFinalL(phones), glided);
    }
}

TEST(DerivedPronunciationTest, SpellsOutWordsOfEnglishLettersOnly) {
    EXPECT_EQ(speech::spelledOut("paytm"), "P IY EY W AY T IY EH M");
    EXPECT_EQ(speech::spelledOut("QXZ"), "K Y UW EH K S Z IY");
    for (const char* word : {"", "o'neil", "caf\u00E9", "7eleven"}) {
        SCOPED_TRACE(word);
        EXPECT_FALSE(speech::spelledOut(word));
    }
}

TEST(DerivedPronunciationTest, GivesEachAccentsPronunciationOnceAmericanFirst) {
    const struct {
        const char* word;
        std::vector<std::string> pronunciations;
    } cases[] = {
        {"zomato", {"Z AH M AA T OW"}},
        {"swiggy", {"S W IH G IY"}},
        // American with its r after the vowel, British and West Midlands without.
        {"flipkart", {"F L IH P K AA R T", "F L IH P K AA T"}},
        {"walmart", {"W AO L M AA R T", "W AA L M AA T"}},
        // Every accent says it alike: one pronunciation.
        {"shell", {"SH EH L"}},
        // American and British alike, West Midlands ending in OY.
        {"spotify", {"S P AA T IH F AY", "S P AA T IH F OY"}},
    };
    for (const auto& [word, pronunciations] : cases) {
        SCOPED_TRACE(word);
        EXPECT_EQ(speech::derivedPronunciations(word), pronunciations);
    }
    // A merchant in Devanagari: espeak-ng reads it as Hindi in every accent.
    EXPECT_TRUE(speech::derivedPronunciations("\u091C\u093C\u094B\u092E\u0948\u091F\u094B").empty());
}

TEST(PocketSphinxDecoderTest, PhraseWordsGetEachAccentsPronunciationBesideTheDictionarys) {
    std::string error;
    auto decoder = speech::PocketSphinxDecoder::load(PocketSphinxService::defaultModelDirectory, error);
    ASSERT_TRUE(decoder) << error;
    const struct {
        const char* word;
        std::vector<std::string> pronunciations;
    } cases[] = {
        // The dictionary's American one first, then the British one without the r, then the West
        // Midlands one, its "u" as in "book".
        {"starbucks", {"S T AA R B AH K S", "S T AA B AH K S", "S T AA B UH K S"}},
        // The dictionary's two, then espeak-ng's American and British ones.
        {"target", {"T AA R G AH T", "T ER G AH T", "T AA R G IH T", "T AA G IH T"}},
        // The dictionary has it as both accents say it, and slow speech glides into its l.
        {"shell", {"SH EH L", "SH EH UH L"}},
        // Missing from the dictionary: derived only, said as a word and letter by letter.
        {"flipkart", {"F L IH P K AA R T", "F L IH P K AA T", "EH F EH L AY P IY K EY EY AA R T IY"}},
    };
    std::vector<std::string> phrases;
    for (const auto& [word, pronunciations] : cases) {
        phrases.emplace_back(word);
    }
    // A second press with the same phrases adds nothing.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        std::vector<std::string> unpronounceable;
        ASSERT_TRUE(decoder->usePhrases(phrases, unpronounceable, error)) << error;
        EXPECT_TRUE(unpronounceable.empty());
        for (const auto& [word, pronunciations] : cases) {
            SCOPED_TRACE(word);
            EXPECT_EQ(decoder->pronunciations(word), pronunciations);
        }
    }
}

TEST_F(PocketSphinxServiceTest, AMissingModelMakesEnUsUnavailable) {
    speech::Service::shared() = PocketSphinxService::create(env.dataFolder() / "no-model");
    EXPECT_FALSE(Recognizer::create("en-US")->isAvailable());
}

TEST_F(PocketSphinxServiceTest, CancelMidStreamDeliversNothingMore) {
    const audio::PcmBuffer sound = spoken("starbucks walmart costco");
    Transcript transcript;
    auto request = RecognitionRequest::create();
    request->setContextualStrings(merchants);
    auto task = Recognizer::create("en-US")->recognitionTask(request, recordInto(transcript));
    const auto half = static_cast<std::ptrdiff_t>(sound.samples.size() / 2);
    request->append({sound.sampleRate, {sound.samples.begin(), sound.samples.begin() + half}});
    task->cancel();
    request->append({sound.sampleRate, {sound.samples.begin() + half, sound.samples.end()}});
    task->finish();
    EXPECT_EQ(task->state(), speech::RecognitionTask::State::cancelled);
    // Dropping the service waits for its worker, so whatever it posted is on the main queue now.
    speech::Service::shared() = nullptr;
    env.runUntilIdle();
    EXPECT_TRUE(transcript.results.empty());
    EXPECT_TRUE(transcript.errors.empty());
}

} // namespace
