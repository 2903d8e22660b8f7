#include "cardservice/ServiceClient.h"
#include "crypto/Crypto.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace cardservice::testing {
namespace {

using foundation::Json;

/// The `cardservice` executable of the same build as this test.
std::filesystem::path executable() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "cardservice" /
           "cardservice";
}

/// A running `cardservice` process with its standard output on a pipe.
class Process {
public:
    explicit Process(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), executable().string());
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        output_ = pipeFds[0];
    }
    ~Process() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(output_);
    }

    /// Everything written to standard output up to the first newline (or the end).
    std::string firstLine() {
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
        return waitExit();
    }
    int waitExit() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t pid() const { return pid_; }
    /// Whatever else reached standard output.
    std::string rest() {
        std::string text;
        char buffer[256];
        ssize_t count = 0;
        while ((count = read(output_, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        }
        return text;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

HostSettings settingsFrom(const Json& line) {
    HostSettings settings;
    settings.dynamicURLString = line.value("dynamicURLString", "");
    settings.serverPublicString = line.value("serverPublicString", "");
    if (line.contains("privateKeyString")) {
        settings.privateKeyString = line.at("privateKeyString").get<std::string>();
    }
    if (line.contains("certificatePem")) {
        settings.certificatePem = line.at("certificatePem").get<std::string>();
    }
    settings.nuvTenantName = line.value("nuvTenantName", "");
    return settings;
}

class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(executable())) {
            GTEST_SKIP() << "build the cardservice executable to run these tests";
        }
    }
    ui::testing::TestEnvironment environment;
};

TEST_F(ExecutableTest, PrintsOneLineOfHostSettingsAndServesUntilTerminated) {
    Process process({"--tls", "--scenario", "card-locked", "--scenario", "fetchQna=500"});
    const auto line = foundation::parseJson(process.firstLine());
    ASSERT_TRUE(line && line->is_object());
    for (const char* key : {"dynamicURLString", "serverPublicString", "privateKeyString", "certificatePem"}) {
        EXPECT_TRUE(line->contains(key)) << key;
    }
    const ServiceClient client(settingsFrom(*line));
    const auto card = client.call("cardDetails", {{"entityId", "e"}});
    ASSERT_TRUE(card);
    EXPECT_EQ(card->at("result").at("status"), "LOCKED");
    EXPECT_EQ(client.send("fetchQna", {{"entityId", "e"}}, SendOptions::noDeviceId()).status, 500);
    EXPECT_EQ(process.stop(SIGTERM), 0);
    EXPECT_EQ(process.rest(), "") << "nothing else is printed, card data least of all";
}

TEST_F(ExecutableTest, WithTheAppsPublicKeyGivenItPrintsNoPrivateKey) {
    const auto appKeys = crypto::generateP256KeyPair();
    ASSERT_TRUE(appKeys);
    Process process({"--app-public-key", crypto::hexEncode(appKeys->publicKey)});
    const auto line = foundation::parseJson(process.firstLine());
    ASSERT_TRUE(line && line->is_object());
    EXPECT_FALSE(line->contains("privateKeyString"));
    EXPECT_FALSE(line->contains("certificatePem"));
    HostSettings settings = settingsFrom(*line);
    settings.privateKeyString = crypto::hexEncode(appKeys->privateKey.span());
    EXPECT_TRUE(ServiceClient(settings).call("fetchTenantConfig", {{"entityId", "e"}}));
    EXPECT_EQ(process.stop(SIGINT), 0);
}

TEST_F(ExecutableTest, RefusesUnknownScenariosAndOptions) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--scenario", "no-such-state"},
                                                      {"--port"},
                                                      {"--port", "70000"},
                                                      {"--port", "-1"},
                                                      {"--app-public-key-file", "/nonexistent/key"},
                                                      {"--bogus"}}) {
        Process process(arguments);
        EXPECT_EQ(process.waitExit(), 2) << arguments.front();
        EXPECT_EQ(process.rest(), "");
    }
}

TEST_F(ExecutableTest, KeysComeFromFilesOrTheEnvironmentAndLeaveNoTraceInTheProcessList) {
    const auto appKeys = crypto::generateP256KeyPair();
    const auto serviceKeys = crypto::generateP256KeyPair();
    ASSERT_TRUE(appKeys && serviceKeys);
    const std::string appPublic = crypto::hexEncode(appKeys->publicKey);
    const std::string servicePrivate = crypto::hexEncode(serviceKeys->privateKey.span());
    const auto keyFile = environment.dataFolder() / "app.key";
    std::ofstream(keyFile) << appPublic << "\n";
    enum class Source { file, environment, argument };
    for (const Source source : {Source::file, Source::environment, Source::argument}) {
        std::vector<std::string> arguments{"--port", "0"};
        if (source == Source::file) {
            arguments.insert(arguments.end(), {"--app-public-key-file", keyFile.string()});
        } else if (source == Source::argument) {
            arguments.insert(arguments.end(),
                             {"--app-public-key", appPublic, "--service-private-key", servicePrivate});
        }
        if (source == Source::environment) {
            setenv("CARDSERVICE_APP_PUBLIC_KEY", appPublic.c_str(), 1);
            setenv("CARDSERVICE_SERVICE_PRIVATE_KEY", servicePrivate.c_str(), 1);
        }
        Process process(arguments);
        unsetenv("CARDSERVICE_APP_PUBLIC_KEY");
        unsetenv("CARDSERVICE_SERVICE_PRIVATE_KEY");
        const auto line = foundation::parseJson(process.firstLine());
        ASSERT_TRUE(line && line->is_object()) << static_cast<int>(source);
        HostSettings settings = settingsFrom(*line);
        EXPECT_FALSE(line->contains("privateKeyString"));
        if (source != Source::file) {
            EXPECT_EQ(settings.serverPublicString, crypto::hexEncode(serviceKeys->publicKey));
        }
        settings.privateKeyString = crypto::hexEncode(appKeys->privateKey.span());
        EXPECT_TRUE(ServiceClient(settings).call("fetchTenantConfig", {{"entityId", "e"}}));
        std::ifstream commandLine("/proc/" + std::to_string(process.pid()) + "/cmdline");
        const std::string shown{std::istreambuf_iterator<char>(commandLine), {}};
        EXPECT_EQ(shown.find(servicePrivate), std::string::npos) << static_cast<int>(source);
        EXPECT_EQ(process.stop(SIGTERM), 0);
    }
}

TEST_F(ExecutableTest, TheSettingsFileIsANewPrivateFileNeverALinksTarget) {
    const auto folder = environment.dataFolder();
    const auto target = folder / "elsewhere";
    std::ofstream(target) << "untouched";
    std::filesystem::permissions(
        target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                    std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    const auto linked = folder / "linked.json";
    std::filesystem::create_symlink(target, linked);
    const auto existing = folder / "existing.json";
    std::filesystem::copy_file(target, existing);
    for (const auto& path : {linked, existing}) {
        SCOPED_TRACE(path);
        Process process({"--settings-file", path.string()});
        EXPECT_TRUE(foundation::parseJson(process.firstLine()));
        EXPECT_EQ(process.stop(SIGTERM), 0);
        struct stat status {};
        ASSERT_EQ(lstat(path.c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_mode & 0777, 0600U);
        std::ifstream written(path);
        const auto settings = foundation::parseJson(std::string{std::istreambuf_iterator<char>(written), {}});
        EXPECT_TRUE(settings && settings->contains("privateKeyString"));
    }
    std::ifstream original(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(original), {}), "untouched");
}

} // namespace
} // namespace cardservice::testing
