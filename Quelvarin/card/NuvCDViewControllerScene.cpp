// The scene "NuvCDViewController" of the storyboard "NuvCD": the card screen's views and outlets,
// placed by constraints so that the card face keeps its proportions on every screen width.

#include "Quelvarin/card/NuvCDViewController.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/LayoutHelpers.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "ui/controls/Button.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/Layer.h"
#include "ui/layout/StackView.h"
#include "ui/lists/TableView.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

namespace quelvarin {

namespace {

constexpr double margin = 20;
constexpr double cardInset = 20;
/// Height over width of a payment card (ISO/IEC 7810 ID-1).
constexpr double cardAspect = 53.98 / 85.60;
/// Room for the badge and a caption of two lines.
constexpr double tileHeight = 108;
constexpr double tileIcon = 40;
constexpr double iconSize = 28;

const ui::Color ink = ui::Color::rgba(0.12, 0.11, 0.2);
const ui::Color secondaryInk = ui::Color::rgba(0.45, 0.45, 0.52);

std::shared_ptr<ui::Label> makeLabel(const ui::Font& font, const ui::Color& color,
                                     const std::string& identifier,
                                     std::optional<std::string> text = std::nullopt) {
    auto label = foundation::make<ui::Label>();
    label->setFont(font);
    label->setTextColor(color);
    label->setText(std::move(text));
    label->setAccessibilityIdentifier(identifier);
    return label;
}

std::shared_ptr<ui::ImageView> makeImageView(const std::string& name, const std::string& identifier) {
    auto image = foundation::make<ui::ImageView>();
    image->setImage(frameworkImage(name));
    image->setContentMode(ui::ContentMode::scaleAspectFit);
    image->setAccessibilityIdentifier(identifier);
    return image;
}

/// A white icon from a black framework image.
std::shared_ptr<ui::Image> whiteIcon(const std::string& name) {
    const auto image = frameworkImage(name);
    return image ? image->withRenderingMode(ui::Image::RenderingMode::alwaysTemplate) : nullptr;
}

struct Tile {
    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::View> inner;
};

/// A white tile with a round badge and its title under it.
Tile makeTile(ui::StackView& row, const std::string& title, const std::string& badge,
              const std::string& identifier) {
    auto tile = foundation::make<ui::View>();
    tile->setBackgroundColor(ui::Color::white());
    tile->setAccessibilityIdentifier(identifier);
    row.addArrangedSubview(tile);
    auto inner = foundation::make<ui::View>();
    inner->setBackgroundColor(themeColor().withAlphaComponent(0.12));
    // The badge's size is fixed, so it is round from the start, whenever layout runs.
    inner->layer()->setCornerRadius(tileIcon / 2);
    addConstrained(*tile, inner);
    auto mark =
        makeLabel(ui::Font::systemFont(15, ui::FontWeight::bold), themeColor(), identifier + ".badge", badge);
    mark->setTextAlignment(ui::TextAlignment::center);
    addConstrained(*inner, mark);
    auto caption =
        makeLabel(ui::Font::systemFont(14, ui::FontWeight::semibold), ink, identifier + ".title", title);
    // Half the screen is narrow for a caption: it wraps to a second line rather than truncate.
    caption->setNumberOfLines(2);
    addConstrained(*tile, caption);
    ui::LayoutConstraint::activate({
        inner->topAnchor().equalTo(tile->topAnchor(), 14),
        inner->leadingAnchor().equalTo(tile->leadingAnchor(), 14),
        inner->widthAnchor().equalToConstant(tileIcon),
        inner->heightAnchor().equalToConstant(tileIcon),
        mark->centerXAnchor().equalTo(inner->centerXAnchor()),
        mark->centerYAnchor().equalTo(inner->centerYAnchor()),
        caption->topAnchor().equalTo(inner->bottomAnchor(), 8),
        caption->leadingAnchor().equalTo(tile->leadingAnchor(), 14),
        caption->trailingAnchor().lessThanOrEqualTo(tile->trailingAnchor(), -14),
        caption->bottomAnchor().lessThanOrEqualTo(tile->bottomAnchor(), -12),
    });
    return {tile, inner};
}

/// A caption above its value, in white on the card face.
std::pair<std::shared_ptr<ui::Label>, std::shared_ptr<ui::Label>>
makeDetail(ui::View& face, const std::string& captionIdentifier, const std::string& valueIdentifier) {
    auto caption = makeLabel(ui::Font::systemFont(11, ui::FontWeight::medium),
                             ui::Color::white().withAlphaComponent(0.75), captionIdentifier);
    auto value =
        makeLabel(ui::Font::systemFont(16, ui::FontWeight::semibold), ui::Color::white(), valueIdentifier);
    addConstrained(face, caption);
    addConstrained(face, value);
    ui::LayoutConstraint::activate({caption->bottomAnchor().equalTo(value->topAnchor(), -2),
                                    value->leadingAnchor().equalTo(caption->leadingAnchor())});
    return {caption, value};
}

} // namespace

void NuvCDViewController::buildSceneView(ui::ViewController& controller) {
    auto& screen = dynamic_cast<NuvCDViewController&>(controller);
    const auto root = makeSceneRootView();
    const auto& view = root.view;
    view->setBackgroundColor(ui::Color::rgba(0.96, 0.96, 0.98));
    const auto& bar = root.navBar;

    auto close = addSceneImageView(*bar, "close", {16, 56, 24, 24}, "backImageView");
    close->setImage(whiteIcon("close"));
    close->setTintColor(ui::Color::white());
    auto title =
        makeLabel(ui::Font::systemFont(18, ui::FontWeight::semibold), ui::Color::white(), "pageTitle");
    title->setTextAlignment(ui::TextAlignment::center);
    addConstrained(*bar, title);

    // The card face: background, logo, reveal button, then the details area over the lower part.
    auto card = foundation::make<ui::View>();
    card->setAccessibilityIdentifier("nuv_CardView");
    card->setClipsToBounds(true);
    addConstrained(*view, card);
    auto background = makeImageView("", "nuv_BgCardImage");
    background->setContentMode(ui::ContentMode::scaleAspectFill);
    addConstrained(*card, background);
    auto logo = makeImageView("brand_logo", "nuv_CardLogo");
    addConstrained(*card, logo);
    auto reveal = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    reveal->setImage(whiteIcon("eye"));
    reveal->setImage(whiteIcon("eye_off"), ui::ControlState::selected);
    reveal->setTintColor(ui::Color::white());
    reveal->setAccessibilityIdentifier("nuv_SecurityViewButton");
    reveal->setAccessibilityLabel("Show card details");
    addConstrained(*card, reveal);
    auto timer = makeLabel(ui::Font::systemFont(12), ui::Color::white(), "nuv_timerLbl");
    timer->setHidden(true);
    addConstrained(*card, timer);

    auto details = foundation::make<ui::View>();
    details->setAccessibilityIdentifier("nuv_OuterView");
    addConstrained(*card, details);
    auto number =
        makeLabel(ui::Font::systemFont(21, ui::FontWeight::semibold), ui::Color::white(), "nuv_NumberOnCard");
    number->setAdjustsFontSizeToFitWidth(true);
    addConstrained(*details, number);
    auto copy = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    copy->setTitle(localizedText("Copy"));
    copy->setTitleColor(ui::Color::white());
    copy->titleLabel()->setFont(ui::Font::systemFont(12, ui::FontWeight::semibold));
    copy->setBackgroundColor(ui::Color::white().withAlphaComponent(0.22));
    copy->setContentEdgeInsets({4, 10, 4, 10});
    copy->layer()->setCornerRadius(12);
    copy->setAccessibilityIdentifier("nuv_copyButton");
    addConstrained(*details, copy);
    auto name =
        makeLabel(ui::Font::systemFont(14, ui::FontWeight::semibold), ui::Color::white(), "nuv_CardName");
    addConstrained(*details, name);
    const auto [validThru, expiry] = makeDetail(*details, "nuv_validThruLbl", "nuv_ExpiryLabel");
    const auto [cvvCaption, cvv] = makeDetail(*details, "nuv_cvvStaticLbl", "nuv_SecurityCodeLabel");

    // The lock overlay of a locked card: a dark pill with the lock and "CARD LOCKED".
    auto lockOuter = foundation::make<ui::View>();
    lockOuter->setAccessibilityIdentifier("nuv_cardLockOuterView");
    addConstrained(*card, lockOuter);
    auto lockPill = foundation::make<ui::View>();
    lockPill->setBackgroundColor(ui::Color::black().withAlphaComponent(0.55));
    lockPill->setAccessibilityIdentifier("nuv_cardLockView");
    addConstrained(*lockOuter, lockPill);
    auto lockImage = makeImageView("lock", "nuv_LockImageView");
    addConstrained(*lockPill, lockImage);
    auto lockText = makeLabel(ui::Font::systemFont(15, ui::FontWeight::bold), ui::Color::white(),
                              "nuv_cardLockText", localizedText("CARD LOCKED"));
    addConstrained(*lockPill, lockText);

    auto tiles = foundation::make<ui::StackView>();
    tiles->setAxis(ui::StackView::Axis::horizontal);
    tiles->setDistribution(ui::StackView::Distribution::fillEqually);
    tiles->setSpacing(margin / 2);
    addConstrained(*view, tiles);
    auto limitTile = makeTile(*tiles, localizedText("Transaction Limits"), "L", "nuv_transaction_limit_view");
    auto controlTile = makeTile(*tiles, localizedText("Manage Card"), "M", "nuv_control_card_view");

    auto transactions = foundation::make<ui::View>();
    transactions->setAccessibilityIdentifier("nuv_transactions_outer_view");
    addConstrained(*view, transactions);
    auto heading = makeLabel(ui::Font::systemFont(17, ui::FontWeight::semibold), ink, "nuv_recentTitle",
                             localizedText("Recent Transactions"));
    addConstrained(*transactions, heading);
    auto viewAll = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    viewAll->setTitle(localizedText("View all"));
    viewAll->setTitleColor(themeColor());
    viewAll->titleLabel()->setFont(ui::Font::systemFont(14, ui::FontWeight::semibold));
    viewAll->setAccessibilityIdentifier("viewAllButton");
    viewAll->setHidden(true);
    addConstrained(*transactions, viewAll);
    auto table = foundation::make<ui::TableView>();
    table->setAccessibilityIdentifier("transactionsTableView");
    table->setBackgroundColor(ui::Color::white());
    table->layer()->setCornerRadius(12);
    table->setClipsToBounds(true);
    addConstrained(*transactions, table);
    auto empty = makeLabel(ui::Font::systemFont(14), secondaryInk, "transactionsEmptyLabel",
                           localizedText("No recent transactions"));
    empty->setTextAlignment(ui::TextAlignment::center);
    empty->setHidden(true);
    addConstrained(*transactions, empty);

    const auto safe = view->safeAreaLayoutGuide();
    ui::LayoutConstraint::activate({
        title->centerXAnchor().equalTo(bar->centerXAnchor()),
        title->centerYAnchor().equalTo(close->centerYAnchor()),

        card->topAnchor().equalTo(bar->bottomAnchor(), margin),
        card->leadingAnchor().equalTo(view->leadingAnchor(), margin),
        card->trailingAnchor().equalTo(view->trailingAnchor(), -margin),
        card->heightAnchor().equalTo(card->widthAnchor(), cardAspect, 0),
        logo->topAnchor().equalTo(card->topAnchor(), cardInset),
        logo->leadingAnchor().equalTo(card->leadingAnchor(), cardInset),
        logo->widthAnchor().equalToConstant(36),
        logo->heightAnchor().equalToConstant(36),
        reveal->centerYAnchor().equalTo(logo->centerYAnchor()),
        reveal->trailingAnchor().equalTo(card->trailingAnchor(), -cardInset / 2),
        reveal->widthAnchor().equalToConstant(44),
        reveal->heightAnchor().equalToConstant(44),
        timer->centerYAnchor().equalTo(logo->centerYAnchor()),
        timer->trailingAnchor().equalTo(reveal->leadingAnchor(), -8),

        details->leadingAnchor().equalTo(card->leadingAnchor(), cardInset),
        details->trailingAnchor().equalTo(card->trailingAnchor(), -cardInset),
        details->bottomAnchor().equalTo(card->bottomAnchor(), -cardInset),
        details->topAnchor().equalTo(logo->bottomAnchor(), 8),
        number->leadingAnchor().equalTo(details->leadingAnchor()),
        number->trailingAnchor().lessThanOrEqualTo(copy->leadingAnchor(), -8),
        copy->trailingAnchor().equalTo(details->trailingAnchor()),
        copy->centerYAnchor().equalTo(number->centerYAnchor()),
        copy->heightAnchor().equalToConstant(24),
        name->leadingAnchor().equalTo(details->leadingAnchor()),
        name->trailingAnchor().lessThanOrEqualTo(validThru->leadingAnchor(), -8),
        name->bottomAnchor().equalTo(details->bottomAnchor()),
        number->bottomAnchor().equalTo(validThru->topAnchor(), -12),
        cvvCaption->leadingAnchor().equalTo(details->trailingAnchor(), -64),
        cvv->bottomAnchor().equalTo(details->bottomAnchor()),
        validThru->leadingAnchor().equalTo(cvvCaption->leadingAnchor(), -84),
        expiry->bottomAnchor().equalTo(details->bottomAnchor()),

        lockPill->centerXAnchor().equalTo(lockOuter->centerXAnchor()),
        lockPill->centerYAnchor().equalTo(lockOuter->centerYAnchor()),
        lockPill->heightAnchor().equalToConstant(48),
        // Wide enough for the icon and "CARD LOCKED"; a longer translation may widen it.
        withPriority(lockPill->widthAnchor().equalToConstant(190), 250),
        lockImage->leadingAnchor().equalTo(lockPill->leadingAnchor(), 16),
        lockImage->centerYAnchor().equalTo(lockPill->centerYAnchor()),
        lockImage->widthAnchor().equalToConstant(iconSize),
        lockImage->heightAnchor().equalToConstant(iconSize),
        lockText->leadingAnchor().equalTo(lockImage->trailingAnchor(), 10),
        lockText->centerYAnchor().equalTo(lockPill->centerYAnchor()),
        lockText->trailingAnchor().lessThanOrEqualTo(lockPill->trailingAnchor(), -16),

        tiles->topAnchor().equalTo(card->bottomAnchor(), margin),
        tiles->leadingAnchor().equalTo(view->leadingAnchor(), margin),
        tiles->trailingAnchor().equalTo(view->trailingAnchor(), -margin),
        tiles->heightAnchor().equalToConstant(tileHeight),

        transactions->topAnchor().equalTo(tiles->bottomAnchor(), margin),
        transactions->leadingAnchor().equalTo(view->leadingAnchor(), margin),
        transactions->trailingAnchor().equalTo(view->trailingAnchor(), -margin),
        transactions->bottomAnchor().equalTo(safe.bottomAnchor(), -margin / 2),
        heading->topAnchor().equalTo(transactions->topAnchor()),
        heading->leadingAnchor().equalTo(transactions->leadingAnchor()),
        viewAll->centerYAnchor().equalTo(heading->centerYAnchor()),
        viewAll->trailingAnchor().equalTo(transactions->trailingAnchor()),
        table->topAnchor().equalTo(heading->bottomAnchor(), 10),
        table->leadingAnchor().equalTo(transactions->leadingAnchor()),
        table->trailingAnchor().equalTo(transactions->trailingAnchor()),
        table->bottomAnchor().equalTo(transactions->bottomAnchor()),
        empty->centerXAnchor().equalTo(table->centerXAnchor()),
        empty->centerYAnchor().equalTo(table->centerYAnchor()),
    });
    ui::LayoutConstraint::activate(edgesEqual(*background, *card));
    ui::LayoutConstraint::activate(edgesEqual(*lockOuter, *card));

    const auto owner = screen.sharedAs<NuvCDViewController>();
    reveal->addTarget(owner, &NuvCDViewController::viewCvvClicked, ui::ControlEvents::touchUpInside);
    copy->addTarget(owner, &NuvCDViewController::copyClicked, ui::ControlEvents::touchUpInside);
    screen.navBarView_ = bar;
    screen.backImageView_ = close;
    screen.pageTitle_ = title;
    screen.nuv_CardView_ = card;
    screen.nuv_BgCardImage_ = background;
    screen.nuv_CardLogo_ = logo;
    screen.nuv_SecurityViewButton_ = reveal;
    screen.nuv_OuterView_ = details;
    screen.nuv_NumberOnCard_ = number;
    screen.nuv_copyButton_ = copy;
    screen.nuv_CardName_ = name;
    screen.nuv_validThruLbl_ = validThru;
    screen.nuv_ExpiryLabel_ = expiry;
    screen.nuv_cvvStaticLbl_ = cvvCaption;
    screen.nuv_SecurityCodeLabel_ = cvv;
    screen.nuv_cardLockOuterView_ = lockOuter;
    screen.nuv_cardLockView_ = lockPill;
    screen.nuv_LockImageView_ = lockImage;
    screen.nuv_transaction_limit_view_ = limitTile.view;
    screen.nuv_limit_inner_view_ = limitTile.inner;
    screen.nuv_control_card_view_ = controlTile.view;
    screen.nuv_control_inner_view_ = controlTile.inner;
    screen.viewAllButton_ = viewAll;
    screen.transactionsTableView_ = table;
    screen.transactionsEmptyLabel_ = empty;
    screen.setView(view);
}

} // namespace quelvarin
