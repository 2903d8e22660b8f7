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

} // namespace

std::unique_ptr<SettingsPipe> SettingsPipe::open(const std::string& path, std::string settingsText,
                                                 int& error) {
    // Made under a new name in a folder only the owner may enter, then linked into place: a link
    // never replaces what is there, so the person's own file or link at the path stays.
    std::string folder = path + ".XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        error = errno;
        wipe(settingsText);
        return nullptr;
    }
    const std::string made = folder + "/settings";
    struct stat status {};
    const bool placed = mkfifo(made.c_str(), S_IRUSR | S_IWUSR) == 0 &&
                        chmod(made.c_str(), S_IRUSR | S_IWUSR) == 0 && lstat(made.c_str(), &status) == 0 &&
                        link(made.c_str(), path.c_str()) == 0;
    error = placed ? 0 : errno;
    unlink(made.c_str());
    rmdir(folder.c_str());
    if (!placed) {
        wipe(settingsText);
        return nullptr;
    }
    std::unique_ptr<SettingsPipe> pipe(
        new SettingsPipe(path, std::move(settingsText), status.st_dev, status.st_ino));
    pipe->handingOver_ = std::thread([raw = pipe.get()] { raw->handOver(); });
    return pipe;
}

SettingsPipe::SettingsPipe(std::string path, std::string text, dev_t device, ino_t inode)
    : path_(std::move(path))
    , text_(std::move(text))
    , device_(device)
    , inode_(inode) {}

SettingsPipe::~SettingsPipe() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    withdrawn_.notify_all();
    handingOver_.join();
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
        struct stat status {};
        const bool ours = fstat(fd, &status) == 0 && status.st_dev == device_ && status.st_ino == inode_;
        if (ours && fcntl(fd, F_SETFL, 0) == 0) {
            writeAll(fd, text_);
        }
        close(fd);
    }
    wipe(text_);
    remove();
}

void SettingsPipe::remove() const {
    struct stat status {};
    if (lstat(path_.c_str(), &status) == 0 && status.st_dev == device_ && status.st_ino == inode_) {
        unlink(path_.c_str());
    }
}

} // namespace cardservice
