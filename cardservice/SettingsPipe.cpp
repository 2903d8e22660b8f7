#include "cardservice/SettingsPipe.h"

#include "cardservice/Wipe.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cardservice {

namespace {

/// How often the pipe is tried for a reader: a pipe's writer cannot wait for one and be stopped.
constexpr auto kReaderPoll = std::chrono::milliseconds(20);

/// Writes every byte; false when the reader went away first.
bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

/// The pipe's name inside the private folder it is made in.
constexpr const char* kMadeName = "settings";

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// The folder `mkdtemp` made, opened without following a link: one the service's user owns and
/// alone may enter, or -1 when what is at the path now is not it (swapped meanwhile).
int openOwnFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    if (fd >= 0 && (fstat(fd, &status) != 0 || status.st_uid != geteuid() || (status.st_mode & 077) != 0)) {
        close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

/// Makes the pipe in `folder`, of mode 0600 whatever the umask (set on an open descriptor, never
/// through a path), and returns its identity; -1 when it cannot be made.
int makePipe(int folder) {
    if (mkfifoat(folder, kMadeName, S_IRUSR | S_IWUSR) != 0) {
        return -1;
    }
    // A pipe opened to read without blocking needs no writer; it is closed before anyone may write.
    const int reader = openat(folder, kMadeName, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (reader < 0) {
        return -1;
    }
    int identity = -1;
    struct stat made {};
    struct stat held {};
    if (fchmod(reader, S_IRUSR | S_IWUSR) == 0 &&
        (identity = openat(folder, kMadeName, O_PATH | O_NOFOLLOW | O_CLOEXEC)) >= 0 &&
        (fstat(reader, &made) != 0 || fstat(identity, &held) != 0 || !sameFile(made, held))) {
        close(identity);
        identity = -1;
        errno = EPERM;
    }
    const int failure = errno;
    close(reader);
    errno = failure;
    return identity;
}

} // namespace

std::unique_ptr<SettingsPipe> SettingsPipe::open(const std::string& path, std::string settingsText,
                                                 int& error) {
    // Made under a new name in a folder only the owner may enter, then linked into place: a link
    // never replaces what is there, so the person's own file or link at the path stays. The folder
    // is reached through its descriptor alone: swapped for a link meanwhile, it leads nowhere else.
    std::string folderPath = path + ".XXXXXX";
    if (mkdtemp(folderPath.data()) == nullptr) {
        error = errno;
        wipe(settingsText);
        return nullptr;
    }
    const int folder = openOwnFolder(folderPath);
    int identity = folder >= 0 ? makePipe(folder) : -1;
    if (identity >= 0 && linkat(folder, kMadeName, AT_FDCWD, path.c_str(), 0) != 0) {
        const int failure = errno;
        close(identity);
        identity = -1;
        errno = failure;
    }
    error = identity >= 0 ? 0 : errno;
    if (folder >= 0) {
        unlinkat(folder, kMadeName, 0);
        close(folder);
    }
    rmdir(folderPath.c_str());
    if (identity < 0) {
        wipe(settingsText);
        return nullptr;
    }
    std::unique_ptr<SettingsPipe> pipe(new SettingsPipe(path, std::move(settingsText), identity));
    pipe->handingOver_ = std::thread([raw = pipe.get()] { raw->handOver(); });
    return pipe;
}

SettingsPipe::SettingsPipe(std::string path, std::string text, int identity)
    : path_(std::move(path))
    , text_(std::move(text))
    , identity_(identity) {}

SettingsPipe::~SettingsPipe() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    withdrawn_.notify_all();
    handingOver_.join();
    close(identity_);
}

void SettingsPipe::handOver() {
    std::unique_lock lock(mutex_);
    int fd = -1;
    // A pipe opened for writing without a reader fails at once (ENXIO) rather than wait.
    while (!stopping_ && (fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 &&
           errno == ENXIO) {
        withdrawn_.wait_for(lock, kReaderPoll);
    }
    lock.unlock();
    if (fd >= 0) {
        struct stat opened {};
        struct stat made {};
        const bool ours = fstat(fd, &opened) == 0 && fstat(identity_, &made) == 0 && sameFile(opened, made);
        if (ours && fcntl(fd, F_SETFL, 0) == 0) {
            writeAll(fd, text_);
        }
        close(fd);
    }
    wipe(text_);
    remove();
}

bool SettingsPipe::names(const char* path, int identity) {
    struct stat atPath {};
    struct stat made {};
    return identity >= 0 && lstat(path, &atPath) == 0 && S_ISFIFO(atPath.st_mode) &&
           fstat(identity, &made) == 0 && sameFile(atPath, made);
}

void SettingsPipe::remove() const {
    if (names(path_.c_str(), identity_)) {
        unlink(path_.c_str());
    }
}

} // namespace cardservice
