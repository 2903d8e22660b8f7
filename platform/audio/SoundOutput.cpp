#include "audio/SoundOutput.h"

#include "audio/AlsaSoundOutput.h"
#include "foundation/Shared.h"

namespace audio {

std::shared_ptr<SoundOutput>& SoundOutput::shared() {
    static foundation::SharedSlot<SoundOutput> slot([] { return AlsaSoundOutput::create(); });
    return slot.get();
}

} // namespace audio
