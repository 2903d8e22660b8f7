/*
 * Runs the built cardservice executable as a child process and checks it from outside: how it
 * handles its options, the one JSON line of host settings it prints, how it hands keys over and
 * where they must not end up, and how it stops on signals. Process spawns the child with its
 * standard output on a pipe or on a given file and its standard error on a pipe; a test reads the
 * first line, then stops or waits for the child, and only then drains the rest. ScopedEnvironment
 * changes variables just around constructing a Process, because the child takes the environment as
 * it is at spawn time. HostSettings parsed from the printed line feed a ServiceClient that then
 * calls the running service.
 */
#include "RawConnection.h"
#include "cardservice/ServiceClient.h"
#include "crypto/Crypto.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// posix_spawn is handed this process's current environment, which is why a setenv made before
// constructing a Process reaches the child.
extern char** environ;

namespace cardservice::testing {
namespace {

using foundation::Json;

/// The `cardservice` executable of the same build as this test.
std::filesystem::path executable() {
    // /proc/self/exe is this test binary, and the two parent_path calls climb from the binary to
    // its folder and then to the build folder. For example, build/tests/cardservice_tests leads to
    // build/cardservice/cardservice.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "cardservice" /
           "cardservice";
}

/// A running `cardservice` process with its standard output on a pipe, or in a file.
class Process {
public:
    /// Starts it in `folder` when one is given (where a core dump would go), its standard output
    /// written to the file `output` (which must exist) when one is given.
    explicit Process(std::vector<std::string> arguments, const std::filesystem::path& folder = {},
                     const std::filesystem::path& output = {}) {
        // The executable's path serves both as argv[0] and as the path posix_spawn starts.
        arguments.insert(arguments.begin(), executable().string());
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            // Each argv entry points into a string held by `arguments`, which lives until the
            // spawn has copied them. data() gives the non-const char* that argv needs.
            argv.push_back(argument.data());
        }
        // posix_spawn reads argv up to this null entry.
        argv.push_back(nullptr);
        int pipeFds[2];
        int errorFds[2];
        // Standard output gets a pipe even when a file is given. In that case its read end still
        // becomes output_ and is simply never written by the child.
        if (pipe(pipeFds) != 0 || pipe(errorFds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (output.empty()) {
            posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        } else {
            // Without O_CREAT the open fails unless the file already exists, so callers create it
            // first (see the empty file made in the standard output test). Because nothing is
            // created, the mode 0 is never used.
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_TRUNC, 0);
        }
        // The child keeps only the writing ends. The reading ends stay with this process.
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_adddup2(&actions, errorFds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, errorFds[0]);
        if (!folder.empty()) {
            // A relative path in the arguments, such as "settings.json", is then resolved against
            // `folder` inside the child. A core dump would also be written there.
            posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        }
        // On failure pid_ is -1, so the destructor kills and waits for nothing.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // This process must close its own copies of the writing ends. Otherwise drained() would
        // never see end of file, since a writer would still be open here.
        close(pipeFds[1]);
        close(errorFds[1]);
        output_ = pipeFds[0];
        errors_ = errorFds[0];
    }
    // If a test stops early on a failed ASSERT, the child is still running; this kills it and
    // reaps it. Every wait method sets pid_ to -1, so a child already waited for is skipped here.
    ~Process() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(output_);
        close(errors_);
    }

    /// Everything written to standard output up to the first newline (or the end).
    std::string firstLine() {
        // Bytes are read one at a time so that nothing after the newline is taken from the pipe;
        // rest() later returns it. The result is cut short after 10 seconds without a byte, or at
        // end of file, and may then be empty, which parseJson refuses.
        std::string line;
        char c = 0;
        pollfd waiting{output_, POLLIN, 0};
        while (poll(&waiting, 1, 10000) > 0 && read(output_, &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        return line;
    }
    /// Sends a signal and waits; the exit status, or -1 when it did not exit normally.
    int stop(int signal) {
        kill(pid_, signal);
        // A signal that ends the child returns -1 here. For example, SIGKILL gives -1, while a
        // handler that exits with 0 gives 0.
        return waitExit();
    }
    int waitExit() {
        int status = 0;
        // This blocks until the child ends. WEXITSTATUS is read only when the child exited
        // normally.
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// Waits for it to end; whether the system wrote a core dump of it.
    bool waitCoreDumped() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        // WCOREDUMP is only meaningful for a child ended by a signal, so it is checked after
        // WIFSIGNALED.
        return WIFSIGNALED(status) && WCOREDUMP(status);
    }
    /// The exit status once it exits within `timeout` (-1 when not normally); nothing while it runs.
    std::optional<int> exitWithin(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child still runs. The loop checks every 10 ms
        // until the deadline, and pid_ keeps the child when the deadline passes, so the destructor
        // still kills it.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t pid() const { return pid_; }
    /// Whatever else reached standard output.
    std::string rest() { return drained(output_); }
    /// Whatever reached standard error.
    std::string errors() { return drained(errors_); }

private:
    static std::string drained(int fd) {
        // Reading stops when read returns 0, which happens once every writer has closed, or on an
        // error. Called while the child runs, this blocks until the child ends, so tests call it
        // after a stop or a wait.
        std::string text;
        char buffer[256];
        ssize_t count = 0;
        while ((count = read(fd, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        }
        return text;
    }

    // -1 means there is no child left to kill or wait for.
    pid_t pid_ = -1;
    // These are the reading ends of the standard output and standard error pipes, closed in the
    // destructor.
    int output_ = -1;
    int errors_ = -1;
};

/// Keys of the other curves the platform reads, made for these tests (04||X||Y||K, hex).
constexpr const char* kP384PrivateKey =
    "04d4a4a7257e3425efcc92a50878e88d4ab2ef423238403ae6ab2109876111268679567351ca4545228203bbdd390abeab69a9fe"
    "199530e8ee19d89f1453e27f4bec6c84f19c9eb749bb8243d57438f10ea9449d874af81c14745fc852d7b458392cd27981dc5bfd"
    "0dceebf18dcb6ec4331de18cde989c5e8a412432f032d090f1235cbf9fdf9dee386c5bbbc4b977c81c";
// Like the P-384 key above, this key appears in the option table to check that a key of another
// curve is refused with the same P-256 message as a malformed key.
constexpr const char* kP521PrivateKey =
    "040144c180f79f89eb7b58291a42531833d1b67eed91a87966497ca009462fb968b68f1d34a40642651a5aaef4f275ba63b74179"
    "d7bbdcf4086436515a43ad90c129eb012ebdd2ade47096f7167088a25d704bffcabc971ab99b548f96c3c89a00005689d4690288"
    "52d262fc97999e6178204198955af9bc6e91e6137c572330d1d5f0324d015551fe1205fbc7b21eb4a2dffcf6b382bd4a2e9555e8"
    "d16d95b64ba9b79a0d0f6e239432398aea33f54770f4ca330ac4ecc61dc895c815502ac033eb7e111373ae";

/// Sets environment variables for the processes started while it lives, then puts back what was.
class ScopedEnvironment {
public:
    // Each variable's earlier value, or its absence, is saved before it is overwritten, so the
    // destructor can put it back.
    explicit ScopedEnvironment(std::vector<std::pair<std::string, std::string>> values) {
        for (auto& [name, value] : values) {
            const char* previous = std::getenv(name.c_str());
            // nullopt marks a variable that was unset, so the destructor unsets it rather than
            // setting it to an empty string.
            previous_.emplace_back(name, previous ? std::optional<std::string>(previous) : std::nullopt);
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : previous_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    // Copies are deleted so that the old values are restored exactly once.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    /// The sanitizer's options as they are, with `more` after them.
    static std::pair<std::string, std::string> sanitizerOptionsWith(const std::string& more) {
        const char* options = std::getenv("ASAN_OPTIONS");
        // The extra option is added after a colon, behind whatever the test run already set. When
        // ASAN_OPTIONS is unset the result starts with a colon, for example ":handle_segv=0".
        return {"ASAN_OPTIONS", std::string(options ? options : "") + ":" + more};
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> previous_;
};

class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests are skipped, not failed, when the executable was not built next to this binary
        // (see executable()).
        if (!std::filesystem::exists(executable())) {
            GTEST_SKIP() << "build the cardservice executable to run these tests";
        }
    }
    // Each test's files go under environment.dataFolder().
    ui::testing::TestEnvironment environment;
};

TEST_F(ExecutableTest, PrintsOneLineOfHostSettingsAndServesUntilTerminated) {
    // --scenario may be given more than once and the values combine, unlike --port or --otp, which
    // are refused when repeated.
    Process process({"--tls", "--scenario", "card-locked", "--scenario", "fetchQna=500"});
    const auto line = foundation::parseJson(process.firstLine());
    ASSERT_TRUE(line && line->is_object());
    for (const char* key : {"dynamicURLString", "serverPublicString", "privateKeyString", "certificatePem"}) {
        EXPECT_TRUE(line->contains(key)) << key;
    }
    // The printed line alone is enough to build a client that talks to the service.
    const ServiceClient client(HostSettings::fromJson(*line));
    const auto card = client.call("cardDetails", {{"entityId", "ENT-100245"}});
    ASSERT_TRUE(card);
    EXPECT_EQ(card->at("result").at("status"), "LOCKED");
    // The "fetchQna=500" scenario makes this endpoint answer with status 500.
    EXPECT_EQ(client.send("fetchQna", {{"entityId", "ENT-100245"}}, SendOptions::noDeviceId()).status, 500);
    EXPECT_EQ(process.stop(SIGTERM), 0);
    // rest() is read only after the stop, so it sees everything the service wrote after the first
    // line.
    EXPECT_EQ(process.rest(), "") << "nothing else is printed, card data least of all";
}

TEST_F(ExecutableTest, WithTheAppsPublicKeyGivenItPrintsNoPrivateKey) {
    const auto appKeys = crypto::generateP256KeyPair();
    ASSERT_TRUE(appKeys);
    // When the app's public key is given, the service has no app private key to print. The test
    // fills in its own private key below and then proves the pair works with a real call.
    Process process({"--app-public-key", crypto::hexEncode(appKeys->publicKey)});
    const auto line = foundation::parseJson(process.firstLine());
    ASSERT_TRUE(line && line->is_object());
    EXPECT_FALSE(line->contains("privateKeyString"));
    EXPECT_FALSE(line->contains("certificatePem"));
    HostSettings settings = HostSettings::fromJson(*line);
    settings.privateKeyString = crypto::hexEncode(appKeys->privateKey.span());
    EXPECT_TRUE(ServiceClient(settings).call("fetchTenantConfig", {{"entityId", "ENT-100245"}}));
    EXPECT_EQ(process.stop(SIGINT), 0);
}

TEST_F(ExecutableTest, RefusesUnknownScenariosAndOptions) {
    // Each case is either a value that cannot be used or an option without its value. Each must
    // end with status 2 before anything is printed.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--scenario", "no-such-state"},
                                                      {"--port"},
                                                      {"--port", "70000"},
                                                      {"--port", "-1"},
                                                      {"--app-public-key-file", "/nonexistent/key"},
                                                      {"--bogus"}}) {
        Process process(arguments);
        // waitExit blocks; a child that started serving instead of refusing would hang the test
        // here.
        EXPECT_EQ(process.waitExit(), 2) << arguments.front();
        EXPECT_EQ(process.rest(), "");
    }
}

// Each value it cannot use is named before anything starts, in one line that says what is wrong.
TEST_F(ExecutableTest, NamesTheOptionAndWhatIsWrongInOneLine) {
    const auto folder = environment.dataFolder() / "options";
    // The keys folder and the key.pipe named pipe give a folder and a non-file to the key-file
    // options. Their relative names resolve because each Process runs in `folder`.
    std::filesystem::create_directories(folder / "keys");
    std::filesystem::permissions(folder / "keys", std::filesystem::perms(0755));
    // A named pipe would block a plain open until a writer comes. The 10-second exitWithin below
    // turns such a wait into a failure rather than a hang.
    ASSERT_EQ(mkfifo((folder / "key.pipe").c_str(), 0600), 0);
    const std::string port =
        "--port takes a number from 0 to 65535 (0, the default, lets the system choose a free port)";
    const std::string otp = "--otp takes the 6 digits of a one-time password";
    const std::string servicePrivate =
        "--service-private-key is not a raw X9.63 P-256 private key (04||X||Y||K, 194 hex digits)";
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {{"--otp", "12"}, otp},
        {{"--otp", "abcdef"}, otp},
        {{"--tenant", ""}, "--tenant needs a name"},
        {{"--port", "99999"}, port},
        {{"--port", "abc"}, port},
        {{"--port"}, "--port needs a value"},
        {{"--service-private-key-file", "missing.key"},
         "--service-private-key-file missing.key: no such file or directory"},
        {{"--service-private-key-file", "keys"}, "--service-private-key-file keys: is a folder"},
        {{"--app-public-key-file", "key.pipe"}, "--app-public-key-file key.pipe: is not a file"},
        {{"--scenario", "cardDetails=500:"},
         "--scenario: \"500:\": the error code after the status is empty; write STATUS:CODE (500:QD5000), "
         "STATUS:empty or STATUS alone"},
        {{"--scenario", ","}, "--scenario needs a state or a fault, e.g. device-unbound,cardDetails=500"},
        {{"--service-private-key", "04abcd"}, servicePrivate},
        {{"--app-public-key", "04abcd"},
         "--app-public-key is not a raw X9.63 P-256 public key (04||X||Y, 130 hex digits, a point on the "
         "curve)"},
        {{"--bogus"}, "unknown option --bogus (cardservice --help lists the options)"},
        {{"--service-private-key", kP384PrivateKey}, servicePrivate},
        {{"--service-private-key", kP521PrivateKey}, servicePrivate},
        {{"--port=99999"}, port},
        {{"--bogus=value"}, "unknown option --bogus (cardservice --help lists the options)"},
        {{"--tls=yes"}, "--tls takes no value"},
        {{"--port", "1", "--port=2"}, "--port is given more than once; give it once"},
        {{"--otp", "123456", "--otp", "123456"}, "--otp is given more than once; give it once"},
        {{"--settings-file=a", "--settings-file=b"}, "--settings-file is given more than once; give it once"},
        {{"--tenant", "A", "--tenant", "B"}, "--tenant is given more than once; give it once"},
        {{"--app-public-key", "04abcd", "--app-public-key-file", "missing.key"},
         "--app-public-key and --app-public-key-file give the same key; give one"},
    };
    for (const auto& c : cases) {
        // Never a key's value: the trace names the options and how many arguments there are.
        SCOPED_TRACE(c.arguments.front() + " (" + std::to_string(c.arguments.size()) + " arguments)");
        Process process(c.arguments, folder);
        // exitWithin is used instead of waitExit, so a child that starts serving fails this case
        // after 10 seconds rather than blocking.
        ASSERT_EQ(process.exitWithin(std::chrono::seconds(10)), 2) << "refused before it starts";
        // The whole of standard error must be this one line, with the "cardservice: " prefix and a
        // newline.
        EXPECT_EQ(process.errors(), "cardservice: " + c.line + "\n");
        EXPECT_EQ(process.rest(), "");
    }
    // The variable is set only for this spawn and unset right after, so later processes and tests
    // do not see it. The empty argument list makes the environment the only source of the key.
    setenv("CARDSERVICE_APP_PUBLIC_KEY", "not hex", 1);
    Process process({}, folder);
    unsetenv("CARDSERVICE_APP_PUBLIC_KEY");
    ASSERT_EQ(process.exitWithin(std::chrono::seconds(10)), 2);
    EXPECT_EQ(process.errors(), "cardservice: CARDSERVICE_APP_PUBLIC_KEY is not a raw X9.63 P-256 public key "
                                "(04||X||Y, 130 hex digits, a point on the curve)\n");
}

TEST_F(ExecutableTest, HelpGoesToStandardOutput) {
    Process process({"--help"}, environment.dataFolder());
    // --help exits with 0, unlike a refused option, which exits with 2.
    ASSERT_EQ(process.exitWithin(std::chrono::seconds(10)), 0);
    const std::string help = process.rest();
    EXPECT_TRUE(help.starts_with("usage: cardservice [--port N]")) << help;
    EXPECT_NE(help.find("exit status:"), std::string::npos) << help;
    EXPECT_EQ(process.errors(), "");
}

TEST_F(ExecutableTest, HelpThatCannotBeWrittenFails) {
    // /dev/full exists, so the open without O_CREAT succeeds, but every write to it fails with "No
    // space left on device". The expected exit status 1 tells a write failure apart from a usage
    // error (2).
    Process process({"--help"}, environment.dataFolder(), "/dev/full");
    ASSERT_EQ(process.exitWithin(std::chrono::seconds(10)), 1);
    EXPECT_EQ(process.errors(),
              "cardservice: --help: the usage could not be written: No space left on device\n");
}

TEST_F(ExecutableTest, KeysComeFromFilesOrTheEnvironmentAndLeaveNoTraceInTheProcessList) {
    const auto appKeys = crypto::generateP256KeyPair();
    const auto serviceKeys = crypto::generateP256KeyPair();
    ASSERT_TRUE(appKeys && serviceKeys);
    const std::string appPublic = crypto::hexEncode(appKeys->publicKey);
    const std::string servicePrivate = crypto::hexEncode(serviceKeys->privateKey.span());
    const auto keyFile = environment.dataFolder() / "app.key";
    // The key file ends with a newline, which the service must accept.
    std::ofstream(keyFile) << appPublic << "\n";
    enum class Source { file, environment, argument, joinedArgument };
    for (const Source source :
         {Source::file, Source::environment, Source::argument, Source::joinedArgument}) {
        // Port 0 lets the system pick a free port, so repeated runs do not collide.
        std::vector<std::string> arguments{"--port", "0"};
        if (source == Source::file) {
            // The file source gives only the app's public key, so the service makes its own key
            // pair. That is why serverPublicString is compared only for the other sources.
            arguments.insert(arguments.end(), {"--app-public-key-file", keyFile.string()});
        } else if (source == Source::argument) {
            arguments.insert(arguments.end(),
                             {"--app-public-key", appPublic, "--service-private-key", servicePrivate});
        } else if (source == Source::joinedArgument) {
            // The joined form replaces the whole list, "--port=0" included.
            arguments = {"--port=0", "--app-public-key=" + appPublic,
                         "--service-private-key=" + servicePrivate};
        }
        if (source == Source::environment) {
            setenv("CARDSERVICE_APP_PUBLIC_KEY", appPublic.c_str(), 1);
            setenv("CARDSERVICE_SERVICE_PRIVATE_KEY", servicePrivate.c_str(), 1);
        }
        Process process(arguments);
        // The variables are unset right after every spawn, even where none were set, so the
        // environment source cannot reach the next iteration.
        unsetenv("CARDSERVICE_APP_PUBLIC_KEY");
        unsetenv("CARDSERVICE_SERVICE_PRIVATE_KEY");
        const auto line = foundation::parseJson(process.firstLine());
        ASSERT_TRUE(line && line->is_object()) << static_cast<int>(source);
        HostSettings settings = HostSettings::fromJson(*line);
        EXPECT_FALSE(line->contains("privateKeyString"));
        if (source != Source::file) {
            EXPECT_EQ(settings.serverPublicString, crypto::hexEncode(serviceKeys->publicKey));
        }
        settings.privateKeyString = crypto::hexEncode(appKeys->privateKey.span());
        EXPECT_TRUE(ServiceClient(settings).call("fetchTenantConfig", {{"entityId", "ENT-100245"}}));
        // /proc/<pid>/cmdline shows the argument memory of the running service. For the two
        // argument sources the key was passed there, so the test requires the service to have
        // removed it by the time it answers.
        std::ifstream commandLine("/proc/" + std::to_string(process.pid()) + "/cmdline");
        const std::string shown{std::istreambuf_iterator<char>(commandLine), {}};
        EXPECT_EQ(shown.find(servicePrivate), std::string::npos) << static_cast<int>(source);
        EXPECT_EQ(process.stop(SIGTERM), 0);
    }
}

/// Everything a file holds, read to its end (a pipe's writer closing ends it).
std::string contentsOf(const std::filesystem::path& path) {
    // For a named pipe, opening waits for a writer and reading lasts until that writer closes, so
    // this returns one whole hand-over.
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

/// Waits up to two seconds for nothing to be at `path`; whether nothing is.
bool goneWithin2Seconds(const std::filesystem::path& path) {
    // The loop runs 200 times with 10 ms waits, about two seconds. symlink_status looks at the
    // entry itself, so a dangling link still counts as present and a pipe is never opened.
    for (int wait = 0; wait < 200 && std::filesystem::exists(std::filesystem::symlink_status(path)); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !std::filesystem::exists(std::filesystem::symlink_status(path));
}

TEST_F(ExecutableTest, TheSettingsFileIsANewPrivatePipeThatGoesOnceRead) {
    const auto folder = environment.dataFolder() / "new";
    std::filesystem::create_directories(folder);
    // Named as a person would, relative to the folder the service runs in.
    Process process({"--settings-file", "settings.json"}, folder);
    const auto line = foundation::parseJson(process.firstLine());
    ASSERT_TRUE(line && line->is_object());
    // The line echoes the path as it was given, still relative.
    EXPECT_EQ(line->value("settingsFile", ""), "settings.json");
    const auto path = folder / "settings.json";
    struct stat status {};
    // lstat describes the entry at the path itself, so a link in its place would not pass as a
    // pipe.
    ASSERT_EQ(lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the settings never reach a disk";
    EXPECT_EQ(status.st_mode & 0777, 0600U);
    // Reading the pipe is what makes the service write the settings into it, since contentsOf
    // blocks until the service opens its end.
    const auto settings = foundation::parseJson(contentsOf(path));
    ASSERT_TRUE(settings && settings->contains("privateKeyString"));
    EXPECT_TRUE(goneWithin2Seconds(path)) << "the app's private key is handed over once";
    EXPECT_TRUE(ServiceClient(HostSettings::fromJson(*settings))
                    .call("fetchTenantConfig", {{"entityId", "ENT-100245"}}))
        << "what was handed over is what the service serves";
    EXPECT_EQ(process.stop(SIGTERM), 0);
    // After SIGTERM the folder must be empty: no pipe and no other file remains.
    EXPECT_EQ(std::vector(std::filesystem::directory_iterator(folder), {}).size(), 0U)
        << "nothing is left behind";
}

// Once the pipe is read and removed, its inode number is free, and a file the reader puts at the
// path next may well take it: a crash then removes nothing but the pipe the service made.
TEST_F(ExecutableTest, ACrashKeepsWhatTheReaderPutAtThePathOnceThePipeWent) {
    const auto path = environment.dataFolder() / "settings.json";
    std::optional<Process> started;
    {
        // The service's own handler takes the fault, not the sanitizer's.
        const ScopedEnvironment faults({ScopedEnvironment::sanitizerOptionsWith("handle_segv=0")});
        // The Process is built inside the block so the sanitizer option reaches only this spawn.
        // The optional keeps the Process alive after the block ends.
        started.emplace(std::vector<std::string>{"--settings-file", path.string()});
    }
    Process& process = *started;
    ASSERT_TRUE(foundation::parseJson(process.firstLine()));
    // The pipe's inode number is recorded before the read, which removes the pipe.
    struct stat pipe {};
    ASSERT_EQ(lstat(path.c_str(), &pipe), 0);
    ASSERT_TRUE(foundation::parseJson(contentsOf(path)));
    ASSERT_TRUE(goneWithin2Seconds(path));
    // The reader's files, made one after another until one takes the pipe's inode number (the
    // file system gives a freed one again soon, but not always to the next file): that one, or the
    // last, goes to the path.
    std::filesystem::path taken;
    struct stat made {};
    // taken.empty() forces the first pass. Every file made stays in the data folder; only the last
    // one is moved to the path.
    for (int i = 0; i < 256 && (taken.empty() || made.st_ino != pipe.st_ino); ++i) {
        taken = environment.dataFolder() / ("own" + std::to_string(i));
        std::ofstream(taken) << "the reader's own";
        ASSERT_EQ(lstat(taken.c_str(), &made), 0);
    }
    std::filesystem::rename(taken, path);
    // The signal is sent directly; no real fault occurs. A result of -1 from exitWithin means the
    // child ended by the signal, not by a normal exit.
    kill(process.pid(), SIGSEGV);
    EXPECT_EQ(process.exitWithin(std::chrono::seconds(10)), -1) << "it died of the fault";
    // The file at the path must survive the service's crash cleanup, whether or not it reused the
    // pipe's inode number.
    EXPECT_EQ(contentsOf(path), "the reader's own")
        << (made.st_ino == pipe.st_ino ? "on the pipe's inode number" : "on another inode number");
}

// Someone who may write where the pipe goes swaps the service's private folder for a link just after
// the pipe is made in it: nothing the service does then reaches the file the link leads to.
TEST_F(ExecutableTest, APrivateFolderSwappedForALinkLeadsNowhere) {
    const auto shared = environment.dataFolder() / "shared";
    const auto decoy = environment.dataFolder() / "decoy";
    std::filesystem::create_directories(shared);
    std::filesystem::create_directories(decoy);
    std::ofstream(decoy / "settings") << "another file";
    // A mode of 0644 is set explicitly so the check below can see whether the service changed it.
    std::filesystem::permissions(decoy / "settings", std::filesystem::perms(0644));
    const auto path = shared / "settings.json";
    std::optional<Process> started;
    {
        // The swapping library is loaded before the sanitizer's runtime.
        const ScopedEnvironment swapping({ScopedEnvironment::sanitizerOptionsWith("verify_asan_link_order=0"),
                                          {"LD_PRELOAD", CARDSERVICE_FOLDER_SWAP},
                                          {"FOLDER_SWAP_DECOY", decoy.string()}});
        started.emplace(std::vector<std::string>{"--settings-file", path.string()});
    }
    Process& process = *started;
    ASSERT_TRUE(foundation::parseJson(process.firstLine()));
    struct stat status {};
    // The decoy file's presence, mode and contents are checked one after another. A change to any
    // of them would mean the service wrote through the link.
    ASSERT_EQ(lstat((decoy / "settings").c_str(), &status), 0) << "the other file is still there";
    EXPECT_EQ(status.st_mode & 0777, 0644U) << "the other file's mode stays";
    EXPECT_TRUE(contentsOf(decoy / "settings") == "another file") << "the other file holds what it held";
    ASSERT_EQ(lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the pipe the service made is at the path";
    EXPECT_EQ(status.st_mode & 0777, 0600U);
    const auto settings = foundation::parseJson(contentsOf(path));
    EXPECT_TRUE(settings && settings->contains("privateKeyString"));
    EXPECT_EQ(process.stop(SIGTERM), 0);
}

// The person's own file, or a link to one, is never replaced: the service refuses the path before
// it starts, and what was there stays as it was.
TEST_F(ExecutableTest, RefusesASettingsFileThatExistsAndLeavesItAsItWas) {
    const auto folder = environment.dataFolder() / "taken";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "notes.txt") << "the person's notes";
    // Both links are relative and resolve inside `folder`, since each Process runs there.
    std::filesystem::create_symlink("notes.txt", folder / "linked.json");
    // A dangling link reports as absent to a check that follows links, so it tests that the
    // service looks at the entry itself.
    std::filesystem::create_symlink("nowhere", folder / "dangling.json");
    std::filesystem::create_directory(folder / "folder");
    for (const char* name : {"notes.txt", "linked.json", "dangling.json", "folder"}) {
        SCOPED_TRACE(name);
        Process process({"--settings-file", name}, folder);
        ASSERT_EQ(process.exitWithin(std::chrono::seconds(10)), 2);
        EXPECT_EQ(process.rest(), "") << "nothing started";
        EXPECT_EQ(process.errors(),
                  std::string("cardservice: --settings-file ") + name +
                      ": already exists; name a path where nothing is (the service makes its "
                      "pipe there and removes it when it ends)\n");
    }
    EXPECT_EQ(contentsOf(folder / "notes.txt"), "the person's notes");
    EXPECT_EQ(std::filesystem::read_symlink(folder / "linked.json"), "notes.txt");
    EXPECT_EQ(std::filesystem::read_symlink(folder / "dangling.json"), "nowhere");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "folder"));
    // Four entries remain, the same four made above, so no refused run left a pipe behind.
    EXPECT_EQ(std::vector(std::filesystem::directory_iterator(folder), {}).size(), 4U) << "nothing was added";
}

// Without --settings-file the settings go to standard output only where none but their reader
// sees them: a file others may read, or a terminal, is refused before the service starts.
TEST_F(ExecutableTest, PrintsTheSettingsOnlyToAPipeOrAFileOnlyItsOwnerMayRead) {
    const auto folder = environment.dataFolder() / "output";
    std::filesystem::create_directories(folder);
    using std::filesystem::perms;
    for (const perms mode :
         {perms::owner_read | perms::owner_write,
          perms::owner_read | perms::owner_write | perms::group_read | perms::others_read}) {
        const auto path = folder / "settings.json";
        std::filesystem::remove(path);
        // An empty file must exist first, because Process opens the output without creating it.
        std::ofstream{path};
        std::filesystem::permissions(path, mode);
        // A mode that gives group or others any bit counts as shared. For example, 0644 gives
        // group_read and others_read, so ownerOnly is false.
        const bool ownerOnly = (mode & (perms::group_all | perms::others_all)) == perms::none;
        SCOPED_TRACE(ownerOnly ? "0600" : "0644");
        // Here the service's standard output is the file itself.
        Process process({}, {}, path);
        if (ownerOnly) {
            std::string text;
            // A file gives no blocking read to wait on, so the test polls up to 100 times at 50
            // ms, about five seconds, until a full line is there.
            for (int tries = 0; tries < 100 && text.find('\n') == std::string::npos; ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                text = contentsOf(path);
            }
            const auto settings = foundation::parseJson(text);
            EXPECT_TRUE(settings && settings->contains("privateKeyString"));
            EXPECT_EQ(process.stop(SIGTERM), 0);
        } else {
            // Its standard error ends only once it exits.
            ASSERT_EQ(process.exitWithin(std::chrono::seconds(10)), 2);
            // The refused run wrote nothing to the file.
            EXPECT_EQ(contentsOf(path), "");
            EXPECT_NE(process.errors().find("a file group or others may read"), std::string::npos)
                << process.errors();
        }
    }
}

// A named pipe others may open, or a file another user owns, would let someone else read the key.
TEST_F(ExecutableTest, RefusesAStandardOutputAnotherUserMayRead) {
    const auto folder = environment.dataFolder() / "shared";
    std::filesystem::create_directories(folder);
    const auto pipePath = folder / "open.pipe";
    ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
    // mkfifo's mode is reduced by the umask, so chmod sets 0666 exactly.
    ASSERT_EQ(chmod(pipePath.c_str(), 0666), 0);
    // The reader is opened first and without blocking. A FIFO opened for writing waits for a
    // reader, so without it the child would block at its open; the same descriptor later shows
    // whether any byte arrived.
    const int reader = open(pipePath.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    struct Case {
        std::filesystem::path output;
        const char* reason;
    };
    std::vector<Case> cases{{pipePath, "standard output is a named pipe group or others may read"}};
    // The second case needs to chown a file to another user id, which only root may do.
    if (geteuid() == 0) {
        // Only root can write to a file another user keeps to themselves.
        const auto othersFile = folder / "others.json";
        std::ofstream{othersFile};
        ASSERT_EQ(chmod(othersFile.c_str(), 0600), 0);
        ASSERT_EQ(chown(othersFile.c_str(), 65534, 65534), 0);
        cases.push_back({othersFile, "standard output is a file another user owns"});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        Process process({}, folder, c.output);
        ASSERT_EQ(process.exitWithin(std::chrono::seconds(10)), 2);
        EXPECT_NE(process.errors().find(c.reason), std::string::npos) << process.errors();
    }
    char byte = 0;
    // A non-blocking read returns 0 or -1 when no byte is waiting; either one passes.
    EXPECT_LE(read(reader, &byte, 1), 0) << "nothing reached the pipe";
    close(reader);
    if (geteuid() == 0) {
        EXPECT_EQ(contentsOf(folder / "others.json"), "");
    }
}

TEST_F(ExecutableTest, AfterSigkillNothingOnDiskHoldsTheKeyOrTheToken) {
    const auto folder = environment.dataFolder() / "handover";
    std::filesystem::create_directories(folder);
    const auto path = folder / "settings.json";
    Process process({"--settings-file", path.string()});
    ASSERT_TRUE(foundation::parseJson(process.firstLine()));
    const auto line = foundation::parseJson(contentsOf(path));
    ASSERT_TRUE(line && line->is_object());
    const HostSettings settings = HostSettings::fromJson(*line);
    // The token is fetched so that it can also be searched for on disk.
    const std::string token = ServiceClient(settings).token();
    ASSERT_TRUE(settings.privateKeyString && !token.empty());

    // SIGKILL cannot be handled, so no cleanup runs and whatever the service left on disk stays
    // for the scan below.
    EXPECT_EQ(process.stop(SIGKILL), -1);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        SCOPED_TRACE(entry.path());
        if (entry.is_fifo()) {
            // O_NONBLOCK keeps the open from waiting for a writer that is gone.
            const int fd = open(entry.path().c_str(), O_RDONLY | O_NONBLOCK);
            char byte = 0;
            EXPECT_LE(read(fd, &byte, 1), 0) << "a pipe left behind holds nothing";
            close(fd);
            continue;
        }
        // Only regular files are read; links and other entries are searched as empty text.
        const std::string contents = entry.is_regular_file() ? contentsOf(entry.path()) : std::string();
        EXPECT_EQ(contents.find(settings.privateKeyString->view()), std::string::npos);
        EXPECT_EQ(contents.find(token), std::string::npos);
    }
}

TEST_F(ExecutableTest, ACrashLeavesNoCoreDumpToHoldItsKeys) {
    const auto folder = environment.dataFolder() / "crash";
    std::filesystem::create_directories(folder);
    // Started as a developer would for a post-mortem: cores allowed, also by the sanitizer.
    rlimit previous{};
    getrlimit(RLIMIT_CORE, &previous);
    // The soft core limit is raised to the hard limit, so a dump is allowed unless the service
    // prevents it.
    const rlimit allowed{previous.rlim_max, previous.rlim_max};
    setrlimit(RLIMIT_CORE, &allowed);
    std::optional<Process> started;
    {
        const ScopedEnvironment cores({ScopedEnvironment::sanitizerOptionsWith("disable_coredump=0")});
        started.emplace(std::vector<std::string>{}, folder);
    }
    Process& process = *started;
    // The child keeps the raised limit it inherited at spawn; only this test process goes back to
    // the old one.
    setrlimit(RLIMIT_CORE, &previous);
    ASSERT_TRUE(foundation::parseJson(process.firstLine()));

    // SIGABRT's default action writes a core dump. The test requires that none is reported and
    // that no file appears in the child's working folder.
    kill(process.pid(), SIGABRT);
    EXPECT_FALSE(process.waitCoreDumped());
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no core file beside it";
}

TEST_F(ExecutableTest, RefusesAPrivateKeyFileOthersMayRead) {
    const auto serviceKeys = crypto::generateP256KeyPair();
    ASSERT_TRUE(serviceKeys);
    const auto keyFile = environment.dataFolder() / "service.key";
    std::ofstream(keyFile) << crypto::hexEncode(serviceKeys->privateKey.span()) << "\n";
    using std::filesystem::perms;
    const struct {
        perms mode;
        const char* octal;
    } refused[] = {{perms::owner_read | perms::group_read, "0440"},
                   {perms::owner_read | perms::owner_write | perms::others_read, "0604"},
                   {perms::owner_read | perms::owner_write | perms::group_read | perms::others_read, "0644"}};
    for (const auto& c : refused) {
        std::filesystem::permissions(keyFile, c.mode);
        Process process({"--service-private-key-file", keyFile.string()});
        EXPECT_EQ(process.exitWithin(std::chrono::seconds(10)), 2) << c.octal;
        const std::string errors = process.errors();
        EXPECT_NE(errors.find(keyFile.string()), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.octal), std::string::npos) << errors;
        EXPECT_EQ(process.rest(), "");
    }
    // Mode 0600 is accepted, and the printed public key must be the one belonging to the private
    // key in the file.
    std::filesystem::permissions(keyFile, perms::owner_read | perms::owner_write);
    Process process({"--service-private-key-file", keyFile.string()});
    const auto line = foundation::parseJson(process.firstLine());
    ASSERT_TRUE(line && line->is_object());
    EXPECT_EQ(line->value("serverPublicString", ""), crypto::hexEncode(serviceKeys->publicKey));
    EXPECT_EQ(process.stop(SIGTERM), 0);
}

TEST_F(ExecutableTest, StopsWithinTwoSecondsOfSigtermWhateverItsClientsDo) {
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "TLS" : "plain");
        Process process(tls ? std::vector<std::string>{"--tls"} : std::vector<std::string>{});
        const auto line = foundation::parseJson(process.firstLine());
        ASSERT_TRUE(line && line->is_object());
        const std::string url = line->value("dynamicURLString", "");
        // stoi reads the digits after the last colon and stops at the first non-digit.
        const int port = std::stoi(url.substr(url.rfind(':') + 1));
        // Five clients dribble a request head a byte a second (under TLS, a handshake).
        std::vector<RawConnection> clients;
        for (int i = 0; i < 5; ++i) {
            clients.emplace_back(port);
        }
        std::atomic<bool> stopped = false;
        std::thread dribble([&] {
            // Each client gets one byte per second, so no request head or handshake ever
            // completes.
            for (int second = 0; second < 20 && !stopped; ++second) {
                for (auto& client : clients) {
                    client.send(tls ? "\x16" : "P");
                }
                // The thread sleeps in 100 ms steps so it notices `stopped` within about 100 ms
                // and join does not wait out a full second.
                for (int wait = 0; wait < 10 && !stopped; ++wait) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            }
        });
        // After 1.5 seconds, each client has sent two bytes.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const auto signalled = std::chrono::steady_clock::now();
        kill(process.pid(), SIGTERM);
        // If the service is still running after two seconds this yields nullopt, the EXPECT below
        // fails, and the destructor kills the child.
        const auto exited = process.exitWithin(std::chrono::seconds(2));
        // The measured time goes into the test report for each transport.
        RecordProperty(tls ? "tlsExitMs" : "plainExitMs",
                       std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - signalled)
                                          .count()));
        // Dribbling continues until the service has exited or the wait has timed out, so the stop
        // is measured while clients are still active.
        stopped = true;
        dribble.join();
        EXPECT_EQ(exited, 0);
    }
}

TEST_F(ExecutableTest, StopsWithinTwoSecondsOfSigtermWhileLongHistoriesAreBeingAnswered) {
    Process process({"--scenario", "long-history"});
    const auto line = foundation::parseJson(process.firstLine());
    ASSERT_TRUE(line && line->is_object());
    const ServiceClient client(HostSettings::fromJson(*line));
    // Five clients each ask for the year of 10,000 transactions at once.
    std::vector<std::thread> clients;
    for (int i = 0; i < 5; ++i) {
        // All threads share one client by reference. Their results are ignored, since the service
        // may be gone before they are answered.
        clients.emplace_back([&client] {
            client.send("fetchTransactions", {{"parentEntityId", "ENT-100245"},
                                              {"pageNumber", 0},
                                              {"pageSize", 10},
                                              {"corporate", "ZEMORAK"}});
        });
    }
    // The pause gives the five requests time to reach the service before SIGTERM.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto signalled = std::chrono::steady_clock::now();
    kill(process.pid(), SIGTERM);
    const auto exited = process.exitWithin(std::chrono::seconds(2));
    RecordProperty("exitMs", std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::steady_clock::now() - signalled)
                                                .count()));
    // The threads are joined only after the exit has been measured, so slow clients do not delay
    // the measurement.
    for (auto& thread : clients) {
        thread.join();
    }
    EXPECT_EQ(exited, 0);
}

TEST_F(ExecutableTest, EverySignalThatWouldEndItRemovesTheSettingsFileFirst) {
    const auto path = environment.dataFolder() / "settings.json";
    // Each of these signals ends a process by default. The service must handle every one: it
    // removes the pipe and exits with status 0.
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGRTMIN}) {
        SCOPED_TRACE(strsignal(signal));
        Process process({"--settings-file", path.string()});
        EXPECT_TRUE(foundation::parseJson(process.firstLine()));
        // The pipe is still present because nobody has read it yet.
        ASSERT_TRUE(std::filesystem::exists(path));
        kill(process.pid(), signal);
        // Status 0 means a normal exit through the handler, not death by the signal, which would
        // give -1.
        EXPECT_EQ(process.exitWithin(std::chrono::seconds(2)), 0);
        EXPECT_FALSE(std::filesystem::exists(path)) << "the app's private key does not outlive the service";
    }
}

} // namespace
} // namespace cardservice::testing
