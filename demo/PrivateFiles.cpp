#include "PrivateFiles.h"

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

std::FILE* openPrivateFile(const std::filesystem::path& path) {
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        return nullptr;
    }
    // An existing file keeps its mode through open: set it.
    std::FILE* file = fchmod(descriptor, S_IRUSR | S_IWUSR) == 0 ? fdopen(descriptor, "w") : nullptr;
    if (file == nullptr) {
        close(descriptor);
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
