// The scene "NuvCDViewController" of the storyboard "NuvCD": the card screen's views and outlets,
// placed by constraints so that the card face keeps its proportions on every screen width.

#include "Quelvarin/card/CardFaceTexts.h"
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

// Space between the screen's edges and its blocks. It is used for the card's sides and top, the
// tile row's sides and top, and the transactions block's sides and top. Half of it is the gap
// between the tiles and the bottom gap above the safe area.
constexpr double screenMargin = 20;
// Inset of the card's contents from the card's edges: the logo, the details area's sides and
// bottom. Half of it is the reveal button's trailing gap.
constexpr double screenCardInset = 20;
/// Height over width of a payment card (ISO/IEC 7810 ID-1).
constexpr double cardAspect = 53.98 / 85.60;
/// Room for the badge and a caption of two lines.
constexpr double tileHeight = 108;
// Side of the round badge in each tile. The same value fixes its corner radius at half, so the
// badge is a circle.
constexpr double tileIcon = 40;
constexpr double screenIconSize = 28;
// Fixed height of both band pills, the lock overlay and the unknown-status band.
constexpr double lockHeight = 48;
/// Room between the lock pill and the card number under it.
constexpr double lockGap = 8;

const ui::Color ink = ui::Color::rgba(0.12, 0.11, 0.2);
const ui::Color secondaryInk = ui::Color::rgba(0.45, 0.45, 0.52);

// With no text the label starts empty, for outlets the controller fills later. The text is moved
// in, so the optional argument is consumed.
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

// The image is fitted inside the view's bounds, keeping its proportions. Callers that need to fill
// instead, such as the card background, change the content mode afterwards.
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
    // A template image is drawn in the view's tint colour rather than its own colours, so callers
    // set a white tint to get white. If frameworkImage finds nothing, this returns nullptr and the
    // view or button is left without an image.
    return image ? image->withRenderingMode(ui::Image::RenderingMode::alwaysTemplate) : nullptr;
}

// What makeTile hands back: `view` is the tile placed in the row, and `inner` is the round badge
// inside it. Both are kept as outlets by buildSceneView.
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
    // The tile is added to the stack before any constraint. The stack, not this function, then
    // decides the tile's frame, and only the contents are constrained below.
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
    // The caption's top sits at 14 + 40 + 8 = 62 points from the tile's top. With tileHeight 108
    // and a 12-point bottom margin, it has at most 108 − 62 − 12 = 34 points, room for the two
    // lines allowed above.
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

/// A caption above its value, in white on the card face. The value is card data: it reads left to
/// right in every language.
std::pair<std::shared_ptr<ui::Label>, std::shared_ptr<ui::Label>>
makeDetail(ui::View& face, const std::string& captionIdentifier, const std::string& valueIdentifier) {
    // The caption's text is left unset, so the controller gives it its words. Both labels stay
    // unplaced vertically except relative to each other; the caller pins the value's bottom and
    // the caption's leading edge.
    auto caption = makeLabel(ui::Font::systemFont(11, ui::FontWeight::medium),
                             ui::Color::white().withAlphaComponent(0.75), captionIdentifier);
    auto value =
        makeLabel(ui::Font::systemFont(16, ui::FontWeight::semibold), ui::Color::white(), valueIdentifier);
    value->setSemanticContentAttribute(ui::SemanticContentAttribute::forceLeftToRight);
    addConstrained(face, caption);
    addConstrained(face, value);
    // Only the value's leading edge follows the caption. The caption's own horizontal place comes
    // from whatever the caller constrains, so moving the caption moves the pair together.
    ui::LayoutConstraint::activate({caption->bottomAnchor().equalTo(value->topAnchor(), -2),
                                    value->leadingAnchor().equalTo(caption->leadingAnchor())});
    return {caption, value};
}

struct NavBar {
    std::shared_ptr<ui::ImageView> close;
    std::shared_ptr<ui::Label> title;
};

/// The close image and the centred title on the top bar.
NavBar makeNavBar(ui::View& bar) {
    // Placed by the scene helper with a fixed frame, unlike the other views, which are placed only
    // by constraints.
    auto close = addSceneImageView(bar, "close", {16, 56, 24, 24}, "backImageView");
    close->setImage(whiteIcon("close"));
    close->setTintColor(ui::Color::white());
    auto title =
        makeLabel(ui::Font::systemFont(18, ui::FontWeight::semibold), ui::Color::white(), "pageTitle");
    title->setTextAlignment(ui::TextAlignment::center);
    addConstrained(bar, title);
    // The title is centred on the bar horizontally and lined up vertically with the close image. A
    // long title is not kept clear of the close image by any constraint here.
    ui::LayoutConstraint::activate({
        title->centerXAnchor().equalTo(bar.centerXAnchor()),
        title->centerYAnchor().equalTo(close->centerYAnchor()),
    });
    return {close, title};
}

// The details-area views that buildSceneView stores one by one as outlets on the controller.
struct CardDetails {
    std::shared_ptr<ui::View> area;
    std::shared_ptr<ui::Label> number;
    std::shared_ptr<ui::Button> copy;
    std::shared_ptr<ui::Label> name;
    std::shared_ptr<ui::Label> validThru;
    std::shared_ptr<ui::Label> expiry;
    std::shared_ptr<ui::Label> cvvCaption;
    std::shared_ptr<ui::Label> cvv;
};

/// The details area over the lower part of the face: number and copy, then name, expiry and
/// security code.
CardDetails makeCardDetails(ui::View& card, ui::View& logo) {
    // A container pinned between the logo and the card's bottom inset. The number, copy button,
    // name and the two caption/value pairs are laid out inside it.
    auto details = foundation::make<ui::View>();
    details->setAccessibilityIdentifier("nuv_OuterView");
    addConstrained(card, details);
    auto number =
        makeLabel(ui::Font::systemFont(21, ui::FontWeight::semibold), ui::Color::white(), "nuv_NumberOnCard");
    // The groups of a card number keep their order in a right-to-left screen.
    number->setSemanticContentAttribute(ui::SemanticContentAttribute::forceLeftToRight);
    number->setAdjustsFontSizeToFitWidth(true);
    addConstrained(*details, number);
    // The button's title is localised. It is 24 points high with a 12-point corner radius, half
    // its height, so it draws as a capsule.
    auto copy = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    copy->setTitle(localizedText("Copy"));
    copy->setTitleColor(ui::Color::white());
    copy->titleLabel()->setFont(ui::Font::systemFont(12, ui::FontWeight::semibold));
    copy->setBackgroundColor(ui::Color::white().withAlphaComponent(0.22));
    copy->setContentEdgeInsets({4, 10, 4, 10});
    copy->layer()->setCornerRadius(12);
    copy->setAccessibilityIdentifier("nuv_copyButton");
    // Where the row is short the number's font shrinks; the button keeps its whole title.
    copy->setContentCompressionResistancePriority(ui::LayoutPriority::required, ui::LayoutAxis::horizontal);
    addConstrained(*details, copy);
    auto name =
        makeLabel(ui::Font::systemFont(14, ui::FontWeight::semibold), ui::Color::white(), "nuv_CardName");
    addConstrained(*details, name);
    const auto [validThru, expiry] = makeDetail(*details, "nuv_validThruLbl", "nuv_ExpiryLabel");
    const auto [cvvCaption, cvv] = makeDetail(*details, "nuv_cvvStaticLbl", "nuv_SecurityCodeLabel");
    // Right to left, the security-code caption starts 64 points before the trailing edge, and the
    // valid-thru caption 84 points before that, 148 points in. On a 375-point screen, the card is
    // 335 wide and the details area 295 wide. Valid-thru then starts at 147, and the name gets at
    // most 147 − 8 = 139 points. The number sits 12 points above the valid-thru caption, and the
    // name, expiry and code share the area's bottom edge.
    ui::LayoutConstraint::activate({
        details->leadingAnchor().equalTo(card.leadingAnchor(), screenCardInset),
        details->trailingAnchor().equalTo(card.trailingAnchor(), -screenCardInset),
        details->bottomAnchor().equalTo(card.bottomAnchor(), -screenCardInset),
        details->topAnchor().equalTo(logo.bottomAnchor(), 8),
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
    });
    return {details, number, copy, name, validThru, expiry, cvvCaption, cvv};
}

// The lock views stored as outlets. `outer` covers the whole card and holds the pill, and the pill
// holds the lock image and its text.
struct LockOverlay {
    std::shared_ptr<ui::View> outer;
    std::shared_ptr<ui::View> pill;
    std::shared_ptr<ui::ImageView> image;
};

/// A dark pill in `parent`, in the free band of the card face above the number, so that the number
/// stays clear of it; wide enough for a short text, wider for a longer one.
std::shared_ptr<ui::View> makeBandPill(ui::View& parent, ui::View& number, const std::string& identifier) {
    auto pill = foundation::make<ui::View>();
    pill->setBackgroundColor(ui::Color::black().withAlphaComponent(0.55));
    pill->setAccessibilityIdentifier(identifier);
    addConstrained(parent, pill);
    // The centring and the 190-point width have priority 250, so required constraints win over
    // them. The pill's bottom must stay at least 8 points above the number, which moves it up when
    // centring would overlap the number. The label's required trailing margin stretches the pill
    // past 190 when its text is long.
    ui::LayoutConstraint::activate({
        pill->centerXAnchor().equalTo(parent.centerXAnchor()),
        withPriority(pill->centerYAnchor().equalTo(parent.centerYAnchor()), 250),
        pill->bottomAnchor().lessThanOrEqualTo(number.topAnchor(), -lockGap),
        pill->heightAnchor().equalToConstant(lockHeight),
        withPriority(pill->widthAnchor().equalToConstant(190), 250),
    });
    return pill;
}

/// The white caption of a band pill, after `leading` (the pill's own edge when nothing is before it).
std::shared_ptr<ui::Label> addBandText(ui::View& pill, const ui::LayoutAnchor& leading, double gap,
                                       const std::string& identifier, const char* text) {
    auto label = makeLabel(ui::Font::systemFont(15, ui::FontWeight::bold), ui::Color::white(), identifier,
                           localizedText(text));
    addConstrained(pill, label);
    // The label's trailing edge may come no closer than 16 points to the pill's edge. Together
    // with the pill's low-priority width, this makes the pill widen to fit the text rather than
    // cut it.
    ui::LayoutConstraint::activate({
        label->leadingAnchor().equalTo(leading, gap),
        label->centerYAnchor().equalTo(pill.centerYAnchor()),
        label->trailingAnchor().lessThanOrEqualTo(pill.trailingAnchor(), -16),
    });
    return label;
}

/// The lock overlay of a locked card: a band pill with the lock and "CARD LOCKED".
LockOverlay makeLockOverlay(ui::View& card, ui::View& number) {
    auto outer = foundation::make<ui::View>();
    outer->setAccessibilityIdentifier("nuv_cardLockOuterView");
    addConstrained(card, outer);
    // The outer view covers the card exactly, so centring the pill on the outer view centres it on
    // the card.
    ui::LayoutConstraint::activate(edgesEqual(*outer, card));
    auto pill = makeBandPill(*outer, number, "nuv_cardLockView");
    auto image = makeImageView("lock", "nuv_LockImageView");
    addConstrained(*pill, image);
    ui::LayoutConstraint::activate({
        image->leadingAnchor().equalTo(pill->leadingAnchor(), 16),
        image->centerYAnchor().equalTo(pill->centerYAnchor()),
        image->widthAnchor().equalToConstant(screenIconSize),
        image->heightAnchor().equalToConstant(screenIconSize),
    });
    // Contents run 16 + 28 + 10 points before the text, plus 16 after it. Text up to 190 − 70 =
    // 120 points wide fits the pill's preferred width, and longer text widens the pill.
    addBandText(*pill, image->trailingAnchor(), 10, "nuv_cardLockText", "CARD LOCKED");
    return {outer, pill, image};
}

/// The band of a card whose status the card service did not send: it says neither locked nor
/// unlocked, and lets touches through to the face. Hidden until such a reply comes.
std::shared_ptr<ui::View> makeUnknownStatusBand(ui::View& card, ui::View& number) {
    // The band goes straight into the card rather than into the lock's outer view. Hiding the lock
    // overlay does not hide it, and showCardStatus shows it only when the status has no value.
    auto pill = makeBandPill(card, number, "nuv_cardStatusUnknownView");
    pill->layer()->setCornerRadius(4);
    pill->setUserInteractionEnabled(false);
    pill->setHidden(true);
    // With nothing before the text, it starts 16 points from the pill's own leading edge, matching
    // the 16-point trailing margin set in addBandText.
    addBandText(*pill, pill->leadingAnchor(), 16, "nuv_cardStatusUnknownText", unknownCardStatusText);
    return pill;
}

// Every view of the card face that buildSceneView stores as an outlet, with the details and lock
// views grouped as built.
struct CardFace {
    std::shared_ptr<ui::View> card;
    std::shared_ptr<ui::ImageView> background;
    std::shared_ptr<ui::ImageView> logo;
    std::shared_ptr<ui::Button> reveal;
    CardDetails details;
    LockOverlay lock;
    std::shared_ptr<ui::View> unknownStatus;
};

/// The card face below the bar: background, logo, reveal button, the details and the lock overlay.
CardFace makeCardFace(ui::View& view, ui::View& bar) {
    auto card = foundation::make<ui::View>();
    card->setAccessibilityIdentifier("nuv_CardView");
    // The background uses aspect fill, which can draw past the card's bounds. Clipping keeps it
    // inside the card's shape.
    card->setClipsToBounds(true);
    addConstrained(view, card);
    // The image name is empty here, so the background starts without a framework image and is set
    // later through its outlet.
    auto background = makeImageView("", "nuv_BgCardImage");
    background->setContentMode(ui::ContentMode::scaleAspectFill);
    addConstrained(*card, background);
    auto logo = makeImageView("brand_logo", "nuv_CardLogo");
    addConstrained(*card, logo);
    auto reveal = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    // The open eye offers to show the details; the crossed eye, while they show, to hide them.
    reveal->setImage(whiteIcon("eye"));
    // The normal-state image is the open eye and the selected-state image the crossed eye. Which
    // one shows depends on the button's selected state, set elsewhere.
    reveal->setImage(whiteIcon("eye_off"), ui::ControlState::selected);
    reveal->setTintColor(ui::Color::white());
    reveal->setAccessibilityIdentifier("nuv_SecurityViewButton");
    reveal->setAccessibilityLabel(showDetailsLabel);
    addConstrained(*card, reveal);
    // The timer label starts hidden and is not returned in CardFace. It is only placed beside the
    // reveal button and is reached by its identifier.
    auto timer = makeLabel(ui::Font::systemFont(12), ui::Color::white(), "nuv_timerLbl");
    timer->setHidden(true);
    addConstrained(*card, timer);
    ui::LayoutConstraint::activate(edgesEqual(*background, *card));
    ui::LayoutConstraint::activate({
        card->topAnchor().equalTo(bar.bottomAnchor(), screenMargin),
        card->leadingAnchor().equalTo(view.leadingAnchor(), screenMargin),
        card->trailingAnchor().equalTo(view.trailingAnchor(), -screenMargin),
        card->heightAnchor().equalTo(card->widthAnchor(), cardAspect, 0),
        logo->topAnchor().equalTo(card->topAnchor(), screenCardInset),
        logo->leadingAnchor().equalTo(card->leadingAnchor(), screenCardInset),
        logo->widthAnchor().equalToConstant(36),
        logo->heightAnchor().equalToConstant(36),
        reveal->centerYAnchor().equalTo(logo->centerYAnchor()),
        reveal->trailingAnchor().equalTo(card->trailingAnchor(), -screenCardInset / 2),
        reveal->widthAnchor().equalToConstant(44),
        reveal->heightAnchor().equalToConstant(44),
        timer->centerYAnchor().equalTo(logo->centerYAnchor()),
        timer->trailingAnchor().equalTo(reveal->leadingAnchor(), -8),
    });
    // The details must exist first, because both bands take the number label to keep their pills
    // above it. The lock overlay is made after the unknown-status band.
    auto details = makeCardDetails(*card, *logo);
    auto unknownStatus = makeUnknownStatusBand(*card, *details.number);
    auto lock = makeLockOverlay(*card, *details.number);
    return {card, background, logo, reveal, std::move(details), std::move(lock), std::move(unknownStatus)};
}

struct Tiles {
    std::shared_ptr<ui::StackView> row;
    Tile limits;
    Tile control;
};

/// The limits and manage-card tiles side by side under the card.
Tiles makeTiles(ui::View& view, ui::View& card) {
    auto row = foundation::make<ui::StackView>();
    row->setAxis(ui::StackView::Axis::horizontal);
    // The two tiles split the row equally after the 10-point spacing. On a 335-point row, each
    // tile is (335 − 10) / 2 = 162.5 points wide and tileHeight high.
    row->setDistribution(ui::StackView::Distribution::fillEqually);
    row->setSpacing(screenMargin / 2);
    addConstrained(view, row);
    auto limits = makeTile(*row, localizedText("Transaction Limits"), "L", "nuv_transaction_limit_view");
    auto control = makeTile(*row, localizedText("Manage Card"), "M", "nuv_control_card_view");
    ui::LayoutConstraint::activate({
        row->topAnchor().equalTo(card.bottomAnchor(), screenMargin),
        row->leadingAnchor().equalTo(view.leadingAnchor(), screenMargin),
        row->trailingAnchor().equalTo(view.trailingAnchor(), -screenMargin),
        row->heightAnchor().equalToConstant(tileHeight),
    });
    return {row, limits, control};
}

struct RecentTransactions {
    std::shared_ptr<ui::Button> viewAll;
    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ui::Label> empty;
};

/// "Recent Transactions" with "View all", over the table of rows (or its empty text), down to the
/// safe area.
RecentTransactions makeRecentTransactions(ui::View& view, ui::View& tiles) {
    auto outer = foundation::make<ui::View>();
    outer->setAccessibilityIdentifier("nuv_transactions_outer_view");
    addConstrained(view, outer);
    auto heading = makeLabel(ui::Font::systemFont(17, ui::FontWeight::semibold), ink, "nuv_recentTitle",
                             localizedText("Recent Transactions"));
    addConstrained(*outer, heading);
    auto viewAll = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    viewAll->setTitle(localizedText("View all"));
    viewAll->setTitleColor(themeColor());
    viewAll->titleLabel()->setFont(ui::Font::systemFont(14, ui::FontWeight::semibold));
    viewAll->setAccessibilityIdentifier("viewAllButton");
    // "View all" and the empty text both start hidden. The table fills the block's height below
    // the heading, and the empty text is centred over the table when shown.
    viewAll->setHidden(true);
    addConstrained(*outer, viewAll);
    auto table = foundation::make<ui::TableView>();
    table->setAccessibilityIdentifier("transactionsTableView");
    table->setBackgroundColor(ui::Color::white());
    table->layer()->setCornerRadius(12);
    table->setClipsToBounds(true);
    addConstrained(*outer, table);
    auto empty = makeLabel(ui::Font::systemFont(14), secondaryInk, "transactionsEmptyLabel",
                           localizedText("No recent transactions"));
    empty->setTextAlignment(ui::TextAlignment::center);
    empty->setHidden(true);
    addConstrained(*outer, empty);
    ui::LayoutConstraint::activate({
        outer->topAnchor().equalTo(tiles.bottomAnchor(), screenMargin),
        outer->leadingAnchor().equalTo(view.leadingAnchor(), screenMargin),
        outer->trailingAnchor().equalTo(view.trailingAnchor(), -screenMargin),
        outer->bottomAnchor().equalTo(view.safeAreaLayoutGuide().bottomAnchor(), -screenMargin / 2),
        heading->topAnchor().equalTo(outer->topAnchor()),
        heading->leadingAnchor().equalTo(outer->leadingAnchor()),
        viewAll->centerYAnchor().equalTo(heading->centerYAnchor()),
        viewAll->trailingAnchor().equalTo(outer->trailingAnchor()),
        table->topAnchor().equalTo(heading->bottomAnchor(), 10),
        table->leadingAnchor().equalTo(outer->leadingAnchor()),
        table->trailingAnchor().equalTo(outer->trailingAnchor()),
        table->bottomAnchor().equalTo(outer->bottomAnchor()),
        empty->centerXAnchor().equalTo(table->centerXAnchor()),
        empty->centerYAnchor().equalTo(table->centerYAnchor()),
    });
    return {viewAll, table, empty};
}

} // namespace

// Builds the scene top to bottom: the bar, the card face under it, the tiles under the card, then
// the transactions down to the safe area. Each block is anchored to the one above. It then wires
// the two buttons' actions, stores every view the controller uses as an outlet, and sets the root
// as the controller's view.
void NuvCDViewController::buildSceneView(ui::ViewController& controller) {
    // A reference dynamic_cast throws std::bad_cast if the controller is not a
    // NuvCDViewController, so the outlet assignments below never run on another type.
    auto& screen = dynamic_cast<NuvCDViewController&>(controller);
    const auto root = makeSceneRootView();
    const auto& view = root.view;
    view->setBackgroundColor(ui::Color::rgba(0.96, 0.96, 0.98));
    const auto bar = makeNavBar(*root.navBar);
    const auto face = makeCardFace(*view, *root.navBar);
    const auto tiles = makeTiles(*view, *face.card);
    const auto recent = makeRecentTransactions(*view, *tiles.row);

    // The buttons' target is the controller's own shared handle. Reveal calls viewCvvClicked and
    // copy calls copyClicked on touch-up inside.
    const auto owner = screen.sharedAs<NuvCDViewController>();
    face.reveal->addTarget(owner, &NuvCDViewController::viewCvvClicked, ui::ControlEvents::touchUpInside);
    face.details.copy->addTarget(owner, &NuvCDViewController::copyClicked, ui::ControlEvents::touchUpInside);
    screen.navBarView_ = root.navBar;
    screen.backImageView_ = bar.close;
    screen.pageTitle_ = bar.title;
    screen.nuv_CardView_ = face.card;
    screen.nuv_BgCardImage_ = face.background;
    screen.nuv_CardLogo_ = face.logo;
    screen.nuv_SecurityViewButton_ = face.reveal;
    screen.nuv_OuterView_ = face.details.area;
    screen.nuv_NumberOnCard_ = face.details.number;
    screen.nuv_copyButton_ = face.details.copy;
    screen.nuv_CardName_ = face.details.name;
    screen.nuv_validThruLbl_ = face.details.validThru;
    screen.nuv_ExpiryLabel_ = face.details.expiry;
    screen.nuv_cvvStaticLbl_ = face.details.cvvCaption;
    screen.nuv_SecurityCodeLabel_ = face.details.cvv;
    screen.nuv_cardLockOuterView_ = face.lock.outer;
    screen.nuv_cardLockView_ = face.lock.pill;
    screen.nuv_LockImageView_ = face.lock.image;
    screen.nuv_cardStatusUnknownView_ = face.unknownStatus;
    screen.nuv_transaction_limit_view_ = tiles.limits.view;
    screen.nuv_limit_inner_view_ = tiles.limits.inner;
    screen.nuv_control_card_view_ = tiles.control.view;
    screen.nuv_control_inner_view_ = tiles.control.inner;
    screen.viewAllButton_ = recent.viewAll;
    screen.transactionsTableView_ = recent.table;
    screen.transactionsEmptyLabel_ = recent.empty;
    // Every outlet is assigned before the view is handed to the controller.
    screen.setView(view);
}

} // namespace quelvarin
