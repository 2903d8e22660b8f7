#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace speech {

/// Pronunciations for words the recogniser's dictionary lacks (merchant names such as "zomato"):
/// espeak-ng's American English phonemes, mapped onto the acoustic model's phone set.

/// The model's phones ("Z AH M AA T OW") for `word`; nothing when espeak-ng gives no phonemes or
/// one of them has no counterpart in the model (a word of another script, say). Thread-safe.
std::optional<std::string> derivedPronunciation(const std::string& word);

/// The model's phones for IPA text as espeak-ng writes it (stress marks and length ignored);
/// nothing when a symbol has no counterpart.
std::optional<std::string> modelPhonesFromIpa(std::string_view ipa);

} // namespace speech
