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
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace demo::testing {

namespace {

/// A folder of its own under the system's temporary folder, removed with the object.
class TemporaryFolder {
public:
    TemporaryFolder() {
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

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (auto& text : texts) {
        list.push_back(text.data());
    }
    list.push_back(nullptr);
    return list;
}

} // namespace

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
    auto argv = pointers(argumentTexts);
    auto envp = pointers(environmentTexts);

    int output[2];
    if (pipe(output) != 0) {
        return run;
    }
    int input[2] = {-1, -1};
    if (launch.input && pipe(input) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (launch.input) {
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&actions, input[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (launch.input) {
        close(input[0]);
        if (spawned && write(input[1], launch.input->data(), launch.input->size()) < 0) {
            close(input[1]);
            input[1] = -1;
        }
    }
    // The person stops typing once what they waited for is shown, or they give up waiting.
    const auto inputDeadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(launch.inputSeconds);
    const auto endInput = [&] {
        if (input[1] >= 0) {
            close(input[1]);
            input[1] = -1;
        }
    };
    if (!spawned) {
        endInput();
        close(output[0]);
        return run;
    }

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(launch.timeoutSeconds);
    bool timedOut = false;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        if (input[1] >= 0 && (std::chrono::steady_clock::now() >= inputDeadline ||
                              (launch.inputEnds && launch.inputEnds(run.output)))) {
            endInput();
        }
        pollfd readable{output[0], POLLIN, 0};
        if (poll(&readable, 1, static_cast<int>(std::min<long long>(left.count(), 200))) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t count = read(output[0], buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        run.output.append(buffer, static_cast<std::size_t>(count));
        if (launch.watch) {
            launch.watch(pid, run.output);
        }
    }
    endInput();
    close(output[0]);
    if (timedOut) {
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = !timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream log(dataHome.path() + "/quelvarin/quelvarin-demo.log");
    run.frameworkLog.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    return run;
}

std::string demoScript(const std::string& name) {
    return std::string(QUELVARIN_DEMO_SCRIPTS) + "/" + name;
}

} // namespace demo::testing
