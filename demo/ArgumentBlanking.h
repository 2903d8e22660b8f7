#pragma once

namespace demo {

/// Blanks in `argv` (main's, the program's name first) what is secret among its arguments: the
/// private key, the one-time password, the service URL's token and the date of birth among the
/// request parameters, so that the process list shows them no longer. It reads the option names
/// alone, not whether the arguments make sense, so it runs first, on arguments already copied:
/// a refusal that comes after leaves nothing secret there. A value that only looks like one of
/// those options (another option's) has the argument after it blanked too; the copy is what is read.
void blankSecretArguments(int argc, char** argv);

} // namespace demo
