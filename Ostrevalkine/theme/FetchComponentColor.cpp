/*
 * Forwards to the free loader, qualified so lookup skips this member, targeting this list.
 */
#include "Ostrevalkine/theme/FetchComponentColor.h"

namespace ostrevalkine {

void FetchComponentColor::applyColorFile(std::string_view fileName, bool isCustom) {
    ostrevalkine::applyColorFile(fileName, isCustom, colorsList_);
}

} // namespace ostrevalkine
