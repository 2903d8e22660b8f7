#pragma once

#include "dispatch/RequiresCpp20.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace speech::inline quelvarin_platform {

/// Pronunciations of words in the English accents a cardholder may speak, for words the
/// recogniser's dictionary lacks (merchant names such as "zomato") and beside the dictionary's
/// American ones: espeak-ng's phonemes, mapped onto the acoustic model's phone set.

/// The model's phones ("Z AH M AA T OW") for `word` in each accent, American first, each distinct
/// one once; an accent whose phonemes have no counterpart in the model (a word of another script,
/// say) gives none, so the list is empty when no accent gives any. Thread-safe.
std::vector<std::string> derivedPronunciations(const std::string& word);

/// `phones` ("SH EH L") with the glide a slow speaker makes from a full vowel into a final l, the
/// model's UH between them ("SH EH UH L"); nothing when the word does not end in a full vowel and l.
std::optional<std::string> glidedIntoFinalL(std::string_view phones);

/// The model's phones for `word` said letter by letter ("P IY EY W AY T IY EH M" for "paytm"), as
/// names made of letters are often said; nothing for a word of other characters than English letters.
std::optional<std::string> spelledOut(std::string_view word);

/// The model's phones for IPA text as espeak-ng writes it (stress marks and length ignored);
/// nothing when a symbol has no counterpart.
std::optional<std::string> modelPhonesFromIpa(std::string_view ipa);

} // namespace speech::inline quelvarin_platform
