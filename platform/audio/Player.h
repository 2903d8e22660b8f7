#pragma once

#include "audio/PcmBuffer.h"
#include "foundation/Object.h"

#include <filesystem>
#include <memory>
#include <string>

namespace audio::inline quelvarin_platform {

/// A sound loaded from a WAV file, played through the shared sound output.
class Player : public foundation::Object {
    FOUNDATION_OBJECT(Player)
public:
    /// Null with the reason in `error` when the file is missing, malformed or not 16-bit PCM.
    static std::shared_ptr<Player> create(const std::filesystem::path& path, std::string& error);

    /// Hands the sound to the output and returns at once; true as on the platform, even when no
    /// device will actually sound it.
    bool play();
    const std::string& name() const { return name_; }
    double duration() const { return sound_.duration(); }

protected:
    Player(std::string name, PcmBuffer sound)
        : name_(std::move(name))
        , sound_(std::move(sound)) {}

private:
    std::string name_;
    PcmBuffer sound_;
};

} // namespace audio::inline quelvarin_platform
