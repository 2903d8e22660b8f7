#pragma once

#include "dispatch/RequiresCpp20.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

typedef struct cmd_ln_s cmd_ln_t;
typedef struct ps_decoder_s ps_decoder_t;

namespace speech::inline quelvarin_platform {

/// A PocketSphinx decoder on one acoustic model, dictionary and language model, switchable to a
/// grammar of given phrases. Each utterance is recognised as if it were the first: nothing adapts
/// from one to the next. One utterance at a time; not thread-safe.
class PocketSphinxDecoder {
public:
    /// Null with the reason in `error` when the model's files are missing or do not load.
    static std::unique_ptr<PocketSphinxDecoder> load(const std::filesystem::path& modelDirectory,
                                                     std::string& error);
    /// The files a model folder must hold (acoustic model, dictionary, language model).
    static bool hasModel(const std::filesystem::path& modelDirectory);
    ~PocketSphinxDecoder();
    PocketSphinxDecoder(const PocketSphinxDecoder&) = delete;
    PocketSphinxDecoder& operator=(const PocketSphinxDecoder&) = delete;

    /// Recognises one of `phrases` or nothing (speech outside them is no phrase), or with the open
    /// language model when `phrases` is empty. Each word gets pronunciations derived from its spelling
    /// in several English accents, beside the dictionary's; a word that cannot be pronounced is added to
    /// `unpronounceable` and its phrase left out (all of them left out: the open language model).
    bool usePhrases(const std::vector<std::string>& phrases, std::vector<std::string>& unpronounceable,
                    std::string& error);
    /// The model's phones for each pronunciation of `word` the recogniser knows, its dictionary's
    /// first, then their alternates and those derived for phrases; empty for a word it cannot say.
    std::vector<std::string> pronunciations(const std::string& word);
    bool begin();
    bool process(std::span<const std::int16_t> samples);
    /// The best hypothesis so far (or final, after `end`): with phrases, one of them or empty, and
    /// before the end only once a pause follows a clearly said phrase; empty when nothing was
    /// recognised.
    std::string hypothesis();
    /// Ends the utterance. With phrases, when the phone loop won by taking speech for a pause, the
    /// utterance is decoded again where the loop's pauses cost more, and a phrase that then sounds
    /// clearly like itself is the result.
    bool end();
    /// The result `end` would give for the utterance so far, for audio that stopped coming without
    /// ending; the utterance then goes on as if nothing had been decided. Empty when no phrase.
    std::string settle();

private:
    PocketSphinxDecoder(cmd_ln_t* config, ps_decoder_t* decoder, std::filesystem::path languageModel);
    /// Whether `word` can be said: the dictionary's pronunciations and those derived in each accent
    /// (added as alternates when new), or derived ones only for a word the dictionary lacks; each
    /// ending in a full vowel and l also glided into the l, as slow speech says it.
    bool pronounce(const std::string& word);
    /// The best path so far: whether it ends in a pause, and its words' mean acoustic score per
    /// frame (fillers left out).
    struct BestPath {
        bool endsInPause;
        double phraseScorePerFrame;
    };
    BestPath bestPath();
    /// Starts the current search on an utterance from the model's prior cepstral mean.
    bool startUtterance();
    bool decode(std::span<const std::int16_t> samples);
    /// The utterance so far again, from its start, in `search`, piece by piece as it came.
    bool replayIn(const char* search);
    /// Whether the final best path went through the phone loop and took speech for a pause there.
    bool loopTookSpeechForPause();
    std::vector<std::vector<std::string>> pronounceablePhrases(const std::vector<std::string>& phrases,
                                                               std::vector<std::string>& unpronounceable);

    cmd_ln_t* config_;
    ps_decoder_t* decoder_;
    std::filesystem::path languageModel_;
    /// Words given their derived pronunciations already.
    std::unordered_set<std::string> pronounced_;
    bool languageModelRead_ = false;
    /// The cepstral mean each utterance starts from.
    std::vector<float> cepstralPrior_;
    bool usesPhrases_ = false;
    /// The utterance so far, and where each piece given to `process` ended, to decode it again
    /// exactly as it came.
    std::vector<std::int16_t> samples_;
    std::vector<std::size_t> chunkEnds_;
    /// Whether the first search's loop stands: the second search's phrase did not sound clearly.
    bool loopStands_ = false;
    bool inUtterance_ = false;
};

} // namespace speech::inline quelvarin_platform
