#include "Quelvarin/entry/NuvCD.h"

namespace quelvarin {

NuvCD::NuvCD()
    : bioMetricAuth_(BiometricIDAuth::create()) {}

std::shared_ptr<NuvCD> NuvCD::create() {
    return foundation::make<NuvCD>();
}

std::shared_ptr<NuvCDProtocol>& NuvCD::shared() {
    return NuvCDProtocol::shared();
}

} // namespace quelvarin
