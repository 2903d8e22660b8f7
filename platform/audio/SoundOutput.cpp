/*
 * Gives the process-wide sound output slot, whose factory builds an ALSA output on the default
 * device.
 */
#include "audio/SoundOutput.h"

#include "audio/AlsaSoundOutput.h"
#include "foundation/Shared.h"

namespace audio::inline quelvarin_platform {

std::shared_ptr<SoundOutput>& SoundOutput::shared() {
    static foundation::SharedSlot<SoundOutput> slot([] { return AlsaSoundOutput::create(); });
    return slot.get();
}

} // namespace audio::inline quelvarin_platform
