#include "platform/speech/SpokenAudio.h"

#include "audio/WavFile.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace speech::testing {

std::optional<audio::PcmBuffer> synthesize(const std::string& text, const std::filesystem::path& wavPath,
                                           std::string& error, const Voice& voice) {
    std::vector<std::string> words{"espeak-ng", "-w", wavPath.string()};
    if (!voice.name.empty()) {
        words.insert(words.end(), {"-v", voice.name});
    }
    if (voice.wordsPerMinute > 0) {
        words.insert(words.end(), {"-s", std::to_string(voice.wordsPerMinute)});
    }
    words.push_back(text);
    std::vector<char*> arguments;
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    const std::string& program = words.front();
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
