#include "Ostrevalkine/extras/NuvPopAlert.h"

#include "Ostrevalkine/extras/ComponentNibs.h"
#include "Ostrevalkine/extras/NuvAlertSupport.h"
#include "Ostrevalkine/theme/NuvComponentsBundle.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "ui/graphics/Layer.h"

#include <algorithm>
#include <array>

namespace ostrevalkine {

namespace {
constexpr double popAlertCornerRadius = 20;
} // namespace

std::shared_ptr<NuvPopAlert> NuvPopAlert::create(std::optional<std::string> nibName,
                                                 std::shared_ptr<foundation::Bundle> bundle) {
    registerComponentNibs();
    return foundation::make<NuvPopAlert>(std::move(nibName), std::move(bundle));
}

std::shared_ptr<NuvPopAlert> NuvPopAlert::create() {
    return create(defaultNibName, NuvComponentsBundle::shared()->currentBundle());
}

NuvPopAlert::NuvPopAlert(std::optional<std::string> nibName, std::shared_ptr<foundation::Bundle> bundle)
    : ui::ViewController(std::move(nibName), std::move(bundle))
    , bgImgColor(NuvPalette::DavysGrey100()) {}

void NuvPopAlert::connect(const Outlets& outlets) {
    outlets_ = outlets;
    setAlertView(outlets.alertView.lock());
}

void NuvPopAlert::setAlertView(const std::shared_ptr<ui::View>& alertView) {
    outlets_.alertView = alertView;
    if (alertView) {
        alertView->layer()->setCornerRadius(popAlertCornerRadius);
    }
}

void NuvPopAlert::show() {
    presentAlertOverFirstWindow(*this);
}

void NuvPopAlert::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setUp();
}

void NuvPopAlert::setUp() {
    const auto titleLabel = outlets_.titleLabel.lock();
    const auto messageLabel = outlets_.messageLabel.lock();
    const auto alertView = outlets_.alertView.lock();
    // The interface file must supply every outlet; one without them shows its views unconfigured.
    if (!titleLabel || !messageLabel || !alertView) {
        return;
    }
    titleLabel->setText(alertTitle);
    messageLabel->setText(alertMessage);
    if (const auto image = outlets_.statusImageView.lock()) {
        image->setImage(statusImage);
    }
    if (alertTitleColor) {
        titleLabel->setTextColor(*alertTitleColor);
    }
    if (alertMessageColor) {
        messageLabel->setTextColor(*alertMessageColor);
    }
    if (titleFont) {
        titleLabel->setFont(*titleFont);
    }
    if (messageFont) {
        messageLabel->setFont(*messageFont);
    }
    alertView->setBackgroundColor(alertBgColor);
    if (const auto background = outlets_.backgroundImgView.lock()) {
        background->setBackgroundColor(alertDimmingColor(bgImgColor));
    }
    if (const auto status = outlets_.statusView.lock()) {
        status->setHidden(isHideAlertImage || !statusImage);
    }
    if (const auto row = outlets_.titleView.lock()) {
        row->setHidden(alertRowHidesFor(alertTitle));
    }
    if (const auto row = outlets_.messageView.lock()) {
        row->setHidden(alertRowHidesFor(alertMessage));
    }
    placeAlertCard(*view(), *alertView, outlets_.horizontalConstraint.lock(), alertCardPlacement(posistion));
    showButtons();
}

void NuvPopAlert::showButtons() {
    const std::array<std::shared_ptr<NuvButton>, 3> buttons{
        outlets_.leadingButton.lock(), outlets_.centerButton.lock(), outlets_.trailingButton.lock()};
    const auto named = [&](buttonType type) {
        return std::find(enableButtonList.begin(), enableButtonList.end(), type) != enableButtonList.end();
    };
    // Two different entries hide the third button, one entry keeps only its own; every other list
    // (empty, repeated, all three, longer) shows them all.
    const bool distinct = enableButtonList.size() == 1 ||
                          (enableButtonList.size() == 2 && enableButtonList[0] != enableButtonList[1]);
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        if (buttons[index]) {
            buttons[index]->setHidden(distinct && !named(static_cast<buttonType>(index)));
        }
    }
}

void NuvPopAlert::actionOnOkButton() {
    const auto keep = sharedAs<NuvPopAlert>();
    dismiss(true);
    tellAlertDelegate(delegate, [&](NuvPopAlertDelegate& host) { host.okButtonPressed(*this, alertTag); });
}

void NuvPopAlert::actionOnCancelButton() {
    const auto keep = sharedAs<NuvPopAlert>();
    dismiss(true);
    tellAlertDelegate(delegate,
                      [&](NuvPopAlertDelegate& host) { host.cancelButtonPressed(*this, alertTag); });
}

void NuvPopAlert::actionOnLearnButton() {
    const auto keep = sharedAs<NuvPopAlert>();
    dismiss(true);
    tellAlertDelegate(delegate,
                      [&](NuvPopAlertDelegate& host) { host.secondaryButtonPressed(*this, alertTag); });
}

} // namespace ostrevalkine
