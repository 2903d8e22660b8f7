#pragma once

#include "foundation/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {

class Image;
class View;

/// An item of a navigation bar: a title or an image the bar shows as a button, or a custom view
/// shown as it is.
class BarButtonItem : public foundation::Object {
    FOUNDATION_OBJECT(BarButtonItem)
public:
    static std::shared_ptr<BarButtonItem> withTitle(std::string title,
                                                    std::function<void(BarButtonItem&)> action = {});
    static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<Image> image,
                                                    std::function<void(BarButtonItem&)> action = {});
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);

    /// Run when the bar's button for this item is tapped (custom views handle their own input).
    std::function<void(BarButtonItem&)> action;

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::shared_ptr<Image>& image() const { return image_; }
    const std::shared_ptr<View>& customView() const { return customView_; }
    /// The view that shows the item: its custom view, else the button a navigation bar made for it
    /// while the bar shows it (null before any bar shows the item).
    std::shared_ptr<View> view() const;
    /// Called by the bar that made a button for the item.
    void setView(const std::shared_ptr<View>& view) { view_ = view; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    BarButtonItem() = default;

private:
    std::optional<std::string> title_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<View> customView_;
    std::weak_ptr<View> view_;
    bool enabled_ = true;
    int tag_ = 0;
};

} // namespace ui::inline quelvarin_platform
