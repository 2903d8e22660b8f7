/*
 * Turns the service's command line into ExecutableOptions, or into one message saying what cannot
 * be used. parseExecutableOptions walks the arguments once: it accepts both "--option value" and
 * "--option=value", refuses unknown options and second values, and reads key files as it meets
 * them. Keys not given by any option are then taken from the environment. Only after that does
 * valueProblem check the values, in the order of the usage, and the first problem found is the one
 * reported. Key text is held as SecretText, and the temporary copies (argv bytes, the file buffer,
 * decoded private bytes) are cleansed.
 */
#include "cardservice/ExecutableOptions.h"

#include "cardservice/IssuerState.h"
#include "cardservice/Scenario.h"
#include "cardservice/Wipe.h"
#include "crypto/Crypto.h"
#include "crypto/PublicKey.h"
#include "foundation/FileProblem.h"
#include "foundation/PrintableText.h"
#include "foundation/Text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <openssl/crypto.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace cardservice {

namespace {

using Problem = std::optional<std::string>;

// These environment variables are read only for a key that no option or key file gave.
constexpr const char* kServiceKeyVariable = "CARDSERVICE_SERVICE_PRIVATE_KEY";
constexpr const char* kAppKeyVariable = "CARDSERVICE_APP_PUBLIC_KEY";
constexpr std::size_t kP256PublicKeyBytes = 65;
/// The point and the 32 bytes of the secret: a key of another curve is refused here, before the
/// service would refuse it at its start.
constexpr std::size_t kP256PrivateKeyBytes = kP256PublicKeyBytes + 32;
/// More than any key's line: the rest of a longer file is not read.
constexpr std::size_t kKeyFileBytes = 4096;

/// A key and where it came from, for the message that says it is no key.
struct GivenKey {
    // Absent when neither an option nor a variable gave the key; the key checks then report
    // nothing.
    std::optional<crypto::SecretText> text;
    std::string source;
};

/// Reads the first line of a key file, without surrounding blanks, into `key`; false, with
/// `problem` saying why, when it is no file that can be read, holds nothing or, for a private
/// key, may be read by anyone but its owner.
bool readKeyFile(std::string_view option, const char* path, bool privateKey, GivenKey& key,
                 std::string& problem) {
    // Not blocking: a named pipe given for a key is refused below, not waited on.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // fstat works on the opened descriptor rather than the path, so every check describes the file
    // that is actually read.
    struct stat status {};
    std::string reason;
    if (fd < 0 || fstat(fd, &status) != 0) {
        reason = foundation::fileErrorReason(errno);
    } else if (S_ISDIR(status.st_mode)) {
        reason = "is a folder";
    } else if (!S_ISREG(status.st_mode)) {
        reason = "is not a file";
    } else if (privateKey && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        reason = std::string("has mode ") + mode +
                 ": group and others may read it; make it readable by its owner only (chmod 600)";
    }
    std::string text(kKeyFileBytes, '\0');
    // A single read call, skipped once a reason is known so that count stays 0; only the bytes
    // this call returns are looked at.
    const ssize_t count = reason.empty() ? read(fd, text.data(), text.size()) : 0;
    if (fd >= 0) {
        close(fd);
    }
    // A failed read (-1) leaves empty text, which the next check reports using errno.
    text.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    // The text up to the first newline, or all of it when there is none; for example, "  04ab\r\n"
    // trims to "04ab".
    const std::string_view line = std::string_view(text).substr(0, text.find('\n'));
    const auto first = line.find_first_not_of(" \t\r");
    const auto last = line.find_last_not_of(" \t\r");
    if (reason.empty() && first == std::string_view::npos) {
        reason = count < 0 ? foundation::fileErrorReason(errno) : "holds no key on its first line";
    }
    if (reason.empty()) {
        // The trimmed line runs from first to last inclusive, so blanks and a carriage return on
        // either side are dropped.
        key.text = crypto::SecretText(line.substr(first, last - first + 1));
        key.source = foundation::fileProblem(option, path, "");
        key.source.pop_back(); // "OPTION PATH:"
    }
    // The buffer is wiped on every path, whether or not a key was found.
    wipe(text);
    if (!reason.empty()) {
        problem = foundation::fileProblem(option, path, reason);
    }
    return reason.empty();
}

/// Takes a key argument and blanks it in place, so that the process list shows it no longer.
crypto::SecretText takeSecretArgument(char* argument) {
    // The copy is taken before the argument's own bytes are overwritten; only value.size() bytes
    // are cleansed, so the terminating null stays.
    crypto::SecretText value(argument);
    OPENSSL_cleanse(argument, value.size());
    return value;
}

Problem privateKeyProblem(const GivenKey& key) {
    // Bad hex, a length other than 97 bytes, or a secret from which publicKeyOf derives nothing
    // all make the key unusable; the decoded bytes are cleansed either way.
    auto bytes = key.text ? crypto::hexDecode(key.text->view()) : std::nullopt;
    const bool usable = bytes && bytes->size() == kP256PrivateKeyBytes && crypto::publicKeyOf(*bytes);
    if (bytes) {
        OPENSSL_cleanse(bytes->data(), bytes->size());
    }
    // A key that was not given is not a problem for this check.
    if (!key.text || usable) {
        return std::nullopt;
    }
    return key.source + " is not a raw X9.63 P-256 private key (04||X||Y||K, 194 hex digits)";
}

Problem publicKeyProblem(const GivenKey& key) {
    const auto bytes = key.text ? crypto::hexDecode(key.text->view()) : std::nullopt;
    // Accepted only at 65 bytes and only when fromX963 accepts the point.
    if (!key.text || (bytes && bytes->size() == kP256PublicKeyBytes && crypto::PublicKey::fromX963(*bytes))) {
        return std::nullopt;
    }
    return key.source +
           " is not a raw X9.63 P-256 public key (04||X||Y, 130 hex digits, a point on the curve)";
}

Problem portProblem(const char* text, int& port) {
    char* end = nullptr;
    errno = 0;
    // strtol allows leading blanks and a sign, so the digit test on the first character refuses
    // "+80" and " 80", while "080" gives 80; an overflowing number sets errno and is refused too.
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < 0 || value > 65535 ||
        std::isdigit(static_cast<unsigned char>(*text)) == 0) {
        return std::string("--port takes a number from 0 to 65535 (0, the default, lets the system choose "
                           "a free port)");
    }
    port = static_cast<int>(value);
    return std::nullopt;
}

Problem scenarioProblem(const std::string& scenario) {
    const auto items = foundation::components(scenario, ",");
    // A list with only empty items, such as "" or ",,", gets its own message before any parsing.
    if (std::all_of(items.begin(), items.end(), [](const std::string& item) { return item.empty(); })) {
        return std::string("--scenario needs a state or a fault, e.g. device-unbound,cardDetails=500");
    }
    std::string problem;
    if (!Scenario::parse(scenario, problem)) {
        return "--scenario: " + problem;
    }
    return std::nullopt;
}

Problem otpProblem(const std::string& otp) {
    // Exactly kOtpLength ASCII digits are accepted, nothing else.
    if (otp.size() == kOtpLength &&
        std::all_of(otp.begin(), otp.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return "--otp takes the " + std::to_string(kOtpLength) + " digits of a one-time password";
}

/// The settings pipe is made where nothing is, and only what the service made is removed.
Problem settingsFileProblem(const std::string& path) {
    if (path.empty()) {
        return std::string("--settings-file needs a path where the service may make its pipe");
    }
    struct stat status {};
    // lstat, so a symbolic link counts as existing even when it points nowhere.
    if (lstat(path.c_str(), &status) == 0) {
        return foundation::fileProblem(
            "--settings-file", path,
            "already exists; name a path where nothing is (the service makes its pipe there "
            "and removes it when it ends)");
    }
    // Only a path that does not exist passes; any other lstat failure, permission for instance, is
    // reported with its reason.
    if (errno != ENOENT) {
        return foundation::fileProblem("--settings-file", path, foundation::fileErrorReason(errno));
    }
    // A bare name has an empty parent, and the folder check is then skipped.
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && stat(folder.c_str(), &status) != 0) {
        return foundation::fileProblem("--settings-file", path,
                                       "its folder: " + foundation::fileErrorReason(errno));
    }
    if (!folder.empty() && !S_ISDIR(status.st_mode)) {
        return foundation::fileProblem("--settings-file", path, "its folder is not a folder");
    }
    return std::nullopt;
}

/// Every value that was given, checked in the order of the usage.
Problem valueProblem(const ExecutableOptions& options, const GivenKey& serviceKey, const GivenKey& appKey) {
    if (auto problem = privateKeyProblem(serviceKey)) {
        return problem;
    }
    if (auto problem = publicKeyProblem(appKey)) {
        return problem;
    }
    // Each --scenario is checked on its own; the first bad one is reported.
    for (const auto& scenario : options.scenarios) {
        if (auto problem = scenarioProblem(scenario)) {
            return problem;
        }
    }
    // An empty --tenant value, such as --tenant=, is refused.
    if (options.service.tenantName.empty()) {
        return std::string("--tenant needs a name");
    }
    if (options.fixedOtp) {
        if (auto problem = otpProblem(*options.fixedOtp)) {
            return problem;
        }
    }
    return options.settingsFile ? settingsFileProblem(*options.settingsFile) : std::nullopt;
}

/// What a single-valued option gives: a key and its file give the same one.
std::string_view valueGivenBy(std::string_view flag) {
    constexpr std::string_view fileSuffix = "-file";
    // A key option and its -file form map to one name; for example, "--app-public-key-file"
    // becomes "--app-public-key", so giving both is caught as a repetition.
    if (flag.starts_with("--service-private-key") || flag.starts_with("--app-public-key")) {
        return flag.ends_with(fileSuffix) ? flag.substr(0, flag.size() - fileSuffix.size()) : flag;
    }
    return flag;
}

/// A second value for what `flag` gives, which would silently replace the first; `--scenario` adds
/// up.
Problem repetitionProblem(std::map<std::string_view, std::string_view>& given, std::string_view flag) {
    if (flag == "--scenario") {
        return std::nullopt;
    }
    // emplace keeps the first flag, so on a second value first points at the flag that gave the
    // earlier one.
    const auto [first, added] = given.emplace(valueGivenBy(flag), flag);
    if (added) {
        return std::nullopt;
    }
    if (first->second == flag) {
        return std::string(flag) + " is given more than once; give it once";
    }
    return std::string(first->second) + " and " + std::string(flag) + " give the same key; give one";
}

/// A key from the environment where no option gave one.
void keyFromEnvironment(GivenKey& key, const char* variable) {
    // The variable fills only a key that no option gave, and its name becomes the key's source in
    // later messages.
    if (const char* text = std::getenv(variable); text && !key.text) {
        key.text = crypto::SecretText(text);
        key.source = variable;
    }
}

} // namespace

std::optional<ExecutableOptions> parseExecutableOptions(int argc, char** argv, std::string& problem) {
    ExecutableOptions options;
    GivenKey serviceKey;
    GivenKey appKey;
    // The first option that gave each single value.
    std::map<std::string_view, std::string_view> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const auto equals = argument.find('=');
        // `--option=value` as well as `--option value`.
        const bool joined = argument.starts_with("--") && equals != std::string_view::npos;
        const std::string_view flag = joined ? argument.substr(0, equals) : argument;
        // These options take no value, so "--tls=yes" is refused.
        if (flag == "--help" || flag == "-h" || flag == "--tls") {
            if (joined) {
                problem = std::string(flag) + " takes no value";
                return std::nullopt;
            }
            if (flag == "--tls") {
                options.service.tls = true;
                continue;
            }
            options.help = true;
            // --help returns at once: later arguments are never looked at and no value is checked.
            return options;
        }
        static constexpr std::string_view takingValues[] = {"--port",
                                                            "--service-private-key",
                                                            "--service-private-key-file",
                                                            "--app-public-key",
                                                            "--app-public-key-file",
                                                            "--scenario",
                                                            "--tenant",
                                                            "--otp",
                                                            "--settings-file"};
        if (std::find(std::begin(takingValues), std::end(takingValues), flag) == std::end(takingValues)) {
            problem = "unknown option " + foundation::printableText(flag) +
                      " (cardservice --help lists the options)";
            return std::nullopt;
        }
        // Without '=', the next argument is taken as the value even when it starts with "--"; for
        // example, "--tenant --tls" names the tenant "--tls".
        if (!joined && i + 1 >= argc) {
            problem = std::string(flag) + " needs a value";
            return std::nullopt;
        }
        // Repetition is checked before the value is taken, so a second --port fails even when its
        // value is valid.
        if (auto repeated = repetitionProblem(given, flag)) {
            problem = std::move(*repeated);
            return std::nullopt;
        }
        // For a joined argument the value points into argv just past '=', so only that part gets
        // blanked for a private key.
        char* value = joined ? argv[i] + equals + 1 : argv[++i];
        if (flag == "--port") {
            if (auto portIssue = portProblem(value, options.service.port)) {
                problem = std::move(*portIssue);
                return std::nullopt;
            }
        } else if (flag == "--service-private-key") {
            serviceKey = {takeSecretArgument(value), std::string(flag)};
        } else if (flag == "--app-public-key") {
            appKey = {crypto::SecretText(value), std::string(flag)};
        } else if (flag == "--service-private-key-file" || flag == "--app-public-key-file") {
            const bool privateKey = flag == "--service-private-key-file";
            // The file is read as the option is met; a failure stops parsing at once, with the
            // file's own message already in problem.
            if (!readKeyFile(flag, value, privateKey, privateKey ? serviceKey : appKey, problem)) {
                return std::nullopt;
            }
        } else if (flag == "--scenario") {
            options.scenarios.emplace_back(value);
        } else if (flag == "--tenant") {
            options.service.tenantName = value;
        } else if (flag == "--otp") {
            options.fixedOtp = value;
        } else {
            options.settingsFile = value;
        }
    }
    // Runs after the loop, so an option anywhere on the line wins over the environment.
    keyFromEnvironment(serviceKey, kServiceKeyVariable);
    keyFromEnvironment(appKey, kAppKeyVariable);
    // Values are checked only after every argument is read, so an unknown option later on the line
    // is reported before a bad key earlier on it.
    if (auto valueIssue = valueProblem(options, serviceKey, appKey)) {
        problem = std::move(*valueIssue);
        return std::nullopt;
    }
    // The private key stays SecretText, while the public key is copied out as a plain string.
    options.service.servicePrivateKeyHex = std::move(serviceKey.text);
    if (appKey.text) {
        options.service.appPublicKeyHex = std::string(appKey.text->view());
    }
    return options;
}

std::string executableUsage() {
    // The state names come from Scenario and the digit count from kOtpLength, so the help text
    // follows what the checks accept.
    return "usage: cardservice [--port N] [--tls] [--service-private-key HEX | --service-private-key-file "
           "PATH]\n"
           "                   [--app-public-key HEX | --app-public-key-file PATH]\n"
           "                   [--scenario LIST]... [--tenant NAME] [--otp DIGITS] [--settings-file PIPE]\n"
           "  a value follows its option or is joined to it with = (--port=8443); every option but\n"
           "  --scenario is given once, and a key once, as itself or its file\n"
           "  N: 0 (the default) lets the system choose a free port\n"
           "  PIPE: a path where nothing is yet: a named pipe only its owner may open is made there to\n"
           "        hand the host settings over to the first process that reads it (as a file, to its\n"
           "        end), then removed; standard output then says {\"settingsFile\": PIPE}; without it\n"
           "        the settings go to standard output, which must be a pipe or a file (or named pipe)\n"
           "        of the service's user that only that user may read (mode 0600)\n"
           "  keys: hex; also read from " +
           std::string(kServiceKeyVariable) + " and " + kAppKeyVariable +
           " when not given\n"
           "        (a key given as an argument is visible to every user in the process list);\n"
           "        a private key's file may be read by its owner only (chmod 600)\n"
           "  NAME: the TENANT header every request carries (default ZEMORAK)\n"
           "  DIGITS: the " +
           std::to_string(kOtpLength) +
           " digits every one-time password takes (random otherwise)\n"
           "  LIST: comma-separated states and faults, e.g. device-unbound,cardDetails=500\n"
           "  states: " +
           foundation::joined(Scenario::stateNames(), " ") +
           "\n"
           "  faults: OPERATION=STATUS[:CODE|:empty] | not-base64 | wrong-key | drop | unauthenticated "
           "| refused | no-result | null-exception | no-status | status-as-text | empty-result | "
           "partial-result\n"
           "          | null-fields | delay:MS, each with @N to start at the operation's Nth request\n"
           "exit status: 0 once a signal stops it; 1 when the service cannot start (or --help cannot be "
           "written); 2 for an option it cannot use\n";
}

} // namespace cardservice
