#include "platform/speech/SpokenAudio.h"

#include "audio/WavFile.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace speech::testing {

std::optional<audio::PcmBuffer> synthesize(const std::string& text, const std::filesystem::path& wavPath,
                                           std::string& error) {
    std::string program = "espeak-ng";
    std::string outputFlag = "-w";
    std::string output = wavPath.string();
    std::string spoken = text;
    std::vector<char*> arguments{program.data(), outputFlag.data(), output.data(), spoken.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        error = "espeak-ng is not installed (scripts/setup installs it)";
        return std::nullopt;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "espeak-ng failed to speak \"" + text + "\"";
        return std::nullopt;
    }
    return audio::WavFile::read(wavPath, error);
}

} // namespace speech::testing
