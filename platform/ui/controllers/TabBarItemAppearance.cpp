/*
 * Keeps one shared set of per-state title attributes for tab bar items. Setting an empty value
 * removes the state's entry. Changes here notify no item, so bars pick them up only on their next
 * refresh.
 */
#include "ui/controllers/TabBarItemAppearance.h"

#include "foundation/Shared.h"

namespace ui::inline quelvarin_platform {

TabBarItemAppearance& TabBarItemAppearance::shared() {
    return foundation::sharedInstance<TabBarItemAppearance>();
}

void TabBarItemAppearance::setTitleTextAttributes(std::optional<TitleTextAttributes> attributes,
                                                  BarItemState state) {
    if (attributes) {
        attributes_[state] = *attributes;
    } else {
        attributes_.erase(state);
    }
}

std::optional<TitleTextAttributes> TabBarItemAppearance::titleTextAttributes(BarItemState state) const {
    const auto found = attributes_.find(state);
    return found == attributes_.end() ? std::nullopt : std::optional(found->second);
}

} // namespace ui::inline quelvarin_platform
