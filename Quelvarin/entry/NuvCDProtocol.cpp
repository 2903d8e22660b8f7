#include "Quelvarin/entry/NuvCDProtocol.h"

#include "Quelvarin/entry/NuvCD.h"
#include "foundation/Shared.h"

namespace quelvarin {

std::shared_ptr<NuvCDProtocol>& NuvCDProtocol::shared() {
    static foundation::SharedSlot<NuvCDProtocol> slot(
        [] { return std::shared_ptr<NuvCDProtocol>(NuvCD::create()); });
    return slot.get();
}

} // namespace quelvarin
