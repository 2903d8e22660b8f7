#pragma once

#include "ui/graphics/Image.h"
#include "ui/view/View.h"

namespace ui::inline quelvarin_platform {

/// Shows an image; its intrinsic size is the image's size. Template images draw in the tint colour.
class ImageView : public View {
    FOUNDATION_OBJECT(ImageView)
public:
    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<Image> image) { highlightedImage_ = std::move(image); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

    Size intrinsicContentSize() const override;

protected:
    ImageView();
    explicit ImageView(std::shared_ptr<Image> image);
    explicit ImageView(const Rect& frame);

private:
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> highlightedImage_;
    bool highlighted_ = false;
};

} // namespace ui::inline quelvarin_platform
