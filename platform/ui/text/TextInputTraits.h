#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ui::inline quelvarin_platform {

/// The keyboard a text input asks for (values as on the platform).
enum class KeyboardType {
    defaultType = 0,
    asciiCapable = 1,
    numbersAndPunctuation = 2,
    url = 3,
    numberPad = 4,
    phonePad = 5,
    namePhonePad = 6,
    emailAddress = 7,
    decimalPad = 8,
    twitter = 9,
    webSearch = 10,
    asciiCapableNumberPad = 11,
};

/// The label of the Return key (values as on the platform).
enum class ReturnKeyType {
    defaultType = 0,
    go = 1,
    google = 2,
    join = 3,
    next = 4,
    route = 5,
    search = 6,
    send = 7,
    yahoo = 8,
    done = 9,
    emergencyCall = 10,
    continueType = 11,
};

enum class TextAutocorrectionType { defaultType = 0, no = 1, yes = 2 };
enum class TextAutocapitalizationType { none = 0, words = 1, sentences = 2, allCharacters = 3 };
enum class TextSpellCheckingType { defaultType = 0, no = 1, yes = 2 };

/// What kind of content an input holds, for the keyboard's suggestions (the platform's names).
namespace TextContentType {
inline constexpr const char* oneTimeCode = "one-time-code";
inline constexpr const char* password = "password";
inline constexpr const char* username = "username";
inline constexpr const char* emailAddress = "email";
inline constexpr const char* telephoneNumber = "tel";
} // namespace TextContentType

} // namespace ui::inline quelvarin_platform
