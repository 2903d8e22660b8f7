#pragma once

#include "ui/controllers/TitleTextAttributes.h"

#include <map>
#include <optional>

namespace ui::inline quelvarin_platform {

enum class BarItemState { normal = 0, selected = 4 };

/// The appearance proxy of tab bar items: title attributes per state for every item that has none
/// of its own. Reset per test.
class TabBarItemAppearance {
public:
    static TabBarItemAppearance& shared();

    void setTitleTextAttributes(std::optional<TitleTextAttributes> attributes, BarItemState state);
    std::optional<TitleTextAttributes> titleTextAttributes(BarItemState state) const;

private:
    std::map<BarItemState, TitleTextAttributes> attributes_;
};

} // namespace ui::inline quelvarin_platform
