/*
 * Loads a WAV file into memory once and hands that buffer, named by the file name without
 * directories, to the sound output.
 */
#include "audio/Player.h"

#include "audio/SoundOutput.h"
#include "audio/WavFile.h"

namespace audio::inline quelvarin_platform {

std::shared_ptr<Player> Player::create(const std::filesystem::path& path, std::string& error) {
    auto sound = WavFile::read(path, error);
    if (!sound) {
        return nullptr;
    }
    return foundation::make<Player>(path.filename().string(), std::move(*sound));
}

bool Player::play() {
    // The output is looked up on each call, so one that a test installs later still receives the
    // sound.
    SoundOutput::shared()->play(name_, sound_);
    return true;
}

} // namespace audio::inline quelvarin_platform
