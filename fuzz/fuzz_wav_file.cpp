// Any bytes as a WAV file: read from disk as the file source and the player read it, then fed
// in buffers to the recogniser's input, which resamples to its own rate. A file is refused with
// its reason or plays; never a crash, and never more memory than the file's sound needs.
#include "ScratchFolder.h"
#include "audio/InputNode.h"
#include "audio/Resampler.h"
#include "audio/WavFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path =
        fuzzing::writeScratchFile("sound.wav", std::string_view(reinterpret_cast<const char*>(data), size));
    std::string error;
    const auto sound = audio::WavFile::read(path, error);
    if (!sound) {
        return 0;
    }
    constexpr std::size_t framesPerBuffer = 1024;
    audio::Resampler resampler(sound->sampleRate, audio::InputNode::outputSampleRate);
    const std::span<const std::int16_t> samples(sound->samples);
    for (std::size_t offset = 0; offset < samples.size(); offset += framesPerBuffer) {
        (void)resampler.process(samples.subspan(offset, std::min(framesPerBuffer, samples.size() - offset)));
    }
    return 0;
}
