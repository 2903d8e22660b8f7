#pragma once

#include "DemoOptions.h"

#include <vector>

namespace demo {

/// Blanks in `argv` (main's, the program's name first) what is secret of the arguments the
/// options were read from: the private key, the one-time password, the service URL's token and
/// the date of birth among the request parameters, so that the process list shows them no longer.
void blankSecretArguments(const std::vector<SecretArgument>& secrets, char** argv);

} // namespace demo
