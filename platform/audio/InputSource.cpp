#include "audio/InputSource.h"

#include "audio/AlsaCaptureSource.h"
#include "foundation/Shared.h"

namespace audio {

std::shared_ptr<InputSource>& InputSource::shared() {
    static foundation::SharedSlot<InputSource> slot([] { return AlsaCaptureSource::create(); });
    return slot.get();
}

} // namespace audio
