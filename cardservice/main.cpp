// The local card service as a process: serves until a signal ends it. Its one line on standard
// output is the JSON of the host settings that match it, the app's private key and the URL's token
// among them, written only to a pipe (the host that starts it reads it) or a file or named pipe of
// its own user that no one else may read; or with --settings-file the path of a named pipe, made
// where nothing was, that hands them over once. Nothing else it prints carries card data,
// passwords or keys, and it leaves no core dump.

#include "cardservice/CardService.h"
#include "cardservice/ExecutableOptions.h"
#include "cardservice/SettingsPipe.h"
#include "cardservice/Wipe.h"
#include "foundation/Console.h"
#include "foundation/PrintableText.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <linux/magic.h>
#include <memory>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <thread>
#include <unistd.h>

namespace {

/// Why standard output may not take the host settings; empty when it may: a pipe without a name or
/// a socket (only its reader sees them), or a file or named pipe of the service's user that no one
/// else may open.
std::string unfitForSettings() {
    struct stat status {};
    struct statfs fileSystem {};
    if (fstat(STDOUT_FILENO, &status) != 0 || fstatfs(STDOUT_FILENO, &fileSystem) != 0) {
        return "standard output is closed";
    }
    const bool unnamedPipe = S_ISFIFO(status.st_mode) && fileSystem.f_type == PIPEFS_MAGIC;
    if (unnamedPipe || S_ISSOCK(status.st_mode)) {
        return {};
    }
    if (isatty(STDOUT_FILENO)) {
        return "standard output is a terminal";
    }
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) {
        return "standard output is neither a pipe nor a file";
    }
    const char* kind = S_ISREG(status.st_mode) ? "a file" : "a named pipe";
    if (status.st_uid != geteuid()) {
        return std::string("standard output is ") + kind + " another user owns";
    }
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return std::string("standard output is ") + kind + " group or others may read";
    }
    return {};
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

/// The settings pipe for the crash handler, which may only make async-signal-safe calls: its path
/// and the descriptor that holds it (-1 once the pipe is gone).
char settingsPath[4096] = {};
volatile sig_atomic_t settingsIdentity = -1;

extern "C" void removeSettingsAndCrash(int signal) {
    // Only the pipe the service made: its reader may have put a file of its own there since.
    if (cardservice::SettingsPipe::names(settingsPath, settingsIdentity)) {
        unlink(settingsPath);
    }
    raise(signal); // the handler was reset: the default action ends the process as before
}

/// Removes the settings pipe also when the process dies of a fault of its own.
void removeSettingsOnCrash(const std::string& path, const cardservice::SettingsPipe& pipe) {
    if (path.size() >= sizeof settingsPath) {
        return;
    }
    path.copy(settingsPath, path.size());
    settingsIdentity = pipe.identity();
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
    std::string problem;
    auto arguments = cardservice::parseExecutableOptions(argc, argv, problem);
    if (!arguments) {
        std::fprintf(stderr, "cardservice: %s\n", problem.c_str());
        return 2;
    }
    if (arguments->help) {
        // A usage that did not reach its reader (a full disk, a closed pipe) is no success.
        if (std::fputs(cardservice::executableUsage().c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "cardservice: --help: the usage could not be written: %s\n",
                         std::strerror(errno));
            return 1;
        }
        return 0;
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
        service->applyScenario(scenario); // each one checked with the options
    }
    if (arguments->fixedOtp) {
        service->updateState([&](cardservice::IssuerState& state) { state.fixedOtp = arguments->fixedOtp; });
    }
    auto settings = service->start(arguments->service);
    arguments->service.servicePrivateKeyHex.reset();
    if (!settings) {
        std::fprintf(stderr, "cardservice: %s\n", service->lastError().c_str());
        return 1;
    }
    std::string line = settings->toJson().dump();
    settings->privateKeyString.reset();
    std::unique_ptr<cardservice::SettingsPipe> settingsPipe;
    if (arguments->settingsFile) {
        int error = 0;
        settingsPipe = cardservice::SettingsPipe::open(*arguments->settingsFile, line + "\n", error);
        if (!settingsPipe) {
            std::fprintf(stderr, "cardservice: --settings-file %s: cannot be made: %s\n",
                         foundation::printableText(*arguments->settingsFile).c_str(), std::strerror(error));
            return 2;
        }
        removeSettingsOnCrash(*arguments->settingsFile, *settingsPipe);
        foundation::print(foundation::Json{{"settingsFile", *arguments->settingsFile}}.dump());
    } else {
        foundation::print(line);
    }
    cardservice::wipe(line);

    int received = 0;
    sigwait(&signals, &received);
    // The settings hold the app's private key: an unread pipe goes before the service does.
    settingsIdentity = -1; // its descriptor is closed with it
    settingsPipe.reset();
    stopWithin(service);
    return 0;
}
