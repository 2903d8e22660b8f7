/*
 * Wraps frozen ICU UnicodeSets behind a shared pointer, so copies of a CharacterSet share one
 * read-only set. The named sets are built once, from ICU property patterns, in function-local
 * statics. Derived sets are cloned thawed, changed, and frozen again before being wrapped.
 */
#include "foundation/CharacterSet.h"

#include "foundation/Icu.h"

#include <unicode/uniset.h>

namespace foundation::inline quelvarin_platform {

CharacterSet CharacterSet::fromPattern(const char* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    // US_INV reads the pattern as invariant ASCII; -1 marks it as NUL-terminated.
    auto set = std::make_shared<icu::UnicodeSet>(icu::UnicodeString(pattern, -1, US_INV), status);
    // Freezing makes the set read-only, which matches the const shared pointer that every copy
    // reads through.
    set->freeze();
    return CharacterSet(std::move(set));
}

const CharacterSet& CharacterSet::letters() {
    static const CharacterSet set = fromPattern("[[:L:][:M:]]");
    return set;
}

const CharacterSet& CharacterSet::decimalDigits() {
    static const CharacterSet set = fromPattern("[:Nd:]");
    return set;
}

const CharacterSet& CharacterSet::alphanumerics() {
    static const CharacterSet set = fromPattern("[[:L:][:M:][:N:]]");
    return set;
}

const CharacterSet& CharacterSet::whitespaces() {
    static const CharacterSet set = fromPattern("[[:Zs:]\\u0009]");
    return set;
}

const CharacterSet& CharacterSet::whitespacesAndNewlines() {
    static const CharacterSet set = fromPattern("[[:Z:]\\u0009-\\u000D\\u0085]");
    return set;
}

const CharacterSet& CharacterSet::controlCharacters() {
    static const CharacterSet set = fromPattern("[[:Cc:][:Cf:]]");
    return set;
}

CharacterSet CharacterSet::charactersIn(std::string_view characters) {
    auto set = std::make_shared<icu::UnicodeSet>();
    // Adding a string adds each of its code points separately, not the string as one element.
    set->addAll(icu_support::toUnicode(characters));
    set->freeze();
    return CharacterSet(std::move(set));
}

bool CharacterSet::contains(char32_t codePoint) const {
    return set_->contains(static_cast<UChar32>(codePoint));
}

bool CharacterSet::containsAll(std::string_view text) const {
    return set_->containsAll(icu_support::toUnicode(text));
}

CharacterSet CharacterSet::inverted() const {
    // The clone is a modifiable copy, so the shared original stays untouched; the new shared_ptr
    // owns it.
    std::shared_ptr<icu::UnicodeSet> set(set_->cloneAsThawed());
    set->complement();
    set->freeze();
    return CharacterSet(std::move(set));
}

CharacterSet CharacterSet::unioned(const CharacterSet& other) const {
    std::shared_ptr<icu::UnicodeSet> set(set_->cloneAsThawed());
    set->addAll(*other.set_);
    set->freeze();
    return CharacterSet(std::move(set));
}

} // namespace foundation::inline quelvarin_platform
