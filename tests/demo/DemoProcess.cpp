/*
 * Runs the demo executable as a child process for tests and gathers its output, exit code, whether
 * its terminal echoed, and the log it wrote. runDemo gives the child an environment whose
 * XDG_DATA_HOME is a fresh temporary folder. It connects standard input, output and error either
 * to a pseudo-terminal, when lines are to be typed, or to pipes. It then spawns the child and
 * polls the output until end of file or the deadline, sending input and calling the launch's
 * callbacks along the way. With atFirstOutput set, the output pipe is filled beforehand so that
 * the child's first write blocks, and those filler bytes are later dropped from the captured
 * output.
 */
#include "demo/DemoProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// The parent's environment, which environmentWith walks to copy the variables it does not replace.
extern char** environ;

namespace demo::testing {

namespace {

/// A folder of its own under the system's temporary folder, removed with the object.
class TemporaryFolder {
public:
    // If mkdtemp fails, path_ stays empty.
    TemporaryFolder() {
        // mkdtemp rewrites the six X's in place, which is why it gets the string's writable
        // buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "quelvarin-demo-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// The parent's environment with the data folder moved to `dataHome` and `added` ("NAME=value")
/// in place of what the parent had under those names.
std::vector<std::string> environmentWith(const std::string& dataHome, const std::vector<std::string>& added) {
    // Entries in `added` come first, then XDG_DATA_HOME, and a parent entry is dropped when it
    // starts with any of their "NAME=" prefixes; with {"LANG=C"}, the parent's LANG=… is dropped
    // but LANGUAGE=… is kept. An added entry without '=' gives an empty prefix, which matches
    // every parent entry.
    std::vector<std::string> variables = added;
    variables.push_back("XDG_DATA_HOME=" + dataHome);
    const auto replaced = [&](std::string_view entry) {
        return std::any_of(variables.begin(), variables.end(), [&](const std::string& variable) {
            return entry.starts_with(variable.substr(0, variable.find('=') + 1));
        });
    };
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!replaced(*entry)) {
            variables.emplace_back(*entry);
        }
    }
    return variables;
}

// The pointers aim into the strings of `texts`, so that vector must stay alive and unchanged while
// they are used; the trailing null ends the list as exec-style arrays need.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (auto& text : texts) {
        list.push_back(text.data());
    }
    list.push_back(nullptr);
    return list;
}

/// Fills the pipe that `end` writes to, so that the next write to it waits for a read; how many
/// bytes that took.
std::size_t fillPipe(int end) {
    const int flags = fcntl(end, F_GETFL);
    // Non-blocking, so a full pipe makes write fail instead of waiting; the original flags come
    // back at the end.
    fcntl(end, F_SETFL, flags | O_NONBLOCK);
    std::size_t filled = 0;
    // Pages first, then bytes: the last page's room too.
    for (const std::size_t chunk : {std::size_t{4096}, std::size_t{1}}) {
        const std::string bytes(chunk, ' ');
        // On Linux, where PIPE_BUF is 4096, a non-blocking pipe write of that size is all or
        // nothing, so the page pass stops with up to a page free, and the one-byte pass fills the
        // rest.
        while (write(end, bytes.data(), chunk) == static_cast<ssize_t>(chunk)) {
            filled += chunk;
        }
    }
    fcntl(end, F_SETFL, flags);
    return filled;
}

/// Waits until `pid` is in a write to its standard output or error, or has ended; whether it got
/// there before `deadline`.
bool waitForWrite(pid_t pid, auto deadline) {
    // /proc/<pid>/syscall starts with the call number, then the arguments in hex; a first argument
    // of 1 or 2 means a write to standard output or error.
    const std::string writing = std::to_string(SYS_write) + " 0x";
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
        std::string call;
        // An unreadable or empty file ends the wait with false, so the caller skips its
        // atFirstOutput callback.
        if (!std::getline(file, call) || call.empty()) {
            return false;
        }
        if (call.starts_with(writing + "1 ") || call.starts_with(writing + "2 ")) {
            return true;
        }
        usleep(500);
    }
    return false;
}

} // namespace

// Reads until read returns 0, so files that report no size, as /proc files do, are read whole. An
// open failure and a read error both give an empty string.
std::string processFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    std::string text;
    char chunk[4096];
    ssize_t got = 0;
    while ((got = read(fd, chunk, sizeof chunk)) > 0) {
        text.append(chunk, static_cast<size_t>(got));
    }
    close(fd);
    return got < 0 ? std::string() : text;
}

std::string commandLineOf(pid_t pid) {
    // The arguments come back separated by NUL bytes, just as the file holds them.
    return processFile("/proc/" + std::to_string(pid) + "/cmdline");
}

DemoRun runDemo(std::vector<std::string> arguments, const std::optional<std::string>& steps,
                double timeoutSeconds) {
    DemoLaunch launch;
    launch.arguments = std::move(arguments);
    launch.steps = steps;
    launch.timeoutSeconds = timeoutSeconds;
    return runDemo(launch);
}

DemoRun runDemo(const DemoLaunch& launch) {
    DemoRun run;
    // The folder is removed when runDemo returns, so the log is read from it before that.
    TemporaryFolder dataHome;
    auto arguments = launch.arguments;
    if (launch.steps) {
        const std::string script = dataHome.path() + "/steps.txt";
        std::ofstream(script) << *launch.steps;
        arguments.insert(arguments.end(), {"--script", script});
    }
    std::vector<std::string> argumentTexts{launch.executable};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = environmentWith(dataHome.path(), launch.environment);
    // Built only after both vectors are complete, since the pointers aim into their strings.
    auto argv = pointers(argumentTexts);
    auto envp = pointers(environmentTexts);

    // The parent's ends: where it reads the output and where it types (at a terminal, the same).
    int output = -1;
    int input = -1;
    // The child's ends, closed in the parent once it started.
    std::vector<int> childEnds;
    // Bytes of the parent's own ahead of the child's output, which keep its first write waiting.
    std::size_t heldBytes = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (launch.workingFolder) {
        posix_spawn_file_actions_addchdir_np(&actions, launch.workingFolder->c_str());
    }
    const bool atTerminal = !launch.typing.empty();
    if (atTerminal) {
        // One master descriptor serves for both reading output and typing.
        output = input = posix_openpt(O_RDWR | O_NOCTTY);
        const char* name =
            output >= 0 && grantpt(output) == 0 && unlockpt(output) == 0 ? ptsname(output) : nullptr;
        if (name == nullptr) {
            posix_spawn_file_actions_destroy(&actions);
            return run;
        }
        // The slave end is opened as standard input, then copied onto output and error, so all
        // three share the terminal.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, name, O_RDWR | O_NOCTTY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
    } else {
        int outputPipe[2];
        int inputPipe[2] = {-1, -1};
        // Without launch.input there is no input pipe and the child reads /dev/null, which ends at
        // once.
        if (pipe(outputPipe) != 0 || (launch.input && pipe(inputPipe) != 0)) {
            posix_spawn_file_actions_destroy(&actions);
            return run;
        }
        if (launch.input) {
            posix_spawn_file_actions_adddup2(&actions, inputPipe[0], STDIN_FILENO);
            // The child must not hold the write end, or it would never see end of file when the
            // parent closes it.
            posix_spawn_file_actions_addclose(&actions, inputPipe[1]);
            input = inputPipe[1];
            childEnds.push_back(inputPipe[0]);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        }
        posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, outputPipe[0]);
        output = outputPipe[0];
        childEnds.push_back(outputPipe[1]);
        if (launch.atFirstOutput) {
            // Filled before spawning; heldBytes records how many filler bytes to strip from the
            // first reads.
            heldBytes = fillPipe(outputPipe[1]);
        }
    }
    pid_t pid = -1;
    // argv[0] doubles as the executable path; posix_spawn does not search PATH.
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // With these closed, a read of 0 on the output means every writer in the child has closed it.
    for (const int end : childEnds) {
        close(end);
    }
    // True only when a single write took the whole text.
    const auto type = [&](const std::string& text) {
        return write(input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    };
    bool typing = input >= 0;
    // The person stops typing once what they waited for is shown, or they give up waiting: at a
    // terminal with the end-of-file key, on a pipe by closing it.
    const auto inputDeadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(launch.inputSeconds);
    const auto endInput = [&] {
        if (typing) {
            if (atTerminal) {
                type("\x04");
            } else {
                close(input);
            }
            typing = false;
        }
    };
    // Piped input is written in full before any output is read; if that write falls short, the
    // pipe is closed.
    if (spawned && launch.input && !atTerminal && !type(*launch.input)) {
        endInput();
    }
    std::size_t nextLine = 0;
    std::size_t typedAfter = 0;
    // At a terminal, types each line whose cue is shown; true when none is left.
    const auto typeCuedLines = [&] {
        for (; nextLine < launch.typing.size(); ++nextLine) {
            const auto& [after, line] = launch.typing[nextLine];
            // Each cue is searched for only after the previous cue, so two identical cues need the
            // text shown twice.
            const auto cue = run.output.find(after, typedAfter);
            if (cue == std::string::npos) {
                return false;
            }
            typedAfter = cue + after.size();
            type(line + "\n");
        }
        return true;
    };
    // With no child there is nothing to wait for; exitCode keeps its default.
    if (!spawned) {
        endInput();
        close(output);
        return run;
    }

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(launch.timeoutSeconds);
    if (launch.started) {
        launch.started(pid);
    }
    if (launch.atFirstOutput && waitForWrite(pid, deadline)) {
        launch.atFirstOutput(pid);
    }
    bool timedOut = false;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        // Input ends at inputDeadline, or when inputEnds accepts the output; at a terminal, only
        // once every cued line has been typed.
        if (typing &&
            (std::chrono::steady_clock::now() >= inputDeadline ||
             ((!atTerminal || typeCuedLines()) && launch.inputEnds && launch.inputEnds(run.output)))) {
            endInput();
        }
        pollfd readable{output, POLLIN, 0};
        // Waits at most 200 ms, so the input deadline and the cues are checked again while the
        // child is silent.
        if (poll(&readable, 1, static_cast<int>(std::min<long long>(left.count(), 200))) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t count = read(output, buffer, sizeof buffer);
        // 0 is end of file; on a pseudo-terminal master, a closed slave usually gives an error,
        // which also ends the loop.
        if (count <= 0) {
            break;
        }
        // E.g. with 65536 held bytes, a 4096-byte read keeps nothing and leaves 61440 held.
        const auto held = std::min(heldBytes, static_cast<std::size_t>(count));
        heldBytes -= held;
        run.output.append(buffer + held, static_cast<std::size_t>(count) - held);
        if (launch.watch) {
            launch.watch(pid, run.output);
        }
    }
    endInput();
    termios settings{};
    // Read before the master is closed, since tcgetattr needs the open descriptor.
    run.terminalEchoes = atTerminal && tcgetattr(output, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
    close(output);
    if (timedOut) {
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // -1 stands for a timeout or any end other than a normal exit.
    run.exitCode = !timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream log(dataHome.path() + "/quelvarin/quelvarin-demo.log");
    run.frameworkLog.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    return run;
}

// Joins a script name onto the folder named by QUELVARIN_DEMO_SCRIPTS.
std::string demoScript(const std::string& name) {
    return std::string(QUELVARIN_DEMO_SCRIPTS) + "/" + name;
}

} // namespace demo::testing
