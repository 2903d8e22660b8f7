#include "PrivateFiles.h"

#include "RegularFile.h"
#include "foundation/FileProblem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace demo {

bool makePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error) && chmod(folder.c_str(), S_IRWXU) == 0 &&
           access(folder.c_str(), W_OK) == 0;
}

std::string modeText(unsigned mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode & 07777);
    return text;
}

std::optional<std::string> namedPrivateFolderProblem(const std::filesystem::path& folder) {
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            return foundation::fileErrorReason(errno);
        }
        // Made here, so made private; in a folder that is there, as a file is (a mistyped parent
        // is not made).
        if (mkdir(folder.c_str(), S_IRWXU) != 0 || chmod(folder.c_str(), S_IRWXU) != 0) {
            return "cannot be made: " + foundation::fileErrorReason(errno);
        }
    } else if (!S_ISDIR(status.st_mode)) {
        return "is a file, not a folder";
    } else if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return "may be read by other users (mode " + modeText(status.st_mode) +
               "); name a folder only you may enter (0700) or a new one, which is made so";
    }
    if (access(folder.c_str(), W_OK) != 0) {
        return "cannot be written: " + foundation::fileErrorReason(errno);
    }
    return std::nullopt;
}

namespace {

/// Why the file `status` describes, already opened, is not one the demo may write into.
std::optional<std::string> notOwnPrivateFile(const struct stat& status) {
    if (auto kind = fileKindProblem(status)) {
        return kind;
    }
    if (status.st_uid != geteuid()) {
        return std::string("belongs to another user");
    }
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return "may be read or written by other users (mode " + modeText(status.st_mode) +
               "); name a file only you may read and write (0600), which is added to, or a new one";
    }
    return std::nullopt;
}

/// Opens the file at `path` to write at its end: a new one made 0600, or the one there as it is.
int openToAppend(const std::filesystem::path& path) {
    constexpr int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    const int made = open(path.c_str(), flags | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    // O_NONBLOCK: a pipe put there since it was looked at is not waited on (it is refused once
    // opened); regular files ignore it.
    return made >= 0 || errno != EEXIST ? made : open(path.c_str(), flags | O_NONBLOCK);
}

} // namespace

std::FILE* openPrivateFileToAppend(const std::filesystem::path& path, bool afresh, std::string& problem) {
    // What is there is looked at first, so that a device or a pipe is never opened (opening one
    // may do something of its own); what was opened is judged again, by its descriptor.
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0) {
        if (auto kind = fileKindProblem(status)) {
            problem = std::move(*kind);
            return nullptr;
        }
    } else if (errno != ENOENT) {
        problem = foundation::fileErrorReason(errno);
        return nullptr;
    }
    const int descriptor = openToAppend(path);
    if (descriptor < 0) {
        problem = errno == ELOOP ? "is a symbolic link" : foundation::fileErrorReason(errno);
        return nullptr;
    }
    std::optional<std::string> refused;
    if (fstat(descriptor, &status) != 0) {
        refused = foundation::fileErrorReason(errno);
    } else {
        refused = notOwnPrivateFile(status);
    }
    std::FILE* file = nullptr;
    if (!refused && afresh && ftruncate(descriptor, 0) != 0) {
        refused = foundation::fileErrorReason(errno);
    }
    if (!refused && (file = fdopen(descriptor, "a")) == nullptr) {
        refused = foundation::fileErrorReason(errno);
    }
    if (refused) {
        close(descriptor);
        problem = std::move(*refused);
    }
    return file;
}

bool writePrivateFile(const std::filesystem::path& path,
                      const std::function<bool(const std::filesystem::path&)>& write) {
    std::error_code error;
    std::filesystem::remove(path, error);
    return !error && write(path) && chmod(path.c_str(), S_IRUSR | S_IWUSR) == 0;
}

} // namespace demo
