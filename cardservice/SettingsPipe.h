#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace cardservice {

/// Hands the host settings (they hold the app's private key and the URL's token) to the one
/// process that reads them from a path of its choice, through a named pipe only its owner may
/// open: they never reach a disk, and the pipe is removed as soon as they are read, or when the
/// service ends. Nothing that holds them outlives the service, however it ends.
class SettingsPipe {
public:
    /// Makes the pipe at `path`, where nothing may be yet (what is there, a file or a link, is left
    /// as it is), and waits in a thread of its own for its reader; nothing, with `error` (an errno
    /// value: EEXIST for a path taken) saying why, when the pipe cannot be made.
    static std::unique_ptr<SettingsPipe> open(const std::string& path, std::string settingsText, int& error);
    /// Withdraws the settings if they were not read yet.
    ~SettingsPipe();

    SettingsPipe(const SettingsPipe&) = delete;
    SettingsPipe& operator=(const SettingsPipe&) = delete;

    /// A descriptor of the pipe the service made (it opens nothing for reading or writing), kept
    /// as long as this is: meanwhile no other file can take its inode number.
    int identity() const { return identity_; }
    /// Whether `path` still names the pipe `identity` holds (not whatever was put there since):
    /// the same device and inode, and a named pipe. Safe in a signal handler.
    static bool names(const char* path, int identity);

private:
    SettingsPipe(std::string path, std::string text, int identity);
    /// Waits for a reader, writes the settings to it, then removes the pipe.
    void handOver();
    /// Removes the pipe if the path still names it (its reader may have put something else there).
    void remove() const;

    std::string path_;
    std::string text_;
    int identity_;
    std::mutex mutex_;
    std::condition_variable withdrawn_;
    bool stopping_ = false;
    std::thread handingOver_;
};

} // namespace cardservice
