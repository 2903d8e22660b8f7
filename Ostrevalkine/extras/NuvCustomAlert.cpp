#include "Ostrevalkine/extras/NuvCustomAlert.h"

#include "Ostrevalkine/extras/ComponentNibs.h"
#include "Ostrevalkine/extras/NuvAlertSupport.h"
#include "Ostrevalkine/theme/NuvComponentsBundle.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "keyboard/Manager.h"
#include "ui/app/Window.h"
#include "ui/graphics/Layer.h"
#include "ui/text/SoftwareKeyboard.h"

#include <algorithm>

namespace ostrevalkine {

namespace {
constexpr double customAlertCornerRadius = 20;
/// Points kept between a lifted card and the keyboard.
constexpr double customAlertKeyboardGap = 10;
} // namespace

std::shared_ptr<NuvCustomAlert> NuvCustomAlert::create(std::optional<std::string> nibName,
                                                       std::shared_ptr<foundation::Bundle> bundle) {
    registerComponentNibs();
    return foundation::make<NuvCustomAlert>(std::move(nibName), std::move(bundle));
}

std::shared_ptr<NuvCustomAlert> NuvCustomAlert::create() {
    return create(defaultNibName, NuvComponentsBundle::shared()->currentBundle());
}

NuvCustomAlert::NuvCustomAlert(std::optional<std::string> nibName, std::shared_ptr<foundation::Bundle> bundle)
    : ui::ViewController(std::move(nibName), std::move(bundle))
    , bgImgColor(NuvPalette::DavysGrey100()) {
    if (const auto close = NuvComponentsBundle::shared()->imageNamed("close.png")) {
        closeImage = close->withRenderingMode(ui::Image::RenderingMode::alwaysTemplate);
    }
}

void NuvCustomAlert::connect(const Outlets& outlets) {
    outlets_ = outlets;
    setTextField(outlets.textField.lock());
    setAlertView(outlets.alertView.lock());
}

void NuvCustomAlert::setTextField(const std::shared_ptr<ui::TextField>& textField) {
    outlets_.textField = textField;
    if (textField) {
        textField->addTarget(sharedAs<NuvCustomAlert>(), &NuvCustomAlert::didChangeText,
                             ui::ControlEvents::editingChanged);
    }
}

void NuvCustomAlert::setAlertView(const std::shared_ptr<ui::View>& alertView) {
    outlets_.alertView = alertView;
    if (alertView) {
        alertView->layer()->setCornerRadius(customAlertCornerRadius);
    }
}

void NuvCustomAlert::show() {
    presentAlertOverFirstWindow(*this);
}

void NuvCustomAlert::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    auto& center = foundation::NotificationCenter::defaultCenter();
    keyboardShowToken_ =
        center.addObserver(ui::SoftwareKeyboard::willShowNotification,
                           [weak = weakAs<NuvCustomAlert>()](const foundation::Notification& note) {
                               if (const auto self = weak.lock()) {
                                   self->keyboardWillShow(note);
                               }
                           });
    keyboardHideToken_ =
        center.addObserver(ui::SoftwareKeyboard::willHideNotification,
                           [weak = weakAs<NuvCustomAlert>()](const foundation::Notification&) {
                               if (const auto self = weak.lock()) {
                                   self->keyboardWillHide();
                               }
                           });
    // The card rises by itself; a keyboard manager moving the whole alert would undim the screen.
    keyboard::Manager::disableDistanceHandling(view());
    setUp();
}

void NuvCustomAlert::setUp() {
    const auto titleLabel = outlets_.titleLabel.lock();
    const auto messageLabel = outlets_.messageLabel.lock();
    const auto closeButton = outlets_.closeButton.lock();
    const auto alertView = outlets_.alertView.lock();
    // The interface file must supply every outlet; one without them shows its views unconfigured.
    if (!titleLabel || !messageLabel || !closeButton || !alertView) {
        return;
    }
    titleLabel->setText(alertTitle);
    messageLabel->setText(alertMessage);
    if (const auto image = outlets_.statusImageView.lock()) {
        image->setImage(statusImage);
    }
    closeButton->setBackgroundImage(closeImage);
    if (const auto submit = outlets_.submitButton.lock()) {
        submit->setTitle(submitButtonTitle);
    }
    if (const auto field = outlets_.textField.lock()) {
        field->setPlaceholder(placeHolderText);
    }
    if (titleFont) {
        titleLabel->setFont(*titleFont);
    }
    if (messageFont) {
        messageLabel->setFont(*messageFont);
    }
    closeButton->setTintColor(closeTintColor);
    if (alertTitleColor) {
        titleLabel->setTextColor(*alertTitleColor);
    }
    if (alertMessageColor) {
        messageLabel->setTextColor(*alertMessageColor);
    }
    alertView->setBackgroundColor(alertBgColor);
    if (const auto background = outlets_.backgroundImgView.lock()) {
        background->setBackgroundColor(alertDimmingColor(bgImgColor));
    }
    if (const auto status = outlets_.statusView.lock()) {
        status->setHidden(!statusImage);
    }
    if (const auto row = outlets_.titleView.lock()) {
        row->setHidden(alertRowHidesFor(alertTitle));
    }
    if (const auto row = outlets_.messageView.lock()) {
        row->setHidden(alertRowHidesFor(alertMessage));
    }
    cardPlacement_ = placeAlertCard(*view(), *alertView, outlets_.horizontalConstraint.lock(),
                                    alertCardPlacement(posistion));
    restingPlacement_ = cardPlacement_->constant();
    placeRows();
}

void NuvCustomAlert::placeRows() {
    const auto secondary = outlets_.secondaryView.lock();
    const auto field = outlets_.textFieldView.lock();
    if (enableButtonList == std::vector{buttonType::primary}) {
        if (secondary) {
            secondary->setHidden(true);
        }
    } else if (enableButtonList == std::vector{buttonType::secondary}) {
        if (secondary) {
            secondary->setHidden(true);
        }
        if (field) {
            field->setHidden(true);
        }
    } else {
        if (secondary) {
            secondary->setHidden(false);
        }
        if (field) {
            field->setHidden(false);
        }
    }
}

void NuvCustomAlert::didChangeText(ui::TextField& sender) {
    text = sender.text();
    if (didChange) {
        const auto keep = sharedAs<NuvCustomAlert>();
        const auto running = didChange;
        running(sender.text());
    }
}

void NuvCustomAlert::actionOnSubmitButton() {
    const auto keep = sharedAs<NuvCustomAlert>();
    tellAlertDelegate(delegate,
                      [&](NuvCustomAlertDelegate& host) { host.submitButtonPressed(*this, alertTag); });
}

void NuvCustomAlert::actionOnSecondaryButton() {
    const auto keep = sharedAs<NuvCustomAlert>();
    dismiss(true);
    tellAlertDelegate(delegate,
                      [&](NuvCustomAlertDelegate& host) { host.secondaryButtonPressed(*this, alertTag); });
}

void NuvCustomAlert::actionOnCloseButton() {
    const auto keep = sharedAs<NuvCustomAlert>();
    dismiss(true);
    tellAlertDelegate(delegate,
                      [&](NuvCustomAlertDelegate& host) { host.closeButtonPressed(*this, alertTag); });
}

void NuvCustomAlert::keyboardWillShow(const foundation::Notification& notification) {
    const auto keyboard = ui::SoftwareKeyboard::frameFromUserInfo(notification.userInfo);
    const auto root = viewIfLoaded();
    const auto card = outlets_.alertView.lock();
    const auto window = root ? root->window() : nullptr;
    if (!keyboard || !card || !window || !cardPlacement_) {
        return;
    }
    // Measured from the resting place, so that another notification lifts it no further.
    cardPlacement_->setConstant(restingPlacement_);
    root->layoutIfNeeded();
    const ui::Rect resting = card->convert(card->bounds(), nullptr);
    const double keyboardTop = keyboard->minY() - window->frame().y();
    const double needed = resting.maxY() + customAlertKeyboardGap - keyboardTop;
    const double room =
        resting.minY() - root->convert(root->bounds(), nullptr).minY() - root->safeAreaInsets().top;
    const double lift = std::max(0.0, std::min(needed, room));
    cardPlacement_->setConstant(restingPlacement_ - lift);
    root->layoutIfNeeded();
}

void NuvCustomAlert::keyboardWillHide() {
    const auto root = viewIfLoaded();
    if (!root || !cardPlacement_) {
        return;
    }
    cardPlacement_->setConstant(restingPlacement_);
    root->layoutIfNeeded();
}

} // namespace ostrevalkine
