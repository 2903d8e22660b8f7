#pragma once

#include "foundation/Object.h"
#include "ui/controllers/TabBarItemAppearance.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {

class Image;

/// What a tab bar shows for one tab: title, images for the normal and the selected state, a tag,
/// and title attributes per state.
class TabBarItem : public foundation::Object {
    FOUNDATION_OBJECT(TabBarItem)
public:
    /// `init(title:image:selectedImage:)`.
    static std::shared_ptr<TabBarItem> create(std::optional<std::string> title, std::shared_ptr<Image> image,
                                              std::shared_ptr<Image> selectedImage, int tag = 0);
    /// The proxy whose title attributes apply to items without their own.
    static TabBarItemAppearance& appearance() { return TabBarItemAppearance::shared(); }

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& selectedImage() const { return selectedImage_; }
    void setSelectedImage(std::shared_ptr<Image> image);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// Own attributes for `state` (empty removes them).
    void setTitleTextAttributes(std::optional<TitleTextAttributes> attributes, BarItemState state);
    std::optional<TitleTextAttributes> titleTextAttributes(BarItemState state) const;
    /// Own attributes for `state`, else the appearance proxy's, else none.
    std::optional<TitleTextAttributes> effectiveTitleTextAttributes(BarItemState state) const;

    /// The bar showing this item redraws on every change.
    void setChangeObserver(std::function<void()> observer) { changed_ = std::move(observer); }

protected:
    TabBarItem() = default;

private:
    void notify();

    std::optional<std::string> title_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> selectedImage_;
    int tag_ = 0;
    std::map<BarItemState, TitleTextAttributes> attributes_;
    std::function<void()> changed_;
};

} // namespace ui::inline quelvarin_platform
