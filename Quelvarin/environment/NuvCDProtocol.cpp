#include "Quelvarin/environment/NuvCDProtocol.h"

#include "foundation/Shared.h"

#include <utility>

namespace quelvarin {

std::shared_ptr<NuvCDProtocol>& NuvCDProtocol::shared() {
    static foundation::SharedSlot<NuvCDProtocol> slot([] {
        const auto& make = sharedMaker();
        return make ? make() : nullptr;
    });
    return slot.get();
}

void NuvCDProtocol::setSharedMaker(SharedMaker maker) {
    sharedMaker() = std::move(maker);
}

NuvCDProtocol::SharedMaker& NuvCDProtocol::sharedMaker() {
    // Never freed: the slot may make its value again while the process exits.
    static auto* maker = new SharedMaker();
    return *maker;
}

} // namespace quelvarin
