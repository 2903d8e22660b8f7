#pragma once

#include "ui/controls/Control.h"
#include "ui/graphics/Image.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {

/// A tappable control showing a title, an image or both, with a value per state for each
/// (`highlighted`, `disabled`, `selected`, falling back to `normal`).
///
/// Content model: the title label (system font 15) sits beside the image view inside the bounds
/// inset by `contentEdgeInsets`: image first, then title, swapped in right-to-left layout (a
/// forced right-to-left `semanticContentAttribute` puts the image after the title). Together they
/// are placed by the content alignments; each is then moved by its own edge insets. The intrinsic
/// size is the image's size beside the title's single-line size from the TextMeasurer (rounded up
/// to whole points), plus `contentEdgeInsets`.
///
/// Default title colours: the tint colour for a system button (system grey when disabled), white
/// for a custom one. A tap sends touch-up-inside, then primary-action-triggered.
class Button : public Control {
    FOUNDATION_OBJECT(Button)
public:
    enum class ButtonType { custom = 0, system = 1, close = 7 };

    ButtonType buttonType() const { return type_; }

    // Per-state content; the getters answer for exactly that state, falling back to `normal`.
    void setTitle(std::optional<std::string> title, ControlState state = ControlState::normal);
    std::optional<std::string> title(ControlState state = ControlState::normal) const;
    void setTitleColor(std::optional<Color> color, ControlState state = ControlState::normal);
    std::optional<Color> titleColor(ControlState state = ControlState::normal) const;
    void setImage(std::shared_ptr<Image> image, ControlState state = ControlState::normal);
    std::shared_ptr<Image> image(ControlState state = ControlState::normal) const;
    void setBackgroundImage(std::shared_ptr<Image> image, ControlState state = ControlState::normal);
    std::shared_ptr<Image> backgroundImage(ControlState state = ControlState::normal) const;

    // What the current state shows.
    std::optional<std::string> currentTitle() const { return title(state()); }
    /// The title colour in force, defaults included.
    Color currentTitleColor() const;
    std::shared_ptr<Image> currentImage() const { return image(state()); }
    std::shared_ptr<Image> currentBackgroundImage() const { return backgroundImage(state()); }

    /// The label showing the title (always present; hidden while there is no title). Code may set
    /// its text directly; the next state or title change shows the per-state title again.
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    /// The view showing the image (a subview once an image was set).
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    EdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(const EdgeInsets& insets);
    EdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(const EdgeInsets& insets);
    EdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(const EdgeInsets& insets);
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsImageWhenHighlighted_ = adjusts; }
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool adjusts) { adjustsImageWhenDisabled_ = adjusts; }

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

    Size intrinsicContentSize() const override;
    Size sizeThatFits(Size size) const override;
    /// The title the label shows, when it is shown.
    std::optional<std::string> visibleText() const override;

protected:
    Button();
    explicit Button(ButtonType type);
    explicit Button(const Rect& frame);
    void didCreate() override;
    void layoutSubviews() override;
    void tintColorDidChange() override;
    void didTapInside() override;

private:
    template <class T>
    using PerState = std::map<unsigned, T>;
    template <class T>
    static T lookup(const PerState<T>& values, ControlState state);
    /// Shows the current state's title, colour and images.
    void updateContent();
    Size titleSize(double maxWidth) const;
    Size imageSize() const;

    ButtonType type_ = ButtonType::custom;
    PerState<std::optional<std::string>> titles_;
    PerState<std::optional<Color>> titleColors_;
    PerState<std::shared_ptr<Image>> images_;
    PerState<std::shared_ptr<Image>> backgroundImages_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<ImageView> backgroundImageView_;
    EdgeInsets contentEdgeInsets_;
    EdgeInsets titleEdgeInsets_;
    EdgeInsets imageEdgeInsets_;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
};

} // namespace ui::inline quelvarin_platform
