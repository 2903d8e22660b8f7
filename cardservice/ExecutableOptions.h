#pragma once

#include "cardservice/CardServiceOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace cardservice {

/// What the `cardservice` executable is told to do.
struct ExecutableOptions {
    CardServiceOptions service;
    /// Each `--scenario` LIST, as given (each one is known to parse).
    std::vector<std::string> scenarios;
    std::optional<std::string> fixedOtp;
    /// Where the named pipe that hands the host settings over is made: a path where nothing is yet.
    std::optional<std::string> settingsFile;
    bool help = false;
};

/// The executable's arguments, every value checked before anything starts; keys not given are
/// read from the environment, and key arguments are blanked in place (the process list shows them
/// no longer). Nothing when one is unusable: `problem` then says in one line which option and what
/// is wrong with it, never repeating a value, which may be a key.
std::optional<ExecutableOptions> parseExecutableOptions(int argc, char** argv, std::string& problem);

/// What `--help` prints.
std::string executableUsage();

} // namespace cardservice
