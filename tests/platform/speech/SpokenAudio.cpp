/*
 * Produces spoken test audio by running espeak-ng or flite as a child process that writes a WAV
 * file, then reading that file back as a PcmBuffer. Each synthesize overload builds an argument
 * vector with the program first and the text last, and hands it to speak. speak spawns the program
 * from PATH, waits for it, and on any failure returns nothing with the reason in `error`.
 */
#include "platform/speech/SpokenAudio.h"

#include "audio/WavFile.h"

#include <spawn.h>
#include <sys/wait.h>

#include <sstream>
#include <vector>

// The child gets this process's environment, so PATH and voice settings carry over.
extern char** environ;

namespace speech::inline quelvarin_platform::testing {

namespace {

/// Runs the synthesizer's command line `words` (program first, text last) and reads back the WAV
/// it wrote to `wavPath`.
std::optional<audio::PcmBuffer> speak(std::vector<std::string> words, const std::filesystem::path& wavPath,
                                      std::string& error) {
    // The argv pointers point into `words`, which speak owns by value, so they stay valid through
    // the spawn.
    std::vector<char*> arguments;
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    // posix_spawnp needs argv to end with a null pointer.
    arguments.push_back(nullptr);
    const std::string& program = words.front();
    pid_t child = 0;
    // A non-zero return means the program could not be started, which is reported as it not being
    // installed.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        error = program + " is not installed (scripts/setup installs it)";
        return std::nullopt;
    }
    int status = 0;
    // A failed wait, a signal or a non-zero exit status all count as failure, and the WAV file is
    // not read.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = program + " failed to speak \"" + words.back() + "\"";
        return std::nullopt;
    }
    return audio::WavFile::read(wavPath, error);
}

} // namespace

std::optional<audio::PcmBuffer> synthesize(const std::string& text, const std::filesystem::path& wavPath,
                                           std::string& error, const Voice& voice) {
    std::vector<std::string> words{"espeak-ng", "-w", wavPath.string()};
    // Empty name and zero speed leave their flags out so espeak-ng's defaults apply;
    // Voice{"en-us", 120} gives espeak-ng -w <path> -v en-us -s 120 <text>.
    if (!voice.name.empty()) {
        words.insert(words.end(), {"-v", voice.name});
    }
    if (voice.wordsPerMinute > 0) {
        words.insert(words.end(), {"-s", std::to_string(voice.wordsPerMinute)});
    }
    words.push_back(text);
    return speak(std::move(words), wavPath, error);
}

std::optional<audio::PcmBuffer> synthesize(const std::string& text, const std::filesystem::path& wavPath,
                                           std::string& error, const FliteVoice& voice) {
    // The factor is formatted by the stream, so 1.25 becomes "duration_stretch=1.25" and is passed
    // to flite through --setf.
    std::ostringstream stretch;
    stretch << "duration_stretch=" << voice.durationStretch;
    return speak({"flite", "-voice", voice.name, "--setf", stretch.str(), "-o", wavPath.string(), "-t", text},
                 wavPath, error);
}

} // namespace speech::inline quelvarin_platform::testing
