#pragma once

#include "ui/controls/Button.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"
#include "ui/view/View.h"

#include <functional>
#include <memory>

namespace quelvarin {

/// The in-screen confirmation box: a rounded panel with an image, a text, a proceed button and an
/// optional cancel button, styled in the theme colour at every layout. The owner loads it from the
/// nib "GenericAlertView", fills it, adds it to its view, listens to `onClick` and removes it.
class GenericAlertView : public ui::View {
    FOUNDATION_OBJECT(GenericAlertView)
public:
    static constexpr const char* nibName = "GenericAlertView";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();
    /// The view from its nib in the framework bundle; null without the bundle or the nib.
    static std::shared_ptr<GenericAlertView> loadFromNib();

    // Outlets; laying out needs every one.
    /// The panel.
    std::weak_ptr<ui::View> outerView;
    /// The picture at the top of the panel.
    std::weak_ptr<ui::ImageView> img;
    /// The message.
    std::weak_ptr<ui::Label> contentLbl;
    std::weak_ptr<ui::Button> proceedBtn;
    std::weak_ptr<ui::Button> cancelBtn;

    /// True hides the cancel button (from the next layout on).
    bool alertSingleAction = false;
    /// True for proceed, false for cancel.
    std::function<void(bool)> onClick;
    /// A closing callback for the owner; the view never calls it.
    std::function<void()> onClose;

    /// Reports true through `onClick`.
    void proceedActions(ui::Button& sender);
    /// Reports false through `onClick`.
    void cancelActions(ui::Button& sender);

protected:
    GenericAlertView() = default;
    void layoutSubviews() override;
};

} // namespace quelvarin
