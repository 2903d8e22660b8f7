/*
 * Fills in the service URL and private key that were not given as arguments, taking each from its
 * file option or else from its environment variable. A secret file must be a regular file that no
 * group or other user can access. Only its first line is used, trimmed, and the read copy is
 * wiped. The service URL is handled first, and any problem with it is returned before the key is
 * read.
 */
#include "SecretSources.h"

#include "PrivateFiles.h"
#include "RegularFile.h"
#include "crypto/WipingAllocator.h"
#include "foundation/FileProblem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace demo {

namespace {

/// The first line of `path` without surrounding blanks, or nothing with `problem` set.
std::optional<crypto::SecretText> firstLine(const std::string& option, const std::string& path,
                                            std::string& problem) {
    struct stat status {};
    // Non-regular files are rejected before `stat`, so a pipe or device is never opened.
    if (auto kind = notARegularFile(path)) {
        problem = foundation::fileProblem(option, path, *kind);
        return std::nullopt;
    }
    if (stat(path.c_str(), &status) != 0) {
        problem = foundation::fileProblem(option, path, foundation::fileErrorReason(errno));
        return std::nullopt;
    }
    // Any group or other permission bit fails: mode 0640 is refused, while 0600 and 0400 pass.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        problem = foundation::fileProblem(
            option, path, "may be read by other users (mode " + modeText(status.st_mode) + "); make it 0600");
        return std::nullopt;
    }
    // Cleared so that the reason reported for a failed open comes from this open and not an
    // earlier call.
    errno = 0;
    std::ifstream file(path);
    std::string line;
    if (!file) {
        problem = foundation::fileProblem(option, path, foundation::fileErrorReason(errno));
        return std::nullopt;
    }
    // A file with no bytes yields no line; a file whose first line is blank passes here and trims
    // to empty.
    if (!std::getline(file, line)) {
        problem = foundation::fileProblem(option, path, "is empty");
        return std::nullopt;
    }
    // Spaces, tabs and carriage returns are trimmed from both ends, so ` key\r` becomes `key`; an
    // all-blank line gives an empty text.
    const auto first = line.find_first_not_of(" \t\r");
    const auto last = line.find_last_not_of(" \t\r");
    crypto::SecretText text(first == std::string::npos
                                ? std::string_view()
                                : std::string_view(line).substr(first, last - first + 1));
    // The plain string copy is overwritten once the trimmed text has been copied into the
    // `SecretText`.
    crypto::wipeMemory(line.data(), line.size());
    return text;
}

/// Fills `value` from the file option or the environment variable when the argument was not given.
template <typename Value>
std::optional<std::string> fill(std::optional<Value>& value, std::string& source, const char* option,
                                const std::optional<std::string>& file, const char* variable) {
    // Giving both the argument and the file option is an error; the environment variable is
    // consulted only when neither is present.
    if (value && file) {
        return source + " and " + option + " name the same value: give one of them";
    }
    if (file) {
        std::string problem;
        auto text = firstLine(option, *file, problem);
        if (!text) {
            return problem;
        }
        value = Value(text->view());
        source = option;
    } else if (const char* set = std::getenv(variable); !value && set != nullptr) {
        value = Value(set);
        source = variable;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> readSecretSources(DemoOptions& options) {
    // Returning early here means the private key is not read when the service URL has a problem.
    if (auto problem = fill(options.serviceUrl, options.serviceUrlSource, "--service-url-file",
                            options.serviceUrlFile, serviceUrlVariable)) {
        return problem;
    }
    return fill(options.privateKey, options.privateKeySource, "--private-key-file", options.privateKeyFile,
                privateKeyVariable);
}

} // namespace demo
