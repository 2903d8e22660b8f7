#include "web/FileLoader.h"

#include "dispatch/RunLoop.h"
#include "foundation/FileContents.h"
#include "web/LoadTask.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace web {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

/// The path with its "%XX" escapes decoded; nothing for a broken escape or an encoded NUL.
std::optional<std::string> decodedPath(const std::string& path) {
    std::string decoded;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            decoded += path[i];
            continue;
        }
        const int high = i + 2 < path.size() ? hexValue(path[i + 1]) : -1;
        const int low = i + 2 < path.size() ? hexValue(path[i + 2]) : -1;
        if (high < 0 || low < 0 || (high == 0 && low == 0)) {
            return std::nullopt;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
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
    if (!path || path->empty() || !std::filesystem::is_regular_file(*path, error)) {
        task.fail(failure(Error::fileDoesNotExist, "The requested file does not exist."));
        return;
    }
    auto bytes = foundation::dataOfFile(*path);
    if (!bytes) {
        task.fail(failure(Error::noPermissionsToReadFile, "The file could not be read."));
        return;
    }
    task.finish(std::move(*bytes));
}

} // namespace

void FileLoader::start(const std::shared_ptr<LoadTask>& task) {
    dispatch::main().async([weak = std::weak_ptr<LoadTask>(task)] {
        if (auto task = weak.lock(); task && !task->isEnded()) {
            loadFile(*task);
        }
    });
}

} // namespace web
