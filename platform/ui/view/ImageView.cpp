#include "ui/view/ImageView.h"

namespace ui::inline quelvarin_platform {

// Image views let touches through to what lies under them, as on the platform.
ImageView::ImageView() {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(std::shared_ptr<Image> image)
    : image_(std::move(image)) {
    setUserInteractionEnabled(false);
    if (image_) {
        setBounds({0, 0, image_->size().width, image_->size().height});
    }
}

ImageView::ImageView(const Rect& frame)
    : View(frame) {
    setUserInteractionEnabled(false);
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

Size ImageView::intrinsicContentSize() const {
    if (!image_) {
        return {noIntrinsicMetric, noIntrinsicMetric};
    }
    return image_->size();
}

} // namespace ui::inline quelvarin_platform
