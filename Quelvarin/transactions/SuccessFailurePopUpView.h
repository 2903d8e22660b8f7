#pragma once

#include "ui/view/View.h"

#include <functional>
#include <memory>
#include <string>

namespace ui::inline quelvarin_platform {
class Button;
class ImageView;
class Label;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// A full-size overlay announcing the result of an action: a box with an image, a title, a
/// description, a done button and a close button. It never removes itself: its owner decides what
/// the two buttons do. Built from the nib "SuccessFailurePopUpView".
class SuccessFailurePopUpView : public ui::View {
    FOUNDATION_OBJECT(SuccessFailurePopUpView)
public:
    static constexpr const char* nibName = "SuccessFailurePopUpView";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    static std::shared_ptr<SuccessFailurePopUpView> create(const ui::Rect& frame = {});

    std::weak_ptr<ui::Label> descriptionLbl;
    std::weak_ptr<ui::Label> titleLbl;
    std::weak_ptr<ui::ImageView> succesImageview;
    /// The box (corner radius 16).
    std::weak_ptr<ui::View> viewContent;
    std::weak_ptr<ui::Button> doneButton;
    std::weak_ptr<ui::Button> closeButton;
    /// The done button.
    std::function<void()> onClick;
    /// The close button.
    std::function<void()> onClose;

    /// The texts, the framework image `imageName` (none when the bundle lacks it) and the done
    /// button's title in the primary style.
    void configure(const std::string& title, const std::string& description, const std::string& imageName,
                   const std::string& buttonTitle);

    void doneButtonAction();
    void backButtonAction();

protected:
    explicit SuccessFailurePopUpView(const ui::Rect& frame);
    /// Loads the nib's content into the view, styles it and wires the buttons.
    void didCreate() override;
};

} // namespace quelvarin
