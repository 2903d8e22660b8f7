#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string>
#include <string_view>
#include <vector>

typedef struct ps_decoder_s ps_decoder_t;
typedef struct fsg_model_s fsg_model_t;

namespace speech::inline quelvarin_platform {

/// The grammar of a recognition limited to phrases, with a way out: beside the phrases runs a loop
/// of single phones, each at a fixed cost, which wins when the speech matches no phrase better than
/// it matches phones at random; pauses inside and after it cost more than around a phrase, so that
/// speech the loop's phones do not match is not taken for a pause. A hypothesis through the loop is no
/// phrase: speech outside the phrases is not forced into the nearest of them.
class PhraseGrammar {
public:
    /// The word a hypothesis names a pause by, as the model's filler dictionary has it.
    static constexpr const char* pauseWord = "<sil>";
    /// Adds the loop's one-phone words to the decoder's dictionary; once per decoder.
    static bool addPhoneWords(ps_decoder_t* decoder);
    /// What a pause inside and after the phone loop costs.
    enum class LoopPauses {
        /// Dearer than around a phrase: the first search.
        dear,
        /// Dearer still, for a second search when the first one's loop took speech for a pause.
        dearest,
    };
    /// A grammar of `phrases` (each a list of dictionary words) and the phone loop; null when it
    /// cannot be built. The caller frees it with `fsg_model_free`.
    static fsg_model_t* build(ps_decoder_t* decoder, const std::vector<std::vector<std::string>>& phrases,
                              LoopPauses loopPauses);
    /// Whether a word of a hypothesis is one of the loop's phones.
    static bool isPhoneWord(std::string_view word);
    /// The phrase a hypothesis of this grammar names; empty when it went through the phone loop.
    static std::string phraseOf(const std::string& hypothesis);
};

} // namespace speech::inline quelvarin_platform
