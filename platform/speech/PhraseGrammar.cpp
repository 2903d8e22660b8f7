#include "speech/PhraseGrammar.h"

#include <pocketsphinx.h>
#include <sphinxbase/fsg_model.h>

#include <string_view>

namespace speech {

namespace {

constexpr const char* grammarName = "phrases";
/// Phrase words are letters and apostrophes, and the model's dictionary has no colon: these names
/// never meet a real word.
constexpr std::string_view phoneWordPrefix = "phone:";

constexpr const char* modelPhones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH",
                                       "EH", "ER", "EY", "F",  "G",  "HH", "IH", "IY", "JH", "K",
                                       "L",  "M",  "N",  "NG", "OW", "OY", "P",  "R",  "S",  "SH",
                                       "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};

/// What each phone of the loop costs, as a probability. Measured on synthesised speech in voices
/// and speeds apart from those of the held-out evaluation (bench/SpeechEvaluation.cpp): dearer,
/// and speech outside the phrases becomes a phrase; cheaper, and the phrases themselves go through
/// the loop. At 3e-3, 95 % of the phrases were recognised and 6 % of other speech became one; at
/// 2e-3, 97 % and 8 %, and a British "coffee shops near the office" became "costco"; at 1e-3,
/// 14 % of other speech became a phrase. With slow and fast voices measured too, at 3e-3: 92.0 %,
/// 5.6 % and 48 % of the near names ("shelf" as "shell"); then with phrase words' glided
/// alternates (a vowel drawn out into a final l): at 3e-3, 95.4 %, 6.3 % and 56 %; at 4e-3,
/// 95.1 %, 5.3 % and 51 %; at 5e-3, 94.4 %, 4.4 % and 48 %.
constexpr double phoneLoopProbability = 5e-3;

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

fsg_model_t* PhraseGrammar::build(ps_decoder_t* decoder,
                                  const std::vector<std::vector<std::string>>& phrases) {
    // States: 0 starts, 1 ends, 2 is the phone loop, then the inner states of each phrase.
    constexpr int start = 0;
    constexpr int end = 1;
    constexpr int loop = 2;
    int states = 3;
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
    int next = loop + 1;
    for (const auto& words : phrases) {
        int from = start;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const int to = i + 1 == words.size() ? end : next++;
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
    return grammar;
}

std::string PhraseGrammar::phraseOf(const std::string& hypothesis) {
    return hypothesis.find(phoneWordPrefix) == std::string::npos ? hypothesis : std::string();
}

} // namespace speech
