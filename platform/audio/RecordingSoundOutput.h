#pragma once

#include "audio/SoundOutput.h"

#include <vector>

namespace audio::inline quelvarin_platform {

/// A test's speaker: remembers the name of every sound played, in order.
class RecordingSoundOutput final : public SoundOutput {
    FOUNDATION_OBJECT(RecordingSoundOutput)
public:
    static std::shared_ptr<RecordingSoundOutput> create() { return foundation::make<RecordingSoundOutput>(); }

    void play(const std::string& name, const PcmBuffer&) override { played_.push_back(name); }
    const std::vector<std::string>& played() const { return played_; }

protected:
    RecordingSoundOutput() = default;

private:
    std::vector<std::string> played_;
};

} // namespace audio::inline quelvarin_platform
