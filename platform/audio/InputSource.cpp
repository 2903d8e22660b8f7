/*
 * Gives the process-wide input source slot, whose factory builds the ALSA capture source as the
 * default microphone.
 */
#include "audio/InputSource.h"

#include "audio/AlsaCaptureSource.h"
#include "foundation/Shared.h"

namespace audio::inline quelvarin_platform {

std::shared_ptr<InputSource>& InputSource::shared() {
    static foundation::SharedSlot<InputSource> slot([] { return AlsaCaptureSource::create(); });
    return slot.get();
}

} // namespace audio::inline quelvarin_platform
