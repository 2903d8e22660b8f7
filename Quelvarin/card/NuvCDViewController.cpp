/*
 * Builds and wires the card details screen. The constructor copies the page timer, the
 * configuration list and the brand logo from the shared entry object once, so later changes there
 * are not seen. viewDidLoad hides the lock overlay, sets the labels, registers the transactions
 * table, sets up the shared keyboard manager, styles the card face, attaches the taps and asks for
 * the recent transactions. Each appearance hides the navigation bar and, unless a binding is in
 * flight, resets the secure-link count and starts the card-service chain. Disappearing withdraws
 * every tile's wait and ends any reveal. setupCardConfiguration, run by the chain, reads the
 * master configuration into the card face model and the tiles.
 */
#include "Quelvarin/card/NuvCDViewController.h"

#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/environment/NuvCDProtocol.h"
#include "Quelvarin/models/CardTiles.h"
#include "Quelvarin/models/InitialMasterConfig.h"
#include "Quelvarin/transactions/NuvTransactionListTableViewCell.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "Quelvarin/views/OTPView.h"
#include "Quelvarin/views/ProgressOverlayStyling.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "Quelvarin/views/ViewDecorations.h"
#include "foundation/Console.h"
#include "keyboard/Manager.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controls/Button.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/graphics/Layer.h"
#include "ui/lists/TableView.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <algorithm>

namespace quelvarin {

namespace {

// One faint tint (alpha 0.04) for both tiles' shadows, built once when the program starts rather
// than on every layout pass.
const ui::Color shadowColor = colorFromHex("#422A78")->withAlphaComponent(0.04);

// Runs from viewDidLayoutSubviews on each layout pass, for both tiles: 12-point corners, clipping
// and the shared shadow.
void roundTile(ui::View& tile) {
    tile.layer()->setCornerRadius(12);
    tile.setClipsToBounds(true);
    dropShadow(tile, shadowColor, 1.0F, ui::Size{4, 8}, 16);
}

} // namespace

const char* const NuvCDViewController::storyboardIdentifier = "NuvCDViewController";

void NuvCDViewController::registerScene() {
    registerNuvCDScene<NuvCDViewController>(&NuvCDViewController::buildSceneView);
}

// Each value is read once here: nuvViewPageSeconds left unset gives 60 seconds.
NuvCDViewController::NuvCDViewController(const ui::Coder& coder)
    : ui::ViewController(coder) {
    auto& settings = *NuvCDProtocol::shared();
    timerSeconds_ = settings.nuvViewPageSeconds().value_or(60);
    configurationArray_ = settings.configurationSettings();
    brandLogoImage_ = settings.brandLogoImage();
}

// The reveal button's tag holds the reveal state: 0 while masked, anything else while revealed.
// Without the button the details count as hidden.
bool NuvCDViewController::isRevealed() const {
    const auto reveal = nuv_SecurityViewButton();
    return reveal && reveal->tag() != 0;
}

void NuvCDViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // Both lock views start hidden; the card's status, read later in the chain, decides whether
    // they show.
    for (const auto& lock : {nuv_cardLockOuterView(), nuv_cardLockView()}) {
        if (lock) {
            lock->setHidden(true);
        }
    }
    setupLabels();
    setupTableView();
    // The keyboard manager is shared through shared(), so these settings are not confined to this
    // screen.
    auto& keyboard = keyboard::Manager::shared();
    keyboard.setEnable(true);
    keyboard.setShouldResignOnTouchOutside(true);
    keyboard.setPreviousNextDisplayMode(keyboard::PreviousNextDisplayMode::alwaysHide);
    styleProgressOverlay();
    setupCardView();
    addTapGestures();
    setOverrideUserInterfaceStyle(ui::UserInterfaceStyle::light);
    // Asked once per load; an appearance runs the chain instead, and a failed list is asked again
    // only once the device is bound.
    fetchTransaction();
}

void NuvCDViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    if (const auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, false);
    }
    // The questions screen closing over a binding in flight brings the card screen back; the
    // binding's own replies go on with the chain.
    if (bindingInFlight_) {
        return;
    }
    // Each appearance allows maximumSecureLinkCycles new secure links again before generateBitUrl
    // gives up.
    secureLinkCycles_ = 0;
    startChain();
}

void NuvCDViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    // Layout is explicit, and a presentation without animation lays out its container before this
    // screen joins it: until a reply changes the screen nothing else would place its views.
    if (const auto root = view()) {
        root->layoutIfNeeded();
    }
}

void NuvCDViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    // A wait opens a screen over this one or reveals on it: once another screen covers it, or the
    // framework closes, neither belongs, and the next tap starts afresh.
    cardDetailsFetch_.take();
    preferencesFetch_.take();
    // A reveal already past its wait belongs here no more than one still waiting.
    endReveal();
}

// The radii and tile shadows are set again on every layout pass, after the gradient is laid over
// the navigation bar.
void NuvCDViewController::viewDidLayoutSubviews() {
    ui::ViewController::viewDidLayoutSubviews();
    setupNavBarGradient();
    if (const auto card = nuv_CardView()) {
        card->layer()->setCornerRadius(18);
    }
    if (const auto lock = nuv_cardLockView()) {
        lock->layer()->setCornerRadius(4);
    }
    for (const auto& tile : {nuv_transaction_limit_view(), nuv_control_card_view()}) {
        if (!tile) {
            continue;
        }
        roundTile(*tile);
    }
}

void NuvCDViewController::setupLabels() {
    if (const auto title = pageTitle()) {
        title->setText(localizedText("My Cards"));
        title->setTextColor(ui::Color::white());
    }
    if (const auto caption = nuv_validThruLbl()) {
        caption->setText(localizedText("Expiry"));
    }
    if (const auto reveal = nuv_SecurityViewButton()) {
        reveal->setTitle(localizedText(""));
    }
}

// Without the table outlet nothing is registered and no rows ever show.
void NuvCDViewController::setupTableView() {
    if (!transactionsTableView_) {
        return;
    }
    transactionsTableView_->registerNib(frameworkNib(NuvTransactionListTableViewCell::nibName),
                                        NuvTransactionListTableViewCell::nibName);
    transactionsTableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::singleLine);
    // self() needs the controller to be owned by a shared pointer already; the table then asks
    // this controller for its rows and taps.
    transactionsTableView_->setDataSource(self());
    transactionsTableView_->setDelegate(self());
}

// The outer view, copy button and card stay hidden until a card details reply fills them.
void NuvCDViewController::setupCardView() {
    for (const auto& hidden :
         std::vector<std::shared_ptr<ui::View>>{nuv_OuterView(), nuv_copyButton(), nuv_CardView()}) {
        if (hidden) {
            hidden->setHidden(true);
        }
    }
    auto& settings = *NuvCDProtocol::shared();
    if (const auto background = nuv_BgCardImage()) {
        // A configured background image wins; without one the card takes the theme colour.
        if (settings.nuvCardBgImage()) {
            background->setImage(settings.nuvCardBgImage());
        } else {
            background->setBackgroundColor(themeColor());
        }
    }
    if (const auto logo = nuv_CardLogo(); logo && settings.nuvCardLogo()) {
        logo->setImage(settings.nuvCardLogo());
    }
    if (const auto name = nuv_CardName(); name && settings.nuvTenantName()) {
        name->setText(*settings.nuvTenantName());
    }
    // The card face shows only when the configuration list holds the exact entry
    // "cardDetailsEndPointUrl"; with no list, or a list without it, the card stays hidden.
    const bool showsCard =
        configurationArray_ &&
        std::ranges::find(*configurationArray_, "cardDetailsEndPointUrl") != configurationArray_->end();
    if (const auto card = nuv_CardView(); card && showsCard) {
        card->setHidden(false);
    }
}

void NuvCDViewController::addTapGestures() {
    // Each recognizer holds the screen weakly, so views that keep their recognizers do not keep
    // the screen alive. A tap after the screen is gone does nothing; otherwise the given member
    // function runs on the live screen.
    const auto onTap = [weakSelf = weakAs<NuvCDViewController>()](void (NuvCDViewController::*action)()) {
        return foundation::make<ui::TapGestureRecognizer>([weakSelf, action](auto&) {
            if (const auto strong = weakSelf.lock()) {
                (strong.get()->*action)();
            }
        });
    };
    if (const auto tile = nuv_transaction_limit_view()) {
        tile->addGestureRecognizer(onTap(&NuvCDViewController::moveToTransactionLimitScreen));
    }
    if (const auto tile = nuv_control_card_view()) {
        tile->addGestureRecognizer(onTap(&NuvCDViewController::moveToManageCardScreen));
    }
    if (const auto viewAll = viewAllButton()) {
        viewAll->addGestureRecognizer(onTap(&NuvCDViewController::moveToTransactionsScreen));
    }
    if (const auto close = backImageView()) {
        close->addGestureRecognizer(onTap(&NuvCDViewController::closeFramework));
    }
    // The lock overlay opens the same manage-card screen as its tile.
    if (const auto lock = nuv_cardLockOuterView()) {
        lock->addGestureRecognizer(onTap(&NuvCDViewController::moveToManageCardScreen));
    }
}

void NuvCDViewController::closeFramework() {
    closeSDK_onClickClose(self());
}

void NuvCDViewController::setupNavBarGradient() {
    if (const auto bar = navBarView()) {
        applyNavBarGradient(*bar);
    }
}

// Runs on every chain pass after the tenant reply. Without a master configuration the card face
// model is cleared and there are no tiles, so showCard masks every field.
void NuvCDViewController::setupCardConfiguration() {
    const auto configuration = InitialMasterConfig::shared().loadInitialMasterConfig();
    const auto* cardConfig = configuration && configuration->cardManagementConfig
                                 ? &*configuration->cardManagementConfig
                                 : nullptr;
    viewCardModelData_ = cardConfig ? cardConfig->card : std::nullopt;
    adoptModuleTexts(configuration);
    cardPreferenceListData_ = cardConfig && cardConfig->cardPreferences
                                  ? cardTiles(*cardConfig->cardPreferences)
                                  : std::vector<CardPreferenceModelResponse>{};
    // Each tile's sections and items are sorted before the tiles are used.
    for (auto& entry : cardPreferenceListData_) {
        sortSectionsAndItems(entry);
    }
    std::string headers;
    for (const auto& entry : cardPreferenceListData_) {
        // Tiles are joined with ", " and a missing header counts as empty: headers "Limits" and
        // none print "Card tiles: [Limits, ]".
        headers += (headers.empty() ? "" : ", ") + entry.header.value_or("");
    }
    foundation::print("Card tiles: [" + headers + "]");
}

} // namespace quelvarin
