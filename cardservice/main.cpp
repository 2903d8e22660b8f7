// The local card service as a process: serves until SIGINT or SIGTERM. Its one line on standard
// output is the JSON of the host settings that match it (a hand-over to the host that starts it,
// which reads the pipe); nothing else it prints carries card data, passwords or keys.

#include "cardservice/CardService.h"
#include "cardservice/Scenario.h"
#include "foundation/Console.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <pthread.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

struct Arguments {
    cardservice::CardService::Options options;
    std::vector<std::string> scenarios;
    std::optional<std::string> fixedOtp;
    std::optional<std::string> settingsFile;
};

void usage() {
    std::string states;
    for (const auto& name : cardservice::Scenario::stateNames()) {
        states += " " + name;
    }
    std::fprintf(
        stderr,
        "usage: cardservice [--port N] [--tls] [--service-private-key HEX] [--app-public-key HEX]\n"
        "                   [--scenario LIST]... [--tenant NAME] [--otp DIGITS] [--settings-file PATH]\n"
        "  LIST: comma-separated states and faults, e.g. device-unbound,cardDetails=500\n"
        "  states:%s\n"
        "  faults: OPERATION=STATUS[:CODE|:empty] | not-base64 | wrong-key | drop | unauthenticated "
        "| delay:MS\n",
        states.c_str());
}

std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == "--tls") {
            arguments.options.tls = true;
        } else if (flag == "--port" && hasValue) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || port <= 0 || port > 65535) {
                return std::nullopt;
            }
            arguments.options.port = static_cast<int>(port);
        } else if (flag == "--service-private-key" && hasValue) {
            arguments.options.servicePrivateKeyHex = argv[++i];
        } else if (flag == "--app-public-key" && hasValue) {
            arguments.options.appPublicKeyHex = argv[++i];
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
    return arguments;
}

/// Writes the settings to a file only its owner can read; false when that fails.
bool writePrivateFile(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const std::string line = text + "\n";
    const bool written = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    return close(fd) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    const auto arguments = parseArguments(argc, argv);
    if (!arguments) {
        usage();
        return 2;
    }
    // Blocked before the server's threads exist, so that only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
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
    const auto settings = service->start(arguments->options);
    if (!settings) {
        std::fprintf(stderr, "cardservice: %s\n", service->lastError().c_str());
        return 1;
    }
    const std::string line = settings->toJson().dump();
    if (arguments->settingsFile) {
        if (!writePrivateFile(*arguments->settingsFile, line)) {
            std::fprintf(stderr, "cardservice: cannot write %s\n", arguments->settingsFile->c_str());
            return 1;
        }
        foundation::print(foundation::Json{{"settingsFile", *arguments->settingsFile}}.dump());
    } else {
        foundation::print(line);
    }

    int received = 0;
    sigwait(&stopSignals, &received);
    service->stop();
    return 0;
}
