#include "speech/DerivedPronunciation.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace speech::inline quelvarin_platform {

namespace {

struct PhoneMapping {
    std::string_view ipa;
    std::string_view phones;
};

/// IPA symbols as espeak-ng's English accents write them, longest first where one begins another,
/// with the nearest of the model's 39 phones. The flap ("ɾ", as in "water") is how espeak writes an
/// unstressed t; reduced vowels ("ə", "ɐ", "ᵻ", an unstressed "ɜ") become the model's AH and IH. The
/// model knows American vowels only: British "əʊ", Scottish "oː" and "eː" and West Midlands "ʌʊ" are
/// its OW and EY, the open "aː" and Caribbean "ɑə" its AA.
constexpr PhoneMapping phoneMappings[] = {
    {"tʃ", "CH"},
    {"dʒ", "JH"},
    {"oʊ", "OW"},
    {"əʊ", "OW"},
    {"ʌʊ", "OW"},
    {"eɪ", "EY"},
    {"eː", "EY"},
    {"aɪ", "AY"},
    {"aʊ", "AW"},
    {"ʌʉ", "AW"},
    {"ɔɪ", "OY"},
    {"ɑːɹ", "AA R"},
    {"ɔːɹ", "AO R"},
    {"ɔɹ", "AO R"},
    {"ɪɹ", "IH R"},
    {"ɛɹ", "EH R"},
    {"ʊɹ", "UH R"},
    {"ɑə", "AA"},
    {"aː", "AA"},
    {"a:", "AA"},
    {"aa", "AA"},
    {"ɑː", "AA"},
    {"ɔː", "AO"},
    {"iː", "IY"},
    {"uː", "UW"},
    {"ɜː", "ER"},
    {"ɜ", "AH"},
    {"ɚ", "ER"},
    {"ɝ", "ER"},
    {"ɑ", "AA"},
    {"ɒ", "AA"},
    {"ɔ", "AO"},
    {"æ", "AE"},
    {"ʌ", "AH"},
    {"ə", "AH"},
    {"ɐ", "AH"},
    {"ᵻ", "IH"},
    {"ɛ", "EH"},
    {"ɪ", "IH"},
    {"i", "IY"},
    {"u", "UW"},
    {"ʉ", "UW"},
    {"ʊ", "UH"},
    {"e", "EH"},
    {"o", "OW"},
    {"a", "AE"},
    {"ɾ", "T"},
    {"ɹ", "R"},
    {"r", "R"},
    {"l", "L"},
    {"ɫ", "L"},
    {"m", "M"},
    {"n", "N"},
    {"ŋ", "NG"},
    {"p", "P"},
    {"b", "B"},
    {"t", "T"},
    {"d", "D"},
    {"k", "K"},
    {"ɡ", "G"},
    {"g", "G"},
    {"f", "F"},
    {"v", "V"},
    {"θ", "TH"},
    {"ð", "DH"},
    {"s", "S"},
    {"z", "Z"},
    {"ʃ", "SH"},
    {"ʒ", "ZH"},
    {"h", "HH"},
    {"j", "Y"},
    {"w", "W"},
    {"x", "K"},
    // Stress, length, syllabic and dental marks, glottal stops and separators carry no phone of
    // their own.
    {"ˈ", ""},
    {"ˌ", ""},
    {"ː", ""},
    {":", ""},
    {"ʔ", ""},
    {"\u0329", ""},
    {"\u032A", ""},
    {"-", ""},
    {" ", ""},
    {"\n", ""},
};

constexpr int ipaPhonemes = 2;

/// The English accents a word is pronounced in, as espeak-ng's voices: American ("en-us"), as the
/// model and its dictionary are, then British ("en"), without the r after a vowel ("flipkart" as
/// F L IH P K AA T), then West Midlands ("en-gb-x-gbcwmd"), whose diphthongs move furthest from
/// the American ones ("spotify" ending in OY, "paytm" with a long EY). Other accents as well
/// recognised no more phrases and turned more other speech into one (bench/SpeechEvaluation.md).
constexpr const char* accents[] = {"en-us", "en", "en-gb-x-gbcwmd"};

/// espeak-ng keeps its voice and buffers in globals: one caller at a time, initialised once.
std::mutex& espeakMutex() {
    static std::mutex mutex;
    return mutex;
}

bool espeakReady() {
    static const bool ready =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0;
    return ready;
}

/// espeak-ng's IPA for `word` in the voice set last; the caller holds the mutex.
std::string ipaOf(const std::string& word) {
    std::string ipa;
    const void* text = word.c_str();
    while (text != nullptr) {
        const char* clause = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, ipaPhonemes);
        if (clause != nullptr) {
            ipa += clause;
        }
    }
    return ipa;
}

} // namespace

std::optional<std::string> modelPhonesFromIpa(std::string_view ipa) {
    std::string phones;
    while (!ipa.empty()) {
        const PhoneMapping* match = nullptr;
        for (const PhoneMapping& mapping : phoneMappings) {
            if (ipa.starts_with(mapping.ipa)) {
                match = &mapping;
                break;
            }
        }
        if (match == nullptr) {
            return std::nullopt;
        }
        if (!match->phones.empty()) {
            phones += (phones.empty() ? "" : " ") + std::string(match->phones);
        }
        ipa.remove_prefix(match->ipa.size());
    }
    if (phones.empty()) {
        return std::nullopt;
    }
    return phones;
}

std::optional<std::string> glidedIntoFinalL(std::string_view phones) {
    // The model's vowels but the reduced AH and UH, which need no glide.
    constexpr std::string_view fullVowels[] = {"AA", "AE", "AO", "AW", "AY", "EH", "ER",
                                               "EY", "IH", "IY", "OW", "OY", "UW"};
    for (const std::string_view vowel : fullVowels) {
        const std::string ending = " " + std::string(vowel) + " L";
        if (phones.ends_with(ending) || phones == ending.substr(1)) {
            return std::string(phones.substr(0, phones.size() - 2)) + " UH L";
        }
    }
    return std::nullopt;
}

std::optional<std::string> spelledOut(std::string_view word) {
    // The names of the letters a to z, in the model's phones.
    constexpr std::string_view letterNames[] = {"EY",
                                                "B IY",
                                                "S IY",
                                                "D IY",
                                                "IY",
                                                "EH F",
                                                "JH IY",
                                                "EY CH",
                                                "AY",
                                                "JH EY",
                                                "K EY",
                                                "EH L",
                                                "EH M",
                                                "EH N",
                                                "OW",
                                                "P IY",
                                                "K Y UW",
                                                "AA R",
                                                "EH S",
                                                "T IY",
                                                "Y UW",
                                                "V IY",
                                                "D AH B AH L Y UW",
                                                "EH K S",
                                                "W AY",
                                                "Z IY"};
    std::string phones;
    for (const char c : word) {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (letter < 'a' || letter > 'z') {
            return std::nullopt;
        }
        phones += (phones.empty() ? "" : " ") + std::string(letterNames[letter - 'a']);
    }
    if (phones.empty()) {
        return std::nullopt;
    }
    return phones;
}

std::vector<std::string> derivedPronunciations(const std::string& word) {
    std::vector<std::string> pronunciations;
    const std::lock_guard lock(espeakMutex());
    if (!espeakReady()) {
        return pronunciations;
    }
    for (const char* accent : accents) {
        if (espeak_SetVoiceByName(accent) != EE_OK) {
            continue;
        }
        const auto phones = modelPhonesFromIpa(ipaOf(word));
        if (phones &&
            std::find(pronunciations.begin(), pronunciations.end(), *phones) == pronunciations.end()) {
            pronunciations.push_back(*phones);
        }
    }
    return pronunciations;
}

} // namespace speech::inline quelvarin_platform
