// The local card service as a process: serves until a signal ends it. Its one line on standard
// output is the JSON of the host settings that match it, the app's private key and the URL's token
// among them, written only to a pipe (the host that starts it reads it) or a file only its owner
// may read; or with --settings-file the path of a named pipe that hands them over once. Nothing
// else it prints carries card data, passwords or keys, and it leaves no core dump.

#include "cardservice/CardService.h"
#include "cardservice/Scenario.h"
#include "cardservice/SettingsPipe.h"
#include "cardservice/Wipe.h"
#include "foundation/Console.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <openssl/crypto.h>
#include <optional>
#include <pthread.h>
#include <string>
#include <string_view>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Arguments {
    cardservice::CardService::Options options;
    std::vector<std::string> scenarios;
    std::optional<std::string> fixedOtp;
    std::optional<std::string> settingsFile;
};

constexpr const char* kServiceKeyVariable = "CARDSERVICE_SERVICE_PRIVATE_KEY";
constexpr const char* kAppKeyVariable = "CARDSERVICE_APP_PUBLIC_KEY";

/// The first line of a key file, without surrounding blanks; nothing when it cannot be read, and
/// for a private key, when anyone but its owner may read it (`error` then says so).
std::optional<crypto::SecretText> keyFromFile(const char* path, bool privateKey, std::string& error) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0) {
        if (fd >= 0) {
            close(fd);
        }
        return std::nullopt;
    }
    if (privateKey && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        error = std::string("the key file ") + path + " has mode " + mode +
                ": group and others may read it; make it readable by its owner only (chmod 600)";
        close(fd);
        return std::nullopt;
    }
    std::string text(4096, '\0');
    const ssize_t count = read(fd, text.data(), text.size());
    close(fd);
    text.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    const std::string_view line = std::string_view(text).substr(0, text.find('\n'));
    const auto first = line.find_first_not_of(" \t\r");
    const auto last = line.find_last_not_of(" \t\r");
    crypto::SecretText key(first == std::string::npos ? std::string_view()
                                                      : line.substr(first, last - first + 1));
    cardservice::wipe(text);
    if (count <= 0) {
        return std::nullopt;
    }
    return key;
}

/// Takes a key argument and blanks it in place, so that the process list shows it no longer.
crypto::SecretText takeSecretArgument(char* argument) {
    crypto::SecretText value(argument);
    OPENSSL_cleanse(argument, value.size());
    return value;
}

/// Why standard output may not take the host settings; empty when it may: a pipe or a socket (only
/// its reader sees them), or a file only its owner may read.
std::string unfitForSettings() {
    struct stat status {};
    if (fstat(STDOUT_FILENO, &status) != 0) {
        return "standard output is closed";
    }
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) ||
        (S_ISREG(status.st_mode) && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0)) {
        return {};
    }
    if (isatty(STDOUT_FILENO)) {
        return "standard output is a terminal";
    }
    return S_ISREG(status.st_mode) ? "standard output is a file group or others may read"
                                   : "standard output is neither a pipe nor a file";
}

void usage() {
    std::string states;
    for (const auto& name : cardservice::Scenario::stateNames()) {
        states += " " + name;
    }
    std::fprintf(
        stderr,
        "usage: cardservice [--port N] [--tls] [--service-private-key HEX | --service-private-key-file "
        "PATH]\n"
        "                   [--app-public-key HEX | --app-public-key-file PATH]\n"
        "                   [--scenario LIST]... [--tenant NAME] [--otp DIGITS] [--settings-file PIPE]\n"
        "  N: 0 (the default) lets the system choose a free port\n"
        "  PIPE: a named pipe only its owner may open, made there to hand the host settings over to\n"
        "        the first process that reads it (as a file, to its end), then removed; standard\n"
        "        output then says {\"settingsFile\": PIPE}; without it the settings go to standard\n"
        "        output, which must be a pipe or a file only its owner may read (mode 0600)\n"
        "  keys: hex; also read from %s and %s when not given\n"
        "        (a key given as an argument is visible to every user in the process list)\n"
        "  LIST: comma-separated states and faults, e.g. device-unbound,cardDetails=500\n"
        "  states:%s\n"
        "  faults: OPERATION=STATUS[:CODE|:empty] | not-base64 | wrong-key | drop | unauthenticated "
        "| refused | no-result | null-exception | no-status | status-as-text | empty-result | "
        "partial-result\n"
        "          | null-fields | delay:MS, each with @N to start at the operation's Nth request\n",
        kServiceKeyVariable, kAppKeyVariable, states.c_str());
}

/// The arguments; nothing when they do not parse (`error` says why when usage would not).
std::optional<Arguments> parseArguments(int argc, char** argv, std::string& error) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == "--tls") {
            arguments.options.tls = true;
        } else if (flag == "--port" && hasValue) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || end == argv[i] || port < 0 || port > 65535) {
                return std::nullopt;
            }
            arguments.options.port = static_cast<int>(port);
        } else if (flag == "--service-private-key" && hasValue) {
            arguments.options.servicePrivateKeyHex = takeSecretArgument(argv[++i]);
        } else if (flag == "--app-public-key" && hasValue) {
            arguments.options.appPublicKeyHex = argv[++i];
        } else if (flag == "--service-private-key-file" && hasValue) {
            if (!(arguments.options.servicePrivateKeyHex = keyFromFile(argv[++i], true, error))) {
                return std::nullopt;
            }
        } else if (flag == "--app-public-key-file" && hasValue) {
            if (!(arguments.options.appPublicKeyHex = keyFromFile(argv[++i], false, error))) {
                return std::nullopt;
            }
        } else if (flag == "--scenario" && hasValue) {
            arguments.scenarios.emplace_back(argv[++i]);
        } else if (flag == "--tenant" && hasValue) {
            arguments.options.tenantName = argv[++i];
        } else if (flag == "--otp" && hasValue) {
            arguments.fixedOtp = argv[++i];
        } else if (flag == "--settings-file" && hasValue) {
            arguments.settingsFile = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (const char* key = std::getenv(kServiceKeyVariable); key && !arguments.options.servicePrivateKeyHex) {
        arguments.options.servicePrivateKeyHex = key;
    }
    if (const char* key = std::getenv(kAppKeyVariable); key && !arguments.options.appPublicKeyHex) {
        arguments.options.appPublicKeyHex = key;
    }
    return arguments;
}

/// The longest a stop may take before the process ends regardless of what is in flight.
constexpr auto kStopGrace = std::chrono::milliseconds(1500);

/// The signals whose default action ends the process and that arrive from outside it: each one
/// is taken by `sigwait` and stops the service in order.
sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                             SIGXCPU, SIGXFSZ, SIGIO, SIGPWR, SIGSTKFLT}) {
        sigaddset(&signals, signal);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        sigaddset(&signals, signal);
    }
    return signals;
}

/// A core dump would hold the keys and the settings: none is written, whatever the system's
/// settings or a parent's limit, and no other process of the user may read this one's memory.
void forbidCoreDumps() {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

/// The settings file's path for the crash handler, which may only make async-signal-safe calls.
char settingsPath[4096] = {};

extern "C" void removeSettingsAndCrash(int signal) {
    unlink(settingsPath);
    raise(signal); // the handler was reset: the default action ends the process as before
}

/// Removes the settings pipe also when the process dies of a fault of its own.
void removeSettingsOnCrash(const std::string& path) {
    if (path.size() >= sizeof settingsPath) {
        return;
    }
    path.copy(settingsPath, path.size());
    struct sigaction action {};
    action.sa_handler = removeSettingsAndCrash;
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
        sigaction(signal, &action, nullptr);
    }
}

/// Stops the service, or gives up waiting after the grace time: a reply still being made (a long
/// history) is not worth keeping the process for.
void stopWithin(const std::shared_ptr<cardservice::CardService>& service) {
    std::mutex mutex;
    std::condition_variable done;
    bool stopped = false;
    std::thread stopping([&] {
        service->stop();
        std::lock_guard lock(mutex);
        stopped = true;
        done.notify_all();
    });
    std::unique_lock lock(mutex);
    if (!done.wait_for(lock, kStopGrace, [&] { return stopped; })) {
        std::_Exit(0);
    }
    lock.unlock();
    stopping.join();
}

} // namespace

int main(int argc, char** argv) {
    forbidCoreDumps();
    std::string error;
    auto arguments = parseArguments(argc, argv, error);
    if (!arguments) {
        if (error.empty()) {
            usage();
        } else {
            std::fprintf(stderr, "cardservice: %s\n", error.c_str());
        }
        return 2;
    }
    if (!arguments->settingsFile) {
        if (const std::string unfit = unfitForSettings(); !unfit.empty()) {
            std::fprintf(stderr,
                         "cardservice: the host settings hold the app's private key and the URL's token, and "
                         "%s: read them through a pipe, a file of mode 0600 or --settings-file PIPE\n",
                         unfit.c_str());
            return 2;
        }
    }
    // Blocked before the server's threads exist, so that only sigwait below receives them.
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    const auto service = cardservice::CardService::create();
    for (const auto& scenario : arguments->scenarios) {
        if (!service->applyScenario(scenario)) {
            std::fprintf(stderr, "cardservice: unknown scenario \"%s\"\n", scenario.c_str());
            usage();
            return 2;
        }
    }
    if (arguments->fixedOtp) {
        service->updateState([&](cardservice::IssuerState& state) { state.fixedOtp = arguments->fixedOtp; });
    }
    auto settings = service->start(arguments->options);
    arguments->options.servicePrivateKeyHex.reset();
    if (!settings) {
        std::fprintf(stderr, "cardservice: %s\n", service->lastError().c_str());
        return 1;
    }
    std::string line = settings->toJson().dump();
    settings->privateKeyString.reset();
    std::unique_ptr<cardservice::SettingsPipe> settingsPipe;
    if (arguments->settingsFile) {
        removeSettingsOnCrash(*arguments->settingsFile);
        settingsPipe = cardservice::SettingsPipe::open(*arguments->settingsFile, line + "\n");
        if (!settingsPipe) {
            std::fprintf(stderr, "cardservice: cannot write %s\n", arguments->settingsFile->c_str());
            return 1;
        }
        foundation::print(foundation::Json{{"settingsFile", *arguments->settingsFile}}.dump());
    } else {
        foundation::print(line);
    }
    cardservice::wipe(line);

    int received = 0;
    sigwait(&signals, &received);
    // The settings hold the app's private key: an unread pipe goes before the service does.
    settingsPipe.reset();
    stopWithin(service);
    return 0;
}
