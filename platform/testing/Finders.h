#pragma once

#include "ui/view/View.h"
#include "ui/view/Visibility.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace ui::inline quelvarin_platform::testing {

/// True when the user could see the view: it and every ancestor are shown (not hidden, alpha at
/// least 0.01) and it is in a window (the toolkit's ui/view/Visibility.h).
using ui::isEffectivelyVisible;

/// Every view under `root` (the key window when null), depth first, `root` included, for which
/// `match` holds.
std::vector<std::shared_ptr<ui::View>> findAll(const std::function<bool(const ui::View&)>& match,
                                               std::shared_ptr<ui::View> root = nullptr);
/// The first view with this accessibility identifier, shown or not.
std::shared_ptr<ui::View> findByIdentifier(std::string_view identifier,
                                           std::shared_ptr<ui::View> root = nullptr);
std::vector<std::shared_ptr<ui::View>> findAllByIdentifier(std::string_view identifier,
                                                           std::shared_ptr<ui::View> root = nullptr);
/// The first effectively visible view whose visible text is exactly `text`.
std::shared_ptr<ui::View> findByText(std::string_view text, std::shared_ptr<ui::View> root = nullptr);
std::vector<std::shared_ptr<ui::View>> findAllByText(std::string_view text,
                                                     std::shared_ptr<ui::View> root = nullptr);
/// Every effectively visible view under `root`.
std::vector<std::shared_ptr<ui::View>> visibleDescendants(std::shared_ptr<ui::View> root = nullptr);

/// Every view of type `T` under `root`, shown or not.
template <class T>
std::vector<std::shared_ptr<T>> findAllOfType(std::shared_ptr<ui::View> root = nullptr) {
    std::vector<std::shared_ptr<T>> typed;
    for (const auto& view :
         findAll([](const ui::View& v) { return dynamic_cast<const T*>(&v) != nullptr; }, std::move(root))) {
        typed.push_back(std::dynamic_pointer_cast<T>(view));
    }
    return typed;
}
template <class T>
std::shared_ptr<T> findOfType(std::shared_ptr<ui::View> root = nullptr) {
    auto all = findAllOfType<T>(std::move(root));
    return all.empty() ? nullptr : all.front();
}

} // namespace ui::inline quelvarin_platform::testing
