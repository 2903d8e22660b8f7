/*
 * Serves file addresses for web views. start posts the work to the main queue. loadFile checks the
 * scheme and host, decodes the path, confirms that it names a regular file and reads it. It ends
 * the task either with the bytes or with one of three error codes.
 */
#include "web/FileLoader.h"

#include "dispatch/RunLoop.h"
#include "foundation/FileContents.h"
#include "web/LoadTask.h"

#include "foundation/Text.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace web::inline quelvarin_platform {

namespace {

/// The path with its "%XX" escapes decoded; nothing for a broken escape or an encoded NUL.
std::optional<std::string> decodedPath(const std::string& path) {
    auto decoded = foundation::percentDecoded(path);
    if (!decoded || decoded->find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return decoded;
}

Error failure(int code, std::string description) {
    return {code, Error::urlDomain, std::move(description)};
}

/// Reads the file a "file://" request names, or says why it cannot.
void loadFile(LoadTask& task) {
    const auto& url = task.request().url;
    if (!url.isFileUrl() || (url.host() && !url.host()->empty() && *url.host() != "localhost")) {
        task.fail(failure(Error::unsupportedUrl, "Only file addresses can be loaded here; \"" + url.scheme() +
                                                     "\" pages cannot be shown."));
        return;
    }
    const auto path = decodedPath(url.path());
    std::error_code error;
    // Passing error uses the non-throwing overload, so a file-system error counts as a missing
    // file, and so does a directory.
    if (!path || path->empty() || !std::filesystem::is_regular_file(*path, error)) {
        task.fail(failure(Error::fileDoesNotExist, "The requested file does not exist."));
        return;
    }
    // A regular file that still cannot be read is reported as a permission failure.
    auto bytes = foundation::dataOfFile(*path);
    if (!bytes) {
        task.fail(failure(Error::noPermissionsToReadFile, "The file could not be read."));
        return;
    }
    task.finish(std::move(*bytes));
}

} // namespace

void FileLoader::start(const std::shared_ptr<LoadTask>& task) {
    // The weak capture skips a task that was released before this turn runs, and isEnded skips one
    // that was already cancelled.
    dispatch::main().async([weak = std::weak_ptr<LoadTask>(task)] {
        if (auto task = weak.lock(); task && !task->isEnded()) {
            loadFile(*task);
        }
    });
}

} // namespace web::inline quelvarin_platform
