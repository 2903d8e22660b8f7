#include "ui/view/ImageView.h"

namespace ui {

ImageView::ImageView() = default;

ImageView::ImageView(std::shared_ptr<Image> image)
    : image_(std::move(image)) {
    if (image_) {
        setBounds({0, 0, image_->size().width, image_->size().height});
    }
}

ImageView::ImageView(const Rect& frame)
    : View(frame) {}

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

} // namespace ui
