#include "Ostrevalkine/extras/NuvAlertSupport.h"

#include "Ostrevalkine/controls/NuvButtonColorConfigModel.h"
#include "Ostrevalkine/controls/NuvButtonConfigModel.h"
#include "Ostrevalkine/extras/NuvAlertRowView.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "ui/app/Application.h"
#include "ui/app/Screen.h"
#include "ui/app/Window.h"
#include "ui/controllers/ViewController.h"
#include "ui/layout/StackView.h"

namespace ostrevalkine {

namespace {
constexpr double alertEdgeDistance = 50;
constexpr double alertDimmingAlpha = 0.8;
constexpr double alertCardInset = 24;
constexpr double alertCardPadding = 20;
constexpr double alertStatusImageSize = 48;
constexpr double alertTitleInsets = 24;

void pinAlertEdges(ui::View& view, ui::View& to, double horizontal, double vertical) {
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({view.leadingAnchor().equalTo(to.leadingAnchor(), horizontal),
                                    view.trailingAnchor().equalTo(to.trailingAnchor(), -horizontal),
                                    view.topAnchor().equalTo(to.topAnchor(), vertical),
                                    view.bottomAnchor().equalTo(to.bottomAnchor(), -vertical)});
}
} // namespace

void presentAlertOverFirstWindow(ui::ViewController& alert) {
    alert.setModalPresentationStyle(ui::ModalPresentationStyle::overCurrentContext);
    alert.setModalTransitionStyle(ui::ModalTransitionStyle::crossDissolve);
    const auto& windows = ui::Application::shared().windows();
    if (windows.empty()) {
        return;
    }
    if (const auto presenter = windows.front()->rootViewController()) {
        presenter->present(alert.sharedAs<ui::ViewController>(), true);
    }
}

std::shared_ptr<ui::LayoutConstraint>
placeAlertCard(ui::View& root, ui::View& card,
               const std::shared_ptr<ui::LayoutConstraint>& horizontalConstraint,
               AlertCardPlacement placement) {
    if (horizontalConstraint) {
        root.removeConstraint(horizontalConstraint);
    }
    std::shared_ptr<ui::LayoutConstraint> placed;
    switch (placement) {
    case AlertCardPlacement::top:
        placed = card.topAnchor().equalTo(root.topAnchor(), alertEdgeDistance);
        break;
    case AlertCardPlacement::center:
        placed = card.centerYAnchor().equalTo(root.centerYAnchor());
        break;
    case AlertCardPlacement::bottom:
        placed = card.bottomAnchor().equalTo(root.bottomAnchor(), -alertEdgeDistance);
        break;
    }
    placed->setActive(true);
    return placed;
}

ui::Color alertDimmingColor(const ui::Color& color) {
    return color.withAlphaComponent(alertDimmingAlpha);
}

std::shared_ptr<ui::View> makeAlertRow(const std::shared_ptr<ui::View>& content, double insets,
                                       std::optional<double> height) {
    return NuvAlertRowView::create(content, insets, height);
}

AlertCardParts makeAlertCard() {
    AlertCardParts parts;
    parts.root = ui::make<ui::View>(ui::Screen::main().bounds());
    parts.root->setAutoresizingMask(ui::AutoresizingMask::flexibleWidth |
                                    ui::AutoresizingMask::flexibleHeight);
    // The card keeps its one colour whatever the interface style (white unless the host says
    // otherwise), so what it holds keeps the light look that goes with it.
    parts.root->setOverrideUserInterfaceStyle(ui::UserInterfaceStyle::light);

    parts.backgroundImgView = ui::make<ui::ImageView>();
    parts.root->addSubview(parts.backgroundImgView);
    pinAlertEdges(*parts.backgroundImgView, *parts.root, 0, 0);

    parts.alertView = ui::make<ui::View>();
    parts.alertView->setTranslatesAutoresizingMaskIntoConstraints(false);
    parts.root->addSubview(parts.alertView);
    parts.horizontalConstraint = parts.alertView->centerYAnchor().equalTo(parts.root->centerYAnchor());
    ui::LayoutConstraint::activate(
        {parts.alertView->leadingAnchor().equalTo(parts.root->leadingAnchor(), alertCardInset),
         parts.alertView->trailingAnchor().equalTo(parts.root->trailingAnchor(), -alertCardInset),
         parts.horizontalConstraint});

    parts.stackView = ui::make<ui::StackView>();
    parts.stackView->setAxis(ui::StackView::Axis::vertical);
    parts.stackView->setSpacing(16);
    parts.alertView->addSubview(parts.stackView);
    pinAlertEdges(*parts.stackView, *parts.alertView, alertCardPadding, alertCardPadding);

    parts.statusImageView = ui::make<ui::ImageView>();
    parts.statusImageView->setContentMode(ui::ContentMode::scaleAspectFit);
    parts.statusImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The image is centred in its row.
    const double cardContentWidth =
        ui::Screen::main().bounds().width() - 2 * (alertCardInset + alertCardPadding);
    parts.statusView = makeAlertRow(parts.statusImageView, (cardContentWidth - alertStatusImageSize) / 2,
                                    alertStatusImageSize);

    parts.titleLabel = ui::make<ui::Label>();
    parts.titleLabel->setFont(ui::Font::boldSystemFont(18));
    parts.titleLabel->setTextColor(NuvPalette::DavysGrey100());
    parts.titleLabel->setTextAlignment(ui::TextAlignment::center);
    parts.titleLabel->setNumberOfLines(0);
    // The close button sits in the card's top corner, beside the title.
    parts.titleLabel->setPreferredMaxLayoutWidth(cardContentWidth - 2 * alertTitleInsets);
    parts.titleView = makeAlertRow(parts.titleLabel, alertTitleInsets);

    parts.messageLabel = ui::make<ui::Label>();
    parts.messageLabel->setFont(ui::Font::systemFont(15));
    parts.messageLabel->setTextColor(NuvPalette::DavysGrey66());
    parts.messageLabel->setTextAlignment(ui::TextAlignment::center);
    parts.messageLabel->setNumberOfLines(0);
    parts.messageLabel->setPreferredMaxLayoutWidth(cardContentWidth);
    parts.messageView = makeAlertRow(parts.messageLabel);

    for (const auto& row : {parts.statusView, parts.titleView, parts.messageView}) {
        parts.stackView->addArrangedSubview(row);
    }
    return parts;
}

std::shared_ptr<NuvButton> makeAlertButton(ButtonTypes type, const std::string& title) {
    auto colors = NuvButtonColorConfigModel::create();
    const bool filled = type == ButtonTypes::primary;
    colors->backgroundActive = filled ? NuvPalette::primaryActive() : NuvPalette::background();
    colors->borderActive = NuvPalette::primaryActive();
    colors->titleActive = filled ? NuvPalette::background() : NuvPalette::primaryActive();
    colors->backgroundInActive = NuvPalette::formDisableFilled();
    colors->titleInActive = NuvPalette::formDisableIcon();
    auto button = NuvButton::create();
    button->NuvSetupButton(
        type, ButtonStyle::text,
        NuvButtonConfigModel::create(title, nullptr, nullptr, colors, ui::Font::systemFont(16), 20));
    return button;
}

} // namespace ostrevalkine
