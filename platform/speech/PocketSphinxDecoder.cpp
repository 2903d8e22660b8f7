#include "speech/PocketSphinxDecoder.h"

#include "speech/DerivedPronunciation.h"
#include "speech/PhraseGrammar.h"

#include <pocketsphinx.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/feat.h>
#include <sphinxbase/fsg_model.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>
#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace speech::inline quelvarin_platform {

namespace {

constexpr const char* grammarSearch = "phrases";
/// The same grammar with the loop's pauses dearer still, for an utterance the first search's loop
/// took speech for a pause in.
constexpr const char* dearPauseGrammarSearch = "phrases-dear-pauses";
constexpr const char* languageModelSearch = "words";
/// What the grammar's search names the step along a transition without a word (from a phrase or
/// the phone loop to the grammar's end): no word, and no time of its own.
constexpr std::string_view nullTransitionWord = "(NULL)";

/// How clearly a phrase must sound, as its words' acoustic score per 10 ms frame (in the
/// decoder's log units, 0 the best the model could give), to be a partial result. Phrases said as
/// such scored -20 to -40; a pause after "coffee shops" taken for one after "costco" left "costco"
/// at -79.
constexpr double partialPhraseScorePerFrame = -60;

/// A pause inside or after the phone loop at least this long (in 10 ms frames) and scoring below
/// this per frame is speech the loop's phones did not match: real silence scored about -7, a
/// pause over the rest of a "netflix" -39.
constexpr double loopPauseSpeechScorePerFrame = -20;
constexpr int loopPauseSpeechFrames = 10;

/// The second search's phrase wins over the first search's loop only if it sounds as clearly like
/// itself as a partial result must (`partialPhraseScorePerFrame`): other speech, without the loop's
/// cheap pauses, fits some phrase badly.
constexpr double redecodedPhraseScorePerFrame = partialPhraseScorePerFrame;

/// Pauses, the utterance's ends and noise, as the model's filler dictionary names them.
bool isFiller(std::string_view word) {
    return word.starts_with('<') || word.starts_with('[');
}

struct DecoderSetting {
    const char* name;
    const char* value;
};

/// The search's settings where they differ from PocketSphinx's defaults; the grammar's search has
/// beams of its own (`grammarBeams`). The open language model (some 130,000 words) is what costs: with the
/// defaults it decoded at about 0.2 of real time, too close to the speaker for a shared core. Each value was
/// measured on synthesised speech (bench/SpeechBenchmark.cpp) for speed and for the words it recognises; a
/// grammar's small search stays word-perfect with them.
constexpr DecoderSetting decoderSettings[] = {
    // Frame beam (default 1e-48): paths this far below the frame's best seldom win; pruning them
    // saved a quarter of the decoding time and recognised no fewer words.
    {"-beam", "1e-40"},
    // Phone-transition beam (default 1e-48), matched to the frame beam: fewer phones are entered
    // only to be pruned on the next frame; the words are unchanged.
    {"-pbeam", "1e-40"},
    // Active HMMs per frame (default 30000): the cap bounds the bursts where the lexicon tree fans
    // out (noise, unclear syllables); it saved a tenth to a fifth of the time on sentences and
    // changed no recognised word.
    {"-maxhmmpf", "5000"},
    // Silence inside speech (default 0.005): cheap silence let the phrases' way out cover the
    // syllables it could not match with silence, and turned away clear phrases.
    {"-silprob", "1e-4"},
};

/// A search's pruning: the frame, phone-transition and word-exit beams and the cap on active HMMs.
struct SearchBeams {
    double frame;
    double phone;
    double wordExit;
    long activeModels;
};

/// The grammar's search prunes all but nothing. Its way out, the phone loop, spreads over many
/// paths just below the best one; with the open language model's beams those were pruned while a
/// phrase went on, and 30 % of the speech outside the phrases became a phrase instead of 8 %
/// (measured on the development voices of bench/SpeechEvaluation.cpp, the loop's phones at 2e-3). The grammar
/// is small: its search still takes under a twentieth of real time.
constexpr SearchBeams grammarBeams{1e-80, 1e-80, 1e-60, 30000};

SearchBeams beamsOf(cmd_ln_t* config) {
    return {cmd_ln_float64_r(config, "-beam"), cmd_ln_float64_r(config, "-pbeam"),
            cmd_ln_float64_r(config, "-wbeam"), cmd_ln_int32_r(config, "-maxhmmpf")};
}

void setBeams(cmd_ln_t* config, const SearchBeams& beams) {
    cmd_ln_set_float64_r(config, "-beam", beams.frame);
    cmd_ln_set_float64_r(config, "-pbeam", beams.phone);
    cmd_ln_set_float64_r(config, "-wbeam", beams.wordExit);
    cmd_ln_set_int32_r(config, "-maxhmmpf", beams.activeModels);
}

/// How many frames (of 10 ms) the prior cepstral mean weighs against what an utterance brings: it
/// follows the speaker within a word, and no utterance depends on the ones before it. Measured
/// with 30, 100 and 300 frames on the evaluation's tuning voices.
constexpr int priorFrames = 100;

std::filesystem::path acousticModel(const std::filesystem::path& folder) {
    return folder / "en-us";
}
std::filesystem::path dictionary(const std::filesystem::path& folder) {
    return folder / "cmudict-en-us.dict";
}
std::filesystem::path languageModel(const std::filesystem::path& folder) {
    return folder / "en-us.lm.bin";
}

/// Sphinxbase never frees a little of what it allocates while loading a model and parsing a
/// grammar; those allocations are not ours to free, so the leak checker looks away meanwhile.
class LibraryAllocations {
public:
#if defined(__SANITIZE_ADDRESS__)
    LibraryAllocations() {
        __lsan_disable();
    }
    ~LibraryAllocations() {
        __lsan_enable();
    }
#else
    LibraryAllocations() {}
#endif
    LibraryAllocations(const LibraryAllocations&) = delete;
    LibraryAllocations& operator=(const LibraryAllocations&) = delete;
};

/// Lower-case words of letters (any script) and apostrophes only: nothing of the phrase can reach
/// the grammar's syntax.
std::vector<std::string> wordsOf(const std::string& phrase) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : phrase + ' ') {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalpha(byte) || c == '\'' || byte >= 0x80) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    return words;
}

/// The dictionary's name for the pronunciation of `word` after `earlier` others: "word", then
/// "word(2)", "word(3)"; the grammar's search tries each.
std::string alternateEntry(const std::string& word, std::size_t earlier) {
    return earlier == 0 ? word : word + "(" + std::to_string(earlier + 1) + ")";
}

/// A segment of the best path: its acoustic score, in the decoder's log units, over its frames.
struct AcousticScore {
    double total;
    int frames;
};

AcousticScore acousticScoreOf(ps_seg_t* segment) {
    int first = 0;
    int last = 0;
    ps_seg_frames(segment, &first, &last);
    int32 acoustic = 0;
    int32 language = 0;
    int32 backoff = 0;
    ps_seg_prob(segment, &acoustic, &language, &backoff);
    return {static_cast<double>(acoustic), last - first + 1};
}

/// The live cepstral mean the front end subtracts from each frame.
cmn_t* cepstralMean(ps_decoder_t* decoder) {
    return ps_get_feat(decoder)->cmn_struct;
}

static_assert(std::is_same_v<mfcc_t, float>, "the prior is kept as floats");

} // namespace

bool PocketSphinxDecoder::hasModel(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(acousticModel(folder), error) &&
           std::filesystem::is_regular_file(dictionary(folder), error) &&
           std::filesystem::is_regular_file(languageModel(folder), error);
}

std::unique_ptr<PocketSphinxDecoder> PocketSphinxDecoder::load(const std::filesystem::path& folder,
                                                               std::string& error) {
    if (!hasModel(folder)) {
        error = "no speech model in " + folder.string();
        return nullptr;
    }
    // The open language model (some 130,000 words) is read only when a recognition without phrases
    // needs it: a search among phrases, the usual one, starts in half the time without it.
    std::vector<std::string> arguments{
        "-hmm", acousticModel(folder).string(), "-dict", dictionary(folder).string(), "-logfn", "/dev/null"};
    for (const DecoderSetting& setting : decoderSettings) {
        arguments.insert(arguments.end(), {setting.name, setting.value});
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    LibraryAllocations untracked;
    // The library keeps one log file for the whole process and replaces it on every start: two
    // decoders starting at once on different threads closed the same file twice.
    static std::mutex startLock;
    const std::lock_guard started(startLock);
    cmd_ln_t* config = cmd_ln_parse_r(nullptr, ps_args(), static_cast<int>(argv.size()), argv.data(), TRUE);
    if (config == nullptr) {
        error = "the speech model's configuration was refused";
        return nullptr;
    }
    ps_decoder_t* decoder = ps_init(config);
    if (decoder == nullptr || !PhraseGrammar::addPhoneWords(decoder)) {
        ps_free(decoder);
        cmd_ln_free_r(config);
        error = "the speech model in " + folder.string() + " does not load";
        return nullptr;
    }
    return std::unique_ptr<PocketSphinxDecoder>(
        new PocketSphinxDecoder(config, decoder, languageModel(folder)));
}

PocketSphinxDecoder::PocketSphinxDecoder(cmd_ln_t* config, ps_decoder_t* decoder,
                                         std::filesystem::path languageModel)
    : config_(config)
    , decoder_(decoder)
    , languageModel_(std::move(languageModel)) {
    // The model's own initial mean, before anything was heard.
    cmn_t* mean = cepstralMean(decoder_);
    cepstralPrior_.resize(static_cast<std::size_t>(mean->veclen));
    cmn_live_get(mean, cepstralPrior_.data());
}

PocketSphinxDecoder::~PocketSphinxDecoder() {
    ps_free(decoder_);
    cmd_ln_free_r(config_);
}

std::vector<std::string> PocketSphinxDecoder::pronunciations(const std::string& word) {
    std::vector<std::string> pronunciations;
    for (;;) {
        const std::string entry = alternateEntry(word, pronunciations.size());
        char* pronunciation = ps_lookup_word(decoder_, entry.c_str());
        if (pronunciation == nullptr) {
            return pronunciations;
        }
        pronunciations.emplace_back(pronunciation);
        ckd_free(pronunciation);
    }
}

bool PocketSphinxDecoder::pronounce(const std::string& word) {
    if (pronounced_.contains(word)) {
        return true;
    }
    auto known = pronunciations(word);
    const auto add = [&](const std::string& pronunciation) {
        if (std::find(known.begin(), known.end(), pronunciation) == known.end() &&
            ps_add_word(decoder_, alternateEntry(word, known.size()).c_str(), pronunciation.c_str(), FALSE) >=
                0) {
            known.push_back(pronunciation);
        }
    };
    const bool inDictionary = !known.empty();
    for (const std::string& derived : derivedPronunciations(word)) {
        add(derived);
    }
    // A name the dictionary lacks may be one said letter by letter, as flite says "paytm".
    if (const auto spelled = spelledOut(word); spelled && !inDictionary) {
        add(*spelled);
    }
    // Slow speech draws a vowel out into a final l: "shell" at 100 to 160 words a minute sounded to
    // the model more like CH UW L or CH UW UH L than SH EH L, and the phone loop won. With the glided
    // alternate, 11 of the 16 "shell"s the development voices of bench/SpeechEvaluation.cpp missed
    // were recognised; more near names ("shelf") became "shell" too, which the loop's cost
    // (PhraseGrammar.cpp) was measured to make up for.
    const std::size_t spoken = known.size();
    for (std::size_t i = 0; i < spoken; ++i) {
        if (const auto glided = glidedIntoFinalL(known[i])) {
            add(*glided);
        }
    }
    if (known.empty()) {
        return false;
    }
    pronounced_.insert(word);
    return true;
}

std::vector<std::vector<std::string>>
PocketSphinxDecoder::pronounceablePhrases(const std::vector<std::string>& phrases,
                                          std::vector<std::string>& unpronounceable) {
    std::vector<std::vector<std::string>> pronounceable;
    for (const std::string& phrase : phrases) {
        auto words = wordsOf(phrase);
        bool allPronounced = !words.empty();
        for (const std::string& word : words) {
            if (!pronounce(word)) {
                allPronounced = false;
                unpronounceable.push_back(word);
            }
        }
        if (allPronounced) {
            pronounceable.push_back(std::move(words));
        }
    }
    return pronounceable;
}

bool PocketSphinxDecoder::usePhrases(const std::vector<std::string>& phrases,
                                     std::vector<std::string>& unpronounceable, std::string& error) {
    LibraryAllocations untracked;
    const auto pronounceable = pronounceablePhrases(phrases, unpronounceable);
    usesPhrases_ = !pronounceable.empty();
    if (!usesPhrases_) {
        if (!languageModelRead_) {
            languageModelRead_ = ps_set_lm_file(decoder_, languageModelSearch, languageModel_.c_str()) == 0;
        }
        if (!languageModelRead_ || ps_set_search(decoder_, languageModelSearch) != 0) {
            error = "the language model does not load";
            return false;
        }
        return true;
    }
    // A search reads its beams from the configuration when it is made: the grammar's are set for it
    // and the open language model's put back for when that is read.
    const SearchBeams openBeams = beamsOf(config_);
    setBeams(config_, grammarBeams);
    bool set = true;
    for (const auto& [search, loopPauses] :
         {std::pair{grammarSearch, PhraseGrammar::LoopPauses::dear},
          std::pair{dearPauseGrammarSearch, PhraseGrammar::LoopPauses::dearest}}) {
        fsg_model_t* grammar = PhraseGrammar::build(decoder_, pronounceable, loopPauses);
        set = set && ps_set_fsg(decoder_, search, grammar) == 0;
        fsg_model_free(grammar);
    }
    setBeams(config_, openBeams);
    if (!set || ps_set_search(decoder_, grammarSearch) != 0) {
        error = "the phrases' grammar was refused";
        return false;
    }
    return true;
}

bool PocketSphinxDecoder::begin() {
    loopStands_ = false;
    samples_.clear();
    chunkEnds_.clear();
    if (usesPhrases_ && ps_set_search(decoder_, grammarSearch) != 0) {
        return false;
    }
    inUtterance_ = startUtterance();
    return inUtterance_;
}

bool PocketSphinxDecoder::startUtterance() {
    // Every utterance starts from the model's prior, however many came before: the first one after
    // loading is recognised as well as any later one, and one speaker's level never carries over.
    if (ps_start_stream(decoder_) != 0) {
        return false;
    }
    cmn_t* mean = cepstralMean(decoder_);
    cmn_live_set(mean, cepstralPrior_.data());
    for (std::size_t i = 0; i < cepstralPrior_.size(); ++i) {
        mean->sum[i] = cepstralPrior_[i] * priorFrames;
    }
    mean->nframe = priorFrames;
    return ps_start_utt(decoder_) == 0;
}

bool PocketSphinxDecoder::process(std::span<const std::int16_t> samples) {
    if (usesPhrases_) {
        samples_.insert(samples_.end(), samples.begin(), samples.end());
        chunkEnds_.push_back(samples_.size());
    }
    return decode(samples);
}

bool PocketSphinxDecoder::decode(std::span<const std::int16_t> samples) {
    if (ps_process_raw(decoder_, samples.data(), samples.size(), FALSE, FALSE) < 0) {
        return false;
    }
    // The mean follows the speech as it comes, not only between utterances.
    cmn_live_update(cepstralMean(decoder_));
    return true;
}

std::string PocketSphinxDecoder::hypothesis() {
    const char* text = ps_get_hyp(decoder_, nullptr);
    const std::string hypothesis = text == nullptr ? std::string() : std::string(text);
    if (!usesPhrases_) {
        return hypothesis;
    }
    std::string phrase = PhraseGrammar::phraseOf(hypothesis);
    if (phrase.empty() || !inUtterance_) {
        return loopStands_ ? std::string() : phrase;
    }
    // While speech comes, the best path so far may end inside a word that is no phrase ("walgr..."
    // as "walmart") or a pause may be speech taken for one: a phrase counts before the end once a
    // pause follows it and it sounds clearly like itself.
    const BestPath path = bestPath();
    return path.endsInPause && path.phraseScorePerFrame >= partialPhraseScorePerFrame ? phrase
                                                                                      : std::string();
}

PocketSphinxDecoder::BestPath PocketSphinxDecoder::bestPath() {
    std::string last;
    double phraseScore = 0;
    int phraseFrames = 0;
    for (ps_seg_t* segment = ps_seg_iter(decoder_); segment != nullptr; segment = ps_seg_next(segment)) {
        const char* word = ps_seg_word(segment);
        if (word == nullptr || word == nullTransitionWord) {
            continue;
        }
        last = word;
        if (isFiller(last)) {
            continue;
        }
        const AcousticScore score = acousticScoreOf(segment);
        phraseScore += score.total;
        phraseFrames += score.frames;
    }
    return {last == PhraseGrammar::pauseWord, phraseFrames > 0 ? phraseScore / phraseFrames : 0.0};
}

bool PocketSphinxDecoder::end() {
    inUtterance_ = false;
    if (ps_end_utt(decoder_) != 0) {
        return false;
    }
    if (!usesPhrases_ || !loopTookSpeechForPause()) {
        return true;
    }
    // The loop won with a pause that was speech: a phrase lost to it only because a pause costs
    // less than the phrase's mismatch. The utterance again, where such pauses cost more, decides
    // fairly between the loop and the phrases.
    if (!replayIn(dearPauseGrammarSearch) || ps_end_utt(decoder_) != 0) {
        return false;
    }
    loopStands_ = bestPath().phraseScorePerFrame < redecodedPhraseScorePerFrame;
    return true;
}

std::string PocketSphinxDecoder::settle() {
    if (!usesPhrases_ || !inUtterance_) {
        return hypothesis();
    }
    if (!end()) {
        return {};
    }
    std::string phrase = hypothesis();
    // The utterance goes on from where it was, as if it had never been ended.
    loopStands_ = false;
    inUtterance_ = replayIn(grammarSearch);
    return inUtterance_ ? phrase : std::string();
}

bool PocketSphinxDecoder::replayIn(const char* search) {
    if (ps_set_search(decoder_, search) != 0 || !startUtterance()) {
        return false;
    }
    const std::span<const std::int16_t> all(samples_);
    std::size_t from = 0;
    for (const std::size_t to : chunkEnds_) {
        if (!decode(all.subspan(from, to - from))) {
            ps_end_utt(decoder_);
            return false;
        }
        from = to;
    }
    return true;
}

bool PocketSphinxDecoder::loopTookSpeechForPause() {
    bool inLoop = false;
    for (ps_seg_t* segment = ps_seg_iter(decoder_); segment != nullptr; segment = ps_seg_next(segment)) {
        const char* word = ps_seg_word(segment);
        if (word == nullptr) {
            continue;
        }
        const std::string_view name(word);
        if (PhraseGrammar::isPhoneWord(name)) {
            inLoop = true;
            continue;
        }
        if (!inLoop || name != PhraseGrammar::pauseWord) {
            continue;
        }
        const AcousticScore score = acousticScoreOf(segment);
        if (score.frames >= loopPauseSpeechFrames &&
            score.total / score.frames < loopPauseSpeechScorePerFrame) {
            ps_seg_free(segment);
            return true;
        }
    }
    return false;
}

} // namespace speech::inline quelvarin_platform
