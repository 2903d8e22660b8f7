#pragma once

#include "dispatch/RequiresCpp20.h"

#include <memory>
#include <string>
#include <string_view>

namespace foundation::inline quelvarin_platform {
class Bundle;
}

// The language additions to bundles: localised texts come from the host application's
// "<lang>.lproj" folder, with their English text as the key.

namespace quelvarin {

/// `Bundle.localizedBundle()`: the bundle of the "AppleLang" language's "lproj" folder in the host's
/// main bundle, looked up anew on every call and kept as the language bundle; null when the host
/// ships no folder for that language.
std::shared_ptr<foundation::Bundle> localizedBundle();

/// `Bundle.setLanguage(lang:)`: makes the folder of `lang` the language bundle until the next
/// `localizedBundle()`, which goes back to "AppleLang". Nothing calls it in the framework.
void setLanguage(std::string_view lang);

/// A screen text in the current language: the entry of `key` in the language bundle (the key itself
/// when the table has none). Without a language folder it is the English key text, and one console
/// line, the first time, says that the folder is missing: nothing stops for want of a translation.
std::string localizedText(std::string_view key);

/// `localizedText` without the console line: for a text looked up before anything is on screen
/// (the biometric reason, made with the entry object), so that a host that only reads the shared
/// entry object hears nothing of a folder no text of it needs yet.
std::string localizedTextUntold(std::string_view key);

} // namespace quelvarin
