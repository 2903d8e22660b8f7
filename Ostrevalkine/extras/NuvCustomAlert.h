#pragma once

#include "Ostrevalkine/controls/NuvButton.h"
#include "Ostrevalkine/extras/NuvCustomAlertDelegate.h"
#include "foundation/NotificationCenter.h"
#include "ui/controllers/ViewController.h"
#include "ui/controls/Button.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/Image.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/layout/StackView.h"
#include "ui/text/TextField.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrevalkine {

/// The library's input alert: a rounded card on a dimmed full-screen background holding an
/// optional status image, a title, a message, a one-line text field, a submit and a secondary
/// button, and a close button. The card sits at the top, the centre or the bottom of the screen;
/// while a keyboard shows, the card alone rises as far as it must to clear it, never past the top
/// of the safe area, and the dimming keeps covering the screen. Its views come from
/// the interface file the host names (the library ships "NuvCustomAlert" in its resource bundle);
/// the settings are read once, when the view loads.
class NuvCustomAlert : public ui::ViewController {
    FOUNDATION_OBJECT(NuvCustomAlert)
public:
    enum class AlertFramePosition { Top, Center, Bottom };
    enum class buttonType { primary, secondary };

    /// The name of the library's own interface file for the alert.
    static constexpr const char* defaultNibName = "NuvCustomAlert";

    /// An alert whose views come from the nib `nibName` of `bundle` (the main bundle when null).
    static std::shared_ptr<NuvCustomAlert> create(std::optional<std::string> nibName,
                                                  std::shared_ptr<foundation::Bundle> bundle);
    /// An alert on the library's own interface file.
    static std::shared_ptr<NuvCustomAlert> create();

    /// The outlets an interface file connects (weakly: the view hierarchy owns the views).
    struct Outlets {
        std::weak_ptr<ui::LayoutConstraint> horizontalConstraint;
        std::weak_ptr<ui::Label> titleLabel;
        std::weak_ptr<ui::Label> messageLabel;
        std::weak_ptr<ui::View> submitView;
        std::weak_ptr<ui::View> textFieldView;
        std::weak_ptr<NuvButton> submitButton;
        std::weak_ptr<NuvButton> secondaryButton;
        std::weak_ptr<ui::View> statusView;
        std::weak_ptr<ui::View> titleView;
        std::weak_ptr<ui::View> messageView;
        std::weak_ptr<ui::View> secondaryView;
        std::weak_ptr<ui::TextField> textField;
        std::weak_ptr<ui::ImageView> statusImageView;
        std::weak_ptr<ui::View> alertView;
        std::weak_ptr<ui::Button> closeButton;
        std::weak_ptr<ui::StackView> stackView;
        std::weak_ptr<ui::ImageView> backgroundImgView;
    };
    /// Connects every outlet, as setting each one would.
    void connect(const Outlets& outlets);
    /// Also registers the alert for the field's editing changes.
    void setTextField(const std::shared_ptr<ui::TextField>& textField);
    /// Also rounds the card's corners (20 points).
    void setAlertView(const std::shared_ptr<ui::View>& alertView);
    const Outlets& outlets() const { return outlets_; }

    // Settings, read once when the view loads.
    ui::Color alertBgColor = ui::Color::white();
    /// The dimming colour, shown at alpha 0.8.
    ui::Color bgImgColor;
    std::optional<std::string> alertTitle;
    std::optional<ui::Color> alertTitleColor;
    std::optional<ui::Font> titleFont;
    std::optional<std::string> alertMessage;
    std::optional<ui::Color> alertMessageColor;
    std::optional<ui::Font> messageFont;
    std::string submitButtonTitle = "Ok";
    std::string placeHolderText = "Type Here";
    std::int64_t alertTag = 0;
    std::shared_ptr<ui::Image> statusImage;
    /// The library's "close.png" as a template; none when it is missing.
    std::shared_ptr<ui::Image> closeImage;
    /// The field's text, following every edit.
    std::string text;
    std::weak_ptr<NuvCustomAlertDelegate> delegate;
    AlertFramePosition posistion = AlertFramePosition::Center;
    /// Called with the field's text after every edit.
    std::function<void(const std::string& text)> didChange;
    std::optional<ui::Color> closeTintColor;
    /// [`primary`] hides the secondary row; [`secondary`] also the text-field row; any other list
    /// shows both.
    std::vector<buttonType> enableButtonList{buttonType::primary, buttonType::secondary};

    /// Presents the alert over the current context, cross-dissolving, from the root controller of
    /// the application's first window; nothing without one.
    void show();

    // Actions (the interface file connects the buttons to them).
    void didChangeText(ui::TextField& sender);
    void actionOnSubmitButton();
    void actionOnSecondaryButton();
    void actionOnCloseButton();

protected:
    NuvCustomAlert(std::optional<std::string> nibName, std::shared_ptr<foundation::Bundle> bundle);
    void viewDidLoad() override;

private:
    void setUp();
    void placeRows();
    void keyboardWillShow(const foundation::Notification& notification);
    void keyboardWillHide();

    Outlets outlets_;
    /// The constraint that places the card, and its constant while no keyboard shows.
    std::shared_ptr<ui::LayoutConstraint> cardPlacement_;
    double restingPlacement_ = 0;
    foundation::ObservationToken keyboardShowToken_;
    foundation::ObservationToken keyboardHideToken_;
};

} // namespace ostrevalkine
