#pragma once

#include <optional>
#include <string>
#include <vector>

namespace demo::testing {

/// What a finished run of the demo host left behind.
struct DemoRun {
    /// The exit status, or -1 when it did not exit normally (a signal, a time-out).
    int exitCode = -1;
    /// Standard output and standard error together, in the order written.
    std::string output;
    /// The framework's console lines, which the demo keeps in its data folder's log file.
    std::string frameworkLog;
};

/// Runs the `quelvarin-demo` of this build with `arguments`, its data folder (user defaults,
/// keychain) in a fresh temporary folder, and waits at most `timeoutSeconds` for it to end.
/// `steps`, when given, are written to a script file there and passed with `--script`.
DemoRun runDemo(std::vector<std::string> arguments, const std::optional<std::string>& steps = std::nullopt,
                double timeoutSeconds = 120);

/// The checked-in step script `name` (demo/scripts/<name>).
std::string demoScript(const std::string& name);

} // namespace demo::testing
