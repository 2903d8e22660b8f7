/*
 * Holds the process-wide recognition service, created through a PocketSphinx service factory, and
 * rewrites underscore-style locale names into the hyphenated form.
 */
#include "speech/Service.h"

#include "foundation/Shared.h"
#include "speech/PocketSphinxService.h"

#include <algorithm>

namespace speech::inline quelvarin_platform {

std::shared_ptr<Service>& Service::shared() {
    static foundation::SharedSlot<Service> slot([] { return PocketSphinxService::create(); });
    return slot.get();
}

std::string Service::normalizedLocale(std::string locale) {
    std::replace(locale.begin(), locale.end(), '_', '-');
    return locale;
}

} // namespace speech::inline quelvarin_platform
