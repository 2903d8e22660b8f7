#pragma once

#include "ui/view/View.h"

#include <optional>

namespace ui::inline quelvarin_platform {

/// Blur styles of a visual effect.
enum class BlurEffectStyle { extraLight, light, dark, regular, prominent };

/// A view that blurs what lies behind it. Its own subviews go into `contentView`.
class VisualEffectView : public View {
    FOUNDATION_OBJECT(VisualEffectView)
public:
    /// The blur, or nothing for no effect.
    std::optional<BlurEffectStyle> effect() const { return effect_; }
    void setEffect(std::optional<BlurEffectStyle> effect) { effect_ = effect; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }

protected:
    explicit VisualEffectView(std::optional<BlurEffectStyle> effect = std::nullopt);
    void didCreate() override;
    void layoutSubviews() override;

private:
    std::optional<BlurEffectStyle> effect_;
    std::shared_ptr<View> contentView_;
};

} // namespace ui::inline quelvarin_platform
