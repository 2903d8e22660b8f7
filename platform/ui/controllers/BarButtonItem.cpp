/*
 * Factory functions build bar items that carry a title, an image or a custom view, with an
 * optional tap action. view() returns whichever view currently shows the item.
 */
#include "ui/controllers/BarButtonItem.h"

#include "ui/graphics/Image.h"
#include "ui/view/View.h"

namespace ui::inline quelvarin_platform {

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title,
                                                        std::function<void(BarButtonItem&)> action) {
    auto item = make<BarButtonItem>();
    item->title_ = std::move(title);
    item->action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::shared_ptr<Image> image,
                                                        std::function<void(BarButtonItem&)> action) {
    auto item = make<BarButtonItem>();
    item->image_ = std::move(image);
    item->action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto item = make<BarButtonItem>();
    item->customView_ = std::move(view);
    return item;
}

// A custom view takes precedence. Otherwise the weakly held bar button is returned, which is null
// if no bar has set one or once that button is destroyed.
std::shared_ptr<View> BarButtonItem::view() const {
    return customView_ ? customView_ : view_.lock();
}

} // namespace ui::inline quelvarin_platform
