#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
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
    /// Run at a terminal: whether it echoed what is typed once the demo had ended.
    bool terminalEchoes = false;
};

/// How to start the demo host.
struct DemoLaunch {
    std::vector<std::string> arguments;
    /// Written to a script file in the data folder and passed with `--script`.
    std::optional<std::string> steps;
    double timeoutSeconds = 120;
    /// Variables added to the environment ("NAME=value").
    std::vector<std::string> environment;
    /// Called with the process and its output so far each time it prints, while it runs.
    std::function<void(pid_t, const std::string&)> watch;
    /// Called with the process as soon as it has started.
    std::function<void(pid_t)> started;
    /// Called with the process while its first write of output waits: the output is kept full until
    /// the call returns, so the process is caught alive at the moment it first says something (a
    /// refusal, before it exits). Not at a terminal (`typing`).
    std::function<void(pid_t)> atFirstOutput;
    /// What a person types at the terminal; the input stays open (the person thinks) until
    /// `inputEnds` holds for the output so far or `inputSeconds` pass, then ends.
    std::optional<std::string> input;
    std::function<bool(const std::string&)> inputEnds;
    double inputSeconds = 30;
    /// A line a person types at a terminal once the output shows `after`.
    struct TypedLine {
        std::string after;
        std::string line;
    };
    /// When not empty, the demo runs at a terminal of its own (a pseudo-terminal) in place of
    /// `input`: its standard input is a terminal, which echoes what is typed into the output as a
    /// person's does. The lines are typed one by one, each once the output shows its `after` past
    /// where the previous one's was; the input ends once all are typed and `inputEnds` holds, or
    /// when `inputSeconds` pass.
    std::vector<TypedLine> typing;
    /// The program to start: the demo host of this build unless told.
    std::string executable = QUELVARIN_DEMO_EXECUTABLE;
    /// The folder it starts in (where the person stands), when not the test's own.
    std::optional<std::string> workingFolder;
};

/// Runs the `quelvarin-demo` of this build as `launch` says, its data folder (user defaults,
/// keychain) in a fresh temporary folder, and waits at most the time-out for it to end.
DemoRun runDemo(const DemoLaunch& launch);
/// The same with `arguments` and, when given, `steps`.
DemoRun runDemo(std::vector<std::string> arguments, const std::optional<std::string>& steps = std::nullopt,
                double timeoutSeconds = 120);

/// What a file under /proc holds, read at once; empty when the process has gone meanwhile
/// (a read then fails with "No such process", which a stream would throw).
std::string processFile(const std::string& path);

/// The process's arguments as the process list shows them, NULs between them; empty once it has gone.
std::string commandLineOf(pid_t pid);

/// The checked-in step script `name` (demo/scripts/<name>).
std::string demoScript(const std::string& name);

} // namespace demo::testing
