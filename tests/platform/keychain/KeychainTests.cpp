/*
 * Tests the keychain store, which keeps texts under a service and a key in one file of the data
 * folder. The file is owner-only and is read back by a fresh object. A damaged file reads as empty
 * and is replaced by the next write. Writes report failure when forced to fail or when the folder
 * cannot be made. Each test builds a TestEnvironment that supplies the data folder, and some tests
 * point the data directory elsewhere with setDataDirectory.
 */
#include "foundation/DataDirectory.h"
#include "keychain/Keychain.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/stat.h>

namespace {

using keychain::Keychain;

// Opens in binary mode and truncates, so the bytes given, including an embedded NUL, become the
// whole file unchanged.
void writeFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

TEST(Keychain, StoresUpdatesAndDeletesTextsByServiceAndKey) {
    ui::testing::TestEnvironment env;
    auto& store = Keychain::shared();
    // A key never stored reads as nullopt, not as an empty text.
    EXPECT_EQ(store.get("com.host.app", "deviceID"), std::nullopt);

    EXPECT_TRUE(store.set("com.host.app", "deviceID", "0123456789ABCDEF0123456789ABCDEF"));
    // An empty service name works like any other, and its items stay apart from those of the named
    // service.
    EXPECT_TRUE(store.set("", "deviceID", "under the empty service"));
    EXPECT_TRUE(store.set("com.host.app", "other", "\"quoted\" \\ ünïcode ✓"));
    EXPECT_EQ(store.get("com.host.app", "deviceID"), "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(store.get("", "deviceID"), "under the empty service");
    EXPECT_EQ(store.get("com.host.app", "other"), "\"quoted\" \\ ünïcode ✓");
    // The same key under another service is a different item.
    EXPECT_EQ(store.get("com.other.app", "deviceID"), std::nullopt);

    EXPECT_TRUE(store.set("com.host.app", "deviceID", "updated"));
    EXPECT_EQ(store.get("com.host.app", "deviceID"), "updated");

    EXPECT_TRUE(store.remove("com.host.app", "deviceID"));
    EXPECT_EQ(store.get("com.host.app", "deviceID"), std::nullopt);
    // Removing one key leaves the other keys of the same service untouched.
    EXPECT_EQ(store.get("com.host.app", "other"), "\"quoted\" \\ ünïcode ✓");
    // Removing an item that is already gone, or one that never existed, still reports success.
    EXPECT_TRUE(store.remove("com.host.app", "deviceID"));
    EXPECT_TRUE(store.remove("never.stored", "deviceID"));
}

TEST(Keychain, ItemsOutliveTheObjectInAPrivateFileOfTheDataFolder) {
    ui::testing::TestEnvironment env;
    ASSERT_TRUE(Keychain::shared().set("svc", "deviceID", "ABC"));
    // The file sits directly in the environment's data folder.
    EXPECT_EQ(Keychain::filePath().parent_path(), env.dataFolder());

    struct stat info {};
    ASSERT_EQ(::stat(Keychain::filePath().c_str(), &info), 0);
    // Owner read and write only, 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The atomic rewrite leaves no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(env.dataFolder()), {}), 1);

    // A separate Keychain object sees the value, so it came from the file rather than from the
    // shared object's memory.
    Keychain fresh;
    EXPECT_EQ(fresh.get("svc", "deviceID"), "ABC");
}

// Each text below is written over the file. They are an empty file, text that is not JSON, an
// array, a bare string, a service mapped to a number, a key mapped to a number, cut-off JSON, and
// four raw bytes that hold a NUL. Each must read as absent, let remove succeed, and be replaced by
// a valid store on the next set.
TEST(Keychain, ABrokenFileReadsAsEmptyAndIsReplacedByTheNextWrite) {
    ui::testing::TestEnvironment env;
    const std::string_view texts[] = {"",
                                      "not json",
                                      "[1, 2]",
                                      "\"text\"",
                                      "{\"svc\": 5}",
                                      "{\"svc\": {\"deviceID\": 7}}",
                                      "{\"svc\": {\"devi",
                                      std::string_view("\xff\xfe\x00{", 4)};
    for (const auto text : texts) {
        writeFile(Keychain::filePath(), text);
        EXPECT_EQ(Keychain::shared().get("svc", "deviceID"), std::nullopt) << text;
        EXPECT_TRUE(Keychain::shared().remove("svc", "deviceID")) << text;
        EXPECT_TRUE(Keychain::shared().set("svc", "deviceID", "new")) << text;
        EXPECT_EQ(Keychain::shared().get("svc", "deviceID"), "new") << text;
    }
}

TEST(Keychain, AMissingDataFolderIsCreatedOnTheFirstWrite) {
    ui::testing::TestEnvironment env;
    // The nested folder does not exist yet. Reading creates nothing and finds nothing, and the
    // first set makes the folders.
    foundation::setDataDirectory(env.dataFolder() / "nested" / "folder");
    EXPECT_EQ(Keychain::shared().get("svc", "key"), std::nullopt);
    EXPECT_TRUE(Keychain::shared().set("svc", "key", "value"));
    EXPECT_EQ(Keychain::shared().get("svc", "key"), "value");
}

// With umask 0 the process lets new folders be world-open, and the second folder is already set
// open to all. Either way the store's folder must end up 0700 after a write.
TEST(Keychain, TheFolderIsTheOwnersAloneWhateverTheUmask) {
    ui::testing::TestEnvironment env;
    const auto folder = env.dataFolder() / "open";
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    for (const auto& path : {env.dataFolder() / "made" / "here", folder}) {
        SCOPED_TRACE(path);
        foundation::setDataDirectory(path);
        const mode_t previous = umask(0);
        const bool stored = Keychain::shared().set("svc", "key", "value");
        // The umask is restored before any assertion, so that a failed ASSERT cannot leave 0 in
        // force for later tests.
        umask(previous);
        ASSERT_TRUE(stored);
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700U);
        Keychain::shared().remove("svc", "key");
    }
}

// Clears the data directory, HOME and XDG_DATA_HOME, and asks for the file path. The variables are
// restored before any check, so that a failing test cannot leave them unset. The path must be
// absolute and outside /tmp.
TEST(Keychain, WithoutHomeTheStoreStaysInTheUsersOwnHomeNeverInTmp) {
    ui::testing::TestEnvironment env;
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto home = saved("HOME");
    const auto xdg = saved("XDG_DATA_HOME");
    foundation::setDataDirectory({});
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    const auto path = Keychain::filePath();
    for (const auto& [name, value] : {std::pair{"HOME", home}, std::pair{"XDG_DATA_HOME", xdg}}) {
        if (value) {
            setenv(name, value->c_str(), 1);
        }
    }
    foundation::setDataDirectory(env.dataFolder());
    EXPECT_FALSE(path.string().starts_with("/tmp")) << path;
    EXPECT_TRUE(path.is_absolute()) << path;
}

// While writes are forced to fail, set and remove return false and the stored items stay as they
// were. Turning the setting off lets writes succeed again.
TEST(Keychain, RefusedWritesReportFailureAndChangeNothing) {
    ui::testing::TestEnvironment env;
    auto& store = Keychain::shared();
    ASSERT_TRUE(store.set("svc", "deviceID", "kept"));

    store.setWritesFail(true);
    EXPECT_FALSE(store.set("svc", "deviceID", "lost"));
    EXPECT_FALSE(store.set("svc", "new", "lost"));
    EXPECT_FALSE(store.remove("svc", "deviceID"));
    EXPECT_EQ(store.get("svc", "deviceID"), "kept");
    EXPECT_EQ(store.get("svc", "new"), std::nullopt);

    store.setWritesFail(false);
    EXPECT_TRUE(store.set("svc", "new", "stored"));
    EXPECT_EQ(store.get("svc", "new"), "stored");
}

TEST(Keychain, AFolderThatCannotBeCreatedFailsTheWrite) {
    ui::testing::TestEnvironment env;
    // A regular file takes the folder's name, so the folder cannot be made. The write fails, and
    // nothing is readable afterwards.
    writeFile(env.dataFolder() / "blocked", "a file where the folder should be");
    foundation::setDataDirectory(env.dataFolder() / "blocked");
    EXPECT_FALSE(Keychain::shared().set("svc", "deviceID", "value"));
    EXPECT_EQ(Keychain::shared().get("svc", "deviceID"), std::nullopt);
}

} // namespace
