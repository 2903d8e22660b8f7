#include "speech/PhraseGrammar.h"

#include <pocketsphinx.h>
#include <sphinxbase/cmd_ln.h>
#include <sphinxbase/fsg_model.h>

#include <string_view>

namespace speech::inline quelvarin_platform {

namespace {

constexpr const char* grammarName = "phrases";
/// Phrase words are letters and apostrophes, and the model's dictionary has no colon: these names
/// never meet a real word.
constexpr std::string_view phoneWordPrefix = "phone:";

constexpr const char* modelPhones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH",
                                       "EH", "ER", "EY", "F",  "G",  "HH", "IH", "IY", "JH", "K",
                                       "L",  "M",  "N",  "NG", "OW", "OY", "P",  "R",  "S",  "SH",
                                       "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};

/// What each phone of the loop costs, as a probability: the bar a phrase must clear to be taken
/// for what was said. Dearer, and speech outside the phrases becomes the nearest phrase; cheaper,
/// and phrases said in a voice the model fits less well go through the loop. Chosen so that it
/// carries over between unlike families of speech (bench/SpeechEvaluation.md).
constexpr double phoneLoopProbability = 1.1e-2;

/// What a pause costs inside and after the loop, as a probability; elsewhere (before anything is
/// said, between a phrase's words and after it) the decoder's `-silprob`. A pause is a cheap stand-in
/// for speech that no phone matches well: at the decoder's pause cost the loop covered most of a
/// slow "book a cab to the airport" with one pause, and the closure in a slow "costco" with a pause
/// between two of its phones, so the loop's phones had to be dear for other speech to go through
/// them, and phrases were turned away.
constexpr double loopPauseProbability = 1e-5;

/// The loop's pauses in the second search, which runs only when the first one's loop took speech
/// for a pause (PocketSphinxDecoder.cpp): dear enough that the loop must say that speech with phones.
constexpr double dearestLoopPauseProbability = 1e-8;

/// The grammar's weight on its probabilities, PocketSphinx's default language weight.
constexpr float languageWeight = 6.5f;

std::string phoneWord(const char* phone) {
    return std::string(phoneWordPrefix) + phone;
}

} // namespace

bool PhraseGrammar::addPhoneWords(ps_decoder_t* decoder) {
    for (const char* phone : modelPhones) {
        if (ps_add_word(decoder, phoneWord(phone).c_str(), phone, FALSE) < 0) {
            return false;
        }
    }
    return true;
}

fsg_model_t* PhraseGrammar::build(ps_decoder_t* decoder, const std::vector<std::vector<std::string>>& phrases,
                                  LoopPauses loopPauses) {
    // States: 0 starts, 1 ends, 2 is the phone loop, 3 follows every phrase, then the inner states
    // of each phrase.
    constexpr int start = 0;
    constexpr int end = 1;
    constexpr int loop = 2;
    constexpr int afterPhrase = 3;
    int states = 4;
    for (const auto& words : phrases) {
        states += static_cast<int>(words.size()) - 1;
    }
    logmath_t* logmath = ps_get_logmath(decoder);
    fsg_model_t* grammar = fsg_model_init(grammarName, logmath, languageWeight, states);
    grammar->start_state = start;
    grammar->final_state = end;
    const auto cost = [&](double probability) {
        return static_cast<int32>(logmath_log(logmath, probability) * languageWeight);
    };

    const int32 phraseCost = cost(1.0 / static_cast<double>(phrases.size()));
    int next = afterPhrase + 1;
    for (const auto& words : phrases) {
        int from = start;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const int to = i + 1 == words.size() ? afterPhrase : next++;
            fsg_model_trans_add(grammar, from, to, i == 0 ? phraseCost : 0,
                                fsg_model_word_add(grammar, words[i].c_str()));
            from = to;
        }
    }
    const int32 phoneCost = cost(phoneLoopProbability);
    for (const char* phone : modelPhones) {
        const int32 word = fsg_model_word_add(grammar, phoneWord(phone).c_str());
        fsg_model_trans_add(grammar, start, loop, phoneCost, word);
        fsg_model_trans_add(grammar, loop, loop, phoneCost, word);
    }
    fsg_model_null_trans_add(grammar, loop, end, 0);
    fsg_model_null_trans_add(grammar, afterPhrase, end, 0);
    // The search gives every state the same pauses, and noise at -fillprob (1e-8), unless the
    // grammar has pauses of its own: it has, and the loop's are dearer.
    const auto pause = static_cast<float32>(cmd_ln_float32_r(ps_get_config(decoder), "-silprob"));
    const auto loopPause = static_cast<float32>(loopPauses == LoopPauses::dear ? loopPauseProbability
                                                                               : dearestLoopPauseProbability);
    for (int state = 0; state < states; ++state) {
        const bool inLoop = state == loop || state == end;
        fsg_model_add_silence(grammar, pauseWord, state, inLoop ? loopPause : pause);
    }
    return grammar;
}

bool PhraseGrammar::isPhoneWord(std::string_view word) {
    return word.starts_with(phoneWordPrefix);
}

std::string PhraseGrammar::phraseOf(const std::string& hypothesis) {
    return hypothesis.find(phoneWordPrefix) == std::string::npos ? hypothesis : std::string();
}

} // namespace speech::inline quelvarin_platform
