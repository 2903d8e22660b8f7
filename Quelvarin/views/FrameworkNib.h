#pragma once

#include "foundation/Object.h"
#include "ui/resources/NibRegistry.h"
#include "ui/view/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {
class Nib;
}

// Nibs of the framework bundle "com.quelvarin.sdk": the product's views register their builders
// here and load them back through the bundle, so a missing bundle or nib stops the load cleanly.

namespace quelvarin {

/// Registers the builder of the framework bundle's nib `name` (from a class's `registerNib`).
void registerFrameworkNib(const std::string& name, ui::NibRegistry::Builder builder);

/// The framework bundle's nib `name` (to register with a list); null when the bundle or the nib is
/// missing.
std::shared_ptr<ui::Nib> frameworkNib(const std::string& name);

/// The top-level objects of the framework bundle's nib `name` built with `owner`; none when the
/// framework bundle or the nib is missing.
std::vector<std::shared_ptr<foundation::Object>>
loadFrameworkNib(const std::string& name, const std::shared_ptr<foundation::Object>& owner);

/// The first top-level object of the nib when it is a `T` (cells, panels), else null.
template <class T>
std::shared_ptr<T> firstFrameworkNibObject(const std::string& name,
                                           const std::shared_ptr<foundation::Object>& owner = nullptr) {
    const auto objects = loadFrameworkNib(name, owner);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<T>(objects.front());
}

/// `loadViewFromNib()` of the views that own their nib: loads `name` with `owner` and, when its
/// first top-level object is a view, adds it to `owner` filling its bounds and resizing with it.
/// Returns the content view, null when nothing was added.
std::shared_ptr<ui::View> embedFrameworkNib(const std::shared_ptr<ui::View>& owner, const std::string& name);

/// A list cell as a nib builder starts it: at its nib size with the content view laid out, so that
/// the subviews added next resize with the cell.
template <class Cell>
std::shared_ptr<Cell> makeNibCell(ui::Size size) {
    auto cell = foundation::make<Cell>();
    cell->setFrame({{0, 0}, size});
    cell->layoutIfNeeded();
    return cell;
}

using ui::flexibleSize;

} // namespace quelvarin
