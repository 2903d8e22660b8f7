#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

typedef struct cmd_ln_s cmd_ln_t;
typedef struct ps_decoder_s ps_decoder_t;

namespace speech {

/// A PocketSphinx decoder on one acoustic model, dictionary and language model, switchable to a
/// grammar of given phrases. One utterance at a time; not thread-safe.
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

    /// Recognises against a grammar of `phrases` (those whose words the dictionary knows), or with
    /// the open language model when none is left.
    bool usePhrases(const std::vector<std::string>& phrases, std::string& error);
    bool begin();
    bool process(std::span<const std::int16_t> samples);
    /// The best hypothesis so far (or final, after `end`), empty when nothing was recognised.
    std::string hypothesis();
    bool end();

private:
    PocketSphinxDecoder(cmd_ln_t* config, ps_decoder_t* decoder);
    std::vector<std::string> knownPhrases(const std::vector<std::string>& phrases);

    cmd_ln_t* config_;
    ps_decoder_t* decoder_;
    std::string languageModelSearch_;
};

} // namespace speech
