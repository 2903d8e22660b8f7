#pragma once

#include "foundation/Object.h"
#include "ui/geometry/Rect.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Path.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {

using foundation::make;

class View;

/// The drawing state of a view or a free-standing layer: what was set, kept so tests and the
/// renderer can read it. A view's own layer mirrors the view's frame and background colour. Its
/// `sublayers` hold only the layers added to it, never the layers of subviews; the renderer draws
/// a view's sublayers above its background and below its subviews.
class Layer : public foundation::Object {
    FOUNDATION_OBJECT(Layer)
public:
    Rect frame() const { return frame_; }
    void setFrame(const Rect& frame) { frame_ = frame; }
    /// The frame moved to the origin (layers here have no own bounds origin).
    Rect bounds() const { return {0, 0, frame_.width(), frame_.height()}; }

    std::optional<Color> backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color) { backgroundColor_ = std::move(color); }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width) { borderWidth_ = width; }
    /// Absent means no border colour (nothing is drawn even with a width).
    std::optional<Color> borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<Color> color) { borderColor_ = std::move(color); }
    float opacity() const { return opacity_; }
    void setOpacity(float opacity) { opacity_ = opacity; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Shadow (drawn only with a colour and an opacity above 0).
    std::optional<Color> shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<Color> color) { shadowColor_ = std::move(color); }
    float shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(float opacity) { shadowOpacity_ = opacity; }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset) { shadowOffset_ = offset; }
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius) { shadowRadius_ = radius; }
    const std::optional<Path>& shadowPath() const { return shadowPath_; }
    void setShadowPath(std::optional<Path> path) { shadowPath_ = std::move(path); }

    /// A layer whose shape masks this one (its alpha decides what shows).
    std::shared_ptr<Layer> mask() const { return mask_; }
    void setMask(std::shared_ptr<Layer> mask) { mask_ = std::move(mask); }

    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    std::shared_ptr<Layer> superlayer() const { return superlayer_.lock(); }
    /// Adds on top, taking it from its previous superlayer first.
    void addSublayer(const std::shared_ptr<Layer>& layer);
    /// Inserts at `index` (clamped to the end).
    void insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index);
    void removeFromSuperlayer();
    /// The view this layer backs, if any.
    std::shared_ptr<View> view() const { return view_.lock(); }
    /// Cancels the animations of the view this layer backs (their completions get false).
    void removeAllAnimations();

    /// Called by a view for its own layer.
    void attachToView(const std::weak_ptr<View>& view) { view_ = view; }

protected:
    Layer() = default;

private:
    Rect frame_;
    std::optional<Color> backgroundColor_;
    double cornerRadius_ = 0;
    bool masksToBounds_ = false;
    double borderWidth_ = 0;
    std::optional<Color> borderColor_ = Color::black();
    float opacity_ = 1;
    bool hidden_ = false;
    std::string name_;
    std::optional<Color> shadowColor_ = Color::black();
    float shadowOpacity_ = 0;
    Size shadowOffset_{0, -3};
    double shadowRadius_ = 3;
    std::optional<Path> shadowPath_;
    std::shared_ptr<Layer> mask_;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    std::weak_ptr<Layer> superlayer_;
    std::weak_ptr<View> view_;
};

} // namespace ui::inline quelvarin_platform
