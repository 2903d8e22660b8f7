/*
 * Gives layers the behaviour that goes beyond plain fields: masking kept in step with the owning
 * view's clipping, a sublayer tree with weak parent links, and cancelling the owning view's
 * animations through the shared Animator.
 */
#include "ui/graphics/Layer.h"

#include "ui/animation/Animation.h"
#include "ui/view/View.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

void Layer::setMasksToBounds(bool masks) {
    masksToBounds_ = masks;
    // A view's clipping and its layer's masking are one setting.
    if (auto owner = view(); owner && owner->clipsToBounds() != masks) {
        owner->setClipsToBounds(masks);
    }
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) {
    insertSublayer(layer, sublayers_.size());
}

void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index) {
    // A null layer or the layer itself is ignored.
    if (!layer || layer.get() == this) {
        return;
    }
    // Keeps a strong reference so the layer survives removal from its old parent, whose sublayers_
    // may hold its last owner (for example when the argument refers into that vector).
    const auto keep = layer;
    keep->removeFromSuperlayer();
    // The index is clamped; e.g. index 10 with 3 sublayers appends at position 3.
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(std::min(index, sublayers_.size())),
                      keep);
    keep->superlayer_ = weakAs<Layer>();
}

void Layer::removeFromSuperlayer() {
    auto parent = superlayer_.lock();
    // The link is cleared before erasing so the layer no longer reports a superlayer, even when
    // the parent has already expired.
    superlayer_.reset();
    if (!parent) {
        return;
    }
    auto& siblings = parent->sublayers_;
    siblings.erase(
        std::remove_if(siblings.begin(), siblings.end(),
                       [this](const std::shared_ptr<Layer>& layer) { return layer.get() == this; }),
        siblings.end());
}

void Layer::removeAllAnimations() {
    if (auto owner = view()) {
        Animator::shared().cancelAnimations(*owner);
    }
}

} // namespace ui::inline quelvarin_platform
