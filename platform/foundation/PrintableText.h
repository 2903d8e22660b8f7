#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string>
#include <string_view>

namespace foundation::inline quelvarin_platform {

/// `text` written so that it stays one value on one line of a terminal or a log, whoever wrote it
/// (a card service's reply, a configuration): a backslash and a double quote escaped (`\\`, `\"`),
/// control characters as `\n`, `\r`, `\t` or `\x1b`, the C1 controls, the line and paragraph
/// separators and the bidirectional controls (which reorder what a terminal shows after them) as
/// `\u{202e}`, and each byte that is not UTF-8 as `\xff`. Every other character, in any script, is
/// kept as it is.
std::string printableText(std::string_view text);

/// The same for lines of a console or a log, which keep their line breaks, tabs, quotes and
/// backslashes: only what a terminal would act on rather than show is escaped.
std::string printableLines(std::string_view text);

/// `printableText` between double quotes: `"GRACE\" text=\"5412"` is one quoted value.
std::string quotedText(std::string_view text);

} // namespace foundation::inline quelvarin_platform
