#pragma once

#include <string>
#include <vector>

namespace demo {

/// The demo host's arguments (those after the program's name). scripts/demo hands them over in
/// the environment, never on a command line, as `QUELVARIN_DEMO_ARGUMENT_COUNT` and
/// `QUELVARIN_DEMO_ARGUMENT_0`...: with no argument of its own, the host reads them there and
/// removes them from its environment; otherwise its arguments are copied from `argv`.
std::vector<std::string> handedArguments(int argc, char** argv);

/// Wipes the copied arguments, which may hold secrets, once they have been read.
void wipeArguments(std::vector<std::string>& arguments);

} // namespace demo
