#include "PrivateFiles.h"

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
        std::error_code error;
        if (errno != ENOENT) {
            return foundation::fileErrorReason(errno);
        }
        if (folder.has_parent_path() && !std::filesystem::create_directories(folder.parent_path(), error) &&
            error) {
            return "cannot be made: " + foundation::fileErrorReason(error.value());
        }
        // Made here, so made private.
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

std::FILE* openPrivateFile(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a pipe waits for a reader that may never come (ENXIO instead);
    // once open, writes wait as they would to any file.
    const int descriptor = open(
        path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        return nullptr;
    }
    const int flags = fcntl(descriptor, F_GETFL);
    // An existing file keeps its mode through open: set it.
    std::FILE* file = flags >= 0 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0 &&
                              fchmod(descriptor, S_IRUSR | S_IWUSR) == 0
                          ? fdopen(descriptor, "w")
                          : nullptr;
    if (file == nullptr) {
        const int error = errno;
        close(descriptor);
        errno = error;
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
