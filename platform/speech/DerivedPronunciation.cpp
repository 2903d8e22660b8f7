#include "speech/DerivedPronunciation.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace speech {

namespace {

struct PhoneMapping {
    std::string_view ipa;
    std::string_view phones;
};

/// IPA symbols as espeak-ng's American English writes them, longest first where one begins
/// another, with the nearest of the model's 39 phones. The flap ("ɾ", as in "water") is how
/// espeak writes an unstressed t; reduced vowels ("ə", "ɐ", "ᵻ") become the model's AH and IH.
constexpr PhoneMapping phoneMappings[] = {
    {"tʃ", "CH"},
    {"dʒ", "JH"},
    {"oʊ", "OW"},
    {"eɪ", "EY"},
    {"aɪ", "AY"},
    {"aʊ", "AW"},
    {"ɔɪ", "OY"},
    {"ɑːɹ", "AA R"},
    {"ɔːɹ", "AO R"},
    {"ɔɹ", "AO R"},
    {"ɪɹ", "IH R"},
    {"ɛɹ", "EH R"},
    {"ʊɹ", "UH R"},
    {"ɑː", "AA"},
    {"ɔː", "AO"},
    {"iː", "IY"},
    {"uː", "UW"},
    {"ɜː", "ER"},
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
    // Stress, length, syllabic marks, glottal stops and separators carry no phone of their own.
    {"ˈ", ""},
    {"ˌ", ""},
    {"ː", ""},
    {"ʔ", ""},
    {"\u0329", ""},
    {"-", ""},
    {" ", ""},
    {"\n", ""},
};

constexpr int ipaPhonemes = 2;

/// espeak-ng keeps its voice and buffers in globals: one caller at a time, initialised once.
std::mutex& espeakMutex() {
    static std::mutex mutex;
    return mutex;
}

bool espeakReady() {
    static const bool ready =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0 &&
        espeak_SetVoiceByName("en-us") == EE_OK;
    return ready;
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

std::optional<std::string> derivedPronunciation(const std::string& word) {
    std::string ipa;
    {
        const std::lock_guard lock(espeakMutex());
        if (!espeakReady()) {
            return std::nullopt;
        }
        const void* text = word.c_str();
        while (text != nullptr) {
            const char* clause = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, ipaPhonemes);
            if (clause != nullptr) {
                ipa += clause;
            }
        }
    }
    return modelPhonesFromIpa(ipa);
}

} // namespace speech
