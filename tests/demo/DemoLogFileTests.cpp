#include "demo/DemoProcess.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace demo::testing {
namespace {

namespace fs = std::filesystem;

/// What a path leads to, as the tests compare it before and after a run: the entry itself (never
/// followed) and, for a regular file or a link to one, the bytes read through it.
struct Entry {
    mode_t mode = 0;
    uid_t owner = 0;
    dev_t device = 0;
    std::optional<std::string> bytes;

    bool operator==(const Entry&) const = default;
};

Entry entryAt(const fs::path& path) {
    Entry entry;
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
        return entry;
    }
    entry = {status.st_mode, status.st_uid, status.st_rdev, std::nullopt};
    struct stat followed {};
    if (stat(path.c_str(), &followed) == 0 && S_ISREG(followed.st_mode)) {
        std::ifstream file(path, std::ios::binary);
        entry.bytes.emplace(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return entry;
}

fs::path fileWith(const fs::path& path, const std::string& bytes, fs::perms mode) {
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, mode);
    return path;
}

/// Something already at the path given to `--log`.
struct ExistingPath {
    const char* name;
    /// Makes it in `folder` and returns its path; nothing when this test cannot make it here.
    std::function<std::optional<fs::path>(const fs::path& folder)> make;
    /// The one line the demo refuses it with, or empty when the log is added to it.
    const char* refusal;
};

void PrintTo(const ExistingPath& path, std::ostream* out) {
    *out << path.name;
}

constexpr auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
const std::string kept = "lines of an earlier run\n";

class ExistingLogs : public ::testing::TestWithParam<ExistingPath> {
protected:
    ui::testing::TestEnvironment environment;
};

// `--log` never empties, re-permissions or writes into what it was not meant for: a file of the
// user's own that only they may read is added to, its lines kept; anything else is refused with one
// line and left as it was, byte for byte and mode for mode.
TEST_P(ExistingLogs, AreAddedToOnlyWhenTheUsersOwnAndPrivate) {
    const auto made = GetParam().make(environment.dataFolder());
    if (!made) {
        GTEST_SKIP() << GetParam().name << " cannot be made by this user";
    }
    const auto path = *made;
    const auto before = entryAt(path);
    // A FIFO's reader, which would receive whatever was written to it.
    const int reader = S_ISFIFO(before.mode) ? open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;

    const auto run = runDemo({"--log", path.string(), "--approve-auth"}, std::string("quit\n"));

    const auto after = entryAt(path);
    const std::string refusal = GetParam().refusal;
    if (refusal.empty()) {
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(after.mode, before.mode);
        ASSERT_TRUE(after.bytes) << path;
        EXPECT_EQ(after.bytes->substr(0, kept.size()), kept);
        EXPECT_NE(after.bytes->find("Bio Auth Success", kept.size()), std::string::npos) << *after.bytes;
        return;
    }
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(run.output.find("--log " + path.string() + ": " + refusal + "\n"), 0u) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << run.output;
    EXPECT_TRUE(after == before) << "mode " << std::oct << before.mode << " became " << after.mode;
    if (reader >= 0) {
        char byte = 0;
        EXPECT_LE(read(reader, &byte, 1), 0) << "the pipe's reader got output";
        close(reader);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExistingLogs,
    ::testing::Values(
        ExistingPath{"ownPrivateFileWithLines",
                     [](const fs::path& folder) { return fileWith(folder / "demo.log", kept, ownerOnly); },
                     ""},
        ExistingPath{"fileOthersMayRead",
                     [](const fs::path& folder) {
                         return fileWith(folder / "demo.log", kept,
                                         ownerOnly | fs::perms::group_read | fs::perms::others_read);
                     },
                     "may be read or written by other users (mode 0644); name a file only you may read and "
                     "write (0600), which is added to, or a new one"},
        ExistingPath{"fileOthersMayWrite",
                     [](const fs::path& folder) {
                         return fileWith(folder / "demo.log", kept, ownerOnly | fs::perms::others_write);
                     },
                     "may be read or written by other users (mode 0602); name a file only you may read and "
                     "write (0600), which is added to, or a new one"},
        ExistingPath{"anotherUsersFile",
                     [](const fs::path& folder) -> std::optional<fs::path> {
                         const auto path = fileWith(folder / "demo.log", kept, ownerOnly);
                         // Only root gives a file away; "nobody" is the user that owns nothing.
                         if (geteuid() != 0 || chown(path.c_str(), 65534, 65534) != 0) {
                             return std::nullopt;
                         }
                         return path;
                     },
                     "belongs to another user"},
        ExistingPath{"deviceNode",
                     [](const fs::path& folder) -> std::optional<fs::path> {
                         // The test's own node of the null device: only root makes one.
                         const auto path = folder / "demo.log";
                         if (mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 3)) != 0) {
                             return std::nullopt;
                         }
                         return path;
                     },
                     "is not a regular file (a pipe, a device or a socket)"},
        ExistingPath{"pipeWithAReader",
                     [](const fs::path& folder) -> std::optional<fs::path> {
                         const auto path = folder / "demo.log";
                         if (mkfifo(path.c_str(), 0644) != 0) {
                             return std::nullopt;
                         }
                         return path;
                     },
                     "is not a regular file (a pipe, a device or a socket)"},
        ExistingPath{"symbolicLinkToAPrivateFile",
                     [](const fs::path& folder) {
                         fs::create_symlink(fileWith(folder / "elsewhere.txt", kept, ownerOnly),
                                            folder / "demo.log");
                         return folder / "demo.log";
                     },
                     "is a symbolic link"}),
    [](const auto& info) { return std::string(info.param.name); });

// A log named where nothing is yet is made for its owner alone.
TEST(NewLog, IsMadeForItsOwnerOnly) {
    ui::testing::TestEnvironment environment;
    const auto path = environment.dataFolder() / "demo.log";

    const auto run = runDemo({"--log", path.string(), "--approve-auth"}, std::string("quit\n"));

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(entryAt(path).mode & 07777, 0600u);
}

// A mistyped folder is named, not made: neither the log nor the pictures make the folders above
// them.
TEST(NewLog, AndPicturesInAFolderThatIsNotThereAreRefusedWithoutMakingIt) {
    ui::testing::TestEnvironment environment;
    const auto missing = environment.dataFolder() / "nodir";
    const std::pair<const char*, const char*> cases[] = {
        {"--log", "no such file or directory"}, {"--snapshots", "cannot be made: no such file or directory"}};
    for (const auto& [option, reason] : cases) {
        const auto path = missing / "inside";
        const auto run = runDemo({option, path.string(), "--approve-auth"}, std::string("quit\n"));
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_EQ(run.output.find(std::string(option) + " " + path.string() + ": " + reason + "\n"), 0u)
            << run.output;
        EXPECT_FALSE(fs::exists(missing)) << option;
    }
}

} // namespace
} // namespace demo::testing
