#pragma once

#include "Quelvarin/card/AwaitedFetch.h"
#include "Quelvarin/environment/BiometricIDAuth.h"
#include "Quelvarin/models/AuthenticationModelResponse.h"
#include "Quelvarin/models/CardPreferenceModelResponse.h"
#include "Quelvarin/models/CardStatus.h"
#include "Quelvarin/models/DeviceBindedModel.h"
#include "Quelvarin/models/FetchConfigResponse.h"
#include "Quelvarin/models/NuvCardResponseModel.h"
#include "Quelvarin/models/NuvFetchPreferrenceResponseModel.h"
#include "Quelvarin/models/QuestionsResultModel.h"
#include "Quelvarin/models/ViewCardModelResponse.h"
#include "Quelvarin/service/CardServiceRequester.h"
#include "Quelvarin/transactions/NuvCDResult.h"
#include "Quelvarin/views/CardServiceReplies.h"
#include "foundation/Json.h"
#include "ui/controllers/ViewController.h"
#include "ui/lists/TableViewDataSource.h"
#include "ui/lists/TableViewDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {
class Button;
class Image;
class ImageView;
class Label;
class TableView;
class View;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

class NuvQuestionsViewController;
class OTPView;

/// The card details screen, first screen of the card flow: the card face (number, expiry and
/// security code revealed after the configured authentication steps), copy, the lock overlay of a
/// locked card, the tiles to the limits, manage-card and history screens, and the recent
/// transactions. Each appearance runs the card-service chain: tenant configuration, device
/// validation (secure link, security questions and one-time password to bind the device), card
/// details and preferences. It copies its settings from the entry object when it is created.
///
/// Without a master configuration the card details stay masked and a reveal asks for the device
/// owner. Revealed details live only in the face's labels and go when they are hidden.
class NuvCDViewController : public ui::ViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate {
    FOUNDATION_OBJECT(NuvCDViewController)
public:
    /// The scene's identifier in "NuvCD".
    static const char* const storyboardIdentifier;
    /// Registers the scene in the storyboard "NuvCD"; the framework's start-up calls it.
    static void registerScene();
    /// Secure-link rounds allowed per appearance before the chain gives up.
    static constexpr int maximumSecureLinkCycles = 3;

    /// Whether the card face shows its details (the reveal button's tag is 1).
    bool isRevealed() const;

    // Outlets of the scene.
    std::shared_ptr<ui::View> navBarView() const { return navBarView_.lock(); }
    std::shared_ptr<ui::ImageView> backImageView() const { return backImageView_.lock(); }
    std::shared_ptr<ui::Label> pageTitle() const { return pageTitle_.lock(); }
    std::shared_ptr<ui::View> nuv_CardView() const { return nuv_CardView_.lock(); }
    std::shared_ptr<ui::View> nuv_OuterView() const { return nuv_OuterView_.lock(); }
    std::shared_ptr<ui::Button> nuv_SecurityViewButton() const { return nuv_SecurityViewButton_.lock(); }
    std::shared_ptr<ui::Button> nuv_copyButton() const { return nuv_copyButton_.lock(); }
    std::shared_ptr<ui::Label> nuv_CardName() const { return nuv_CardName_.lock(); }
    std::shared_ptr<ui::Label> nuv_NumberOnCard() const { return nuv_NumberOnCard_.lock(); }
    std::shared_ptr<ui::Label> nuv_ExpiryLabel() const { return nuv_ExpiryLabel_.lock(); }
    std::shared_ptr<ui::Label> nuv_SecurityCodeLabel() const { return nuv_SecurityCodeLabel_.lock(); }
    std::shared_ptr<ui::Label> nuv_validThruLbl() const { return nuv_validThruLbl_.lock(); }
    std::shared_ptr<ui::Label> nuv_cvvStaticLbl() const { return nuv_cvvStaticLbl_.lock(); }
    std::shared_ptr<ui::ImageView> nuv_BgCardImage() const { return nuv_BgCardImage_.lock(); }
    std::shared_ptr<ui::ImageView> nuv_CardLogo() const { return nuv_CardLogo_.lock(); }
    std::shared_ptr<ui::View> nuv_cardLockOuterView() const { return nuv_cardLockOuterView_.lock(); }
    std::shared_ptr<ui::View> nuv_cardLockView() const { return nuv_cardLockView_.lock(); }
    std::shared_ptr<ui::ImageView> nuv_LockImageView() const { return nuv_LockImageView_.lock(); }
    /// The band that says the card's status is not known; hidden while it is.
    std::shared_ptr<ui::View> nuv_cardStatusUnknownView() const { return nuv_cardStatusUnknownView_.lock(); }
    std::shared_ptr<ui::View> nuv_transaction_limit_view() const {
        return nuv_transaction_limit_view_.lock();
    }
    std::shared_ptr<ui::View> nuv_control_card_view() const { return nuv_control_card_view_.lock(); }
    std::shared_ptr<ui::View> nuv_limit_inner_view() const { return nuv_limit_inner_view_.lock(); }
    std::shared_ptr<ui::View> nuv_control_inner_view() const { return nuv_control_inner_view_.lock(); }
    std::shared_ptr<ui::Button> viewAllButton() const { return viewAllButton_.lock(); }
    const std::shared_ptr<ui::TableView>& transactionsTableView() const { return transactionsTableView_; }
    const std::shared_ptr<ui::Label>& transactionsEmptyLabel() const { return transactionsEmptyLabel_; }
    /// The one-time-password pop-up on screen; null while none shows.
    const std::shared_ptr<OTPView>& otpView() const { return otpView_; }

    // Actions.
    void viewCvvClicked(ui::Button& sender);
    void copyClicked(ui::Button& sender);
    void moveToTransactionLimitScreen();
    void moveToManageCardScreen();
    void moveToTransactionsScreen();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& tableView,
                                                    const ui::IndexPath& indexPath) override;
    void didSelectRowAt(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    explicit NuvCDViewController(const ui::Coder& coder);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    /// Withdraws every tap's wait and ends a reveal under way: a screen pushed or presented over this
    /// one, or the framework closing.
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // Tests read the state that no view shows through it; it never hands out the private key.
    friend class NuvCDViewControllerTestApi;

    using Completion = NuvWebServiceClass::Completion;
    using AuthCompletion = std::function<void(bool success)>;

    static void buildSceneView(ui::ViewController& controller);

    // Loading and configuration.
    void setupLabels();
    void setupTableView();
    void setupCardView();
    void addTapGestures();
    void setupNavBarGradient();
    void setupCardConfiguration();

    // The card-service chain.
    std::shared_ptr<NuvCDViewController> self() { return sharedAs<NuvCDViewController>(); }
    void sendApiRequest(std::string_view endPoint, Completion completion);
    void startChain();
    void handleTenantReply(const ReplyOutcome<FetchConfigResponse>& outcome);
    /// `afterBinding`: a binding whose reply could not be read; a bound device then also asks again for
    /// the recent transactions that were refused before it was bound.
    void validateDevice(bool afterBinding = false);
    void handleValidationReply(const ReplyOutcome<DeviceBindedModel>& outcome, bool afterBinding);
    void showBindingRefusal(const std::optional<std::string>& errorCode, std::optional<std::string> message);
    void generateBitUrl();
    void fetchQuestion();
    void handleQuestionsReply(ReplyOutcome<QuestionsResultModel> outcome);
    void questionsAnswered(const foundation::Json& answers);
    /// "generateOTP" for `asker` (a reveal's step, the binding or a resend); `completion` learns
    /// whether a code was sent. A reply that sent none offers Retry, whose outcome the completion
    /// learns, and Cancel (false). `askerShows`, when given, tells whether what asked still shows: a
    /// reply that sent no code once it does not shows nothing and lets go (false), but for the ends
    /// of the whole framework (the session over, the request refused), which go as from any screen.
    void sendOTPApiCall(CardOperation asker, std::function<void(bool)> completion,
                        std::function<bool()> askerShows = {});
    void bindDevice(const std::string& otp, const foundation::Json& qna);
    /// A confirmed binding goes on to the card; a confirmed refusal of the answers keeps the questions;
    /// an unreadable reply asks the service whether the device is bound.
    void handleBindingReply(const std::string& otp, const foundation::Json& qna,
                            const ReplyOutcome<DeviceBindedModel>& outcome);
    void endBinding();
    /// The questions screen this screen presents, if it shows.
    std::shared_ptr<NuvQuestionsViewController> presentedQuestions() const;
    /// Dismisses the questions screen, if it shows, then runs `then`; at once without one.
    void leaveQuestions(std::function<void()> then);
    /// The chain's "cardDetails".
    void getCards();
    /// "cardDetails" for `asker`: the chain (`cardDetails`), or the eye (`revealCardDetails`), whose
    /// reply goes on to no preferences and closes nothing but on a session that ended.
    void fetchCardDetails(CardOperation asker);
    void handleCardDetailsReply(CardOperation asker, std::optional<std::string> body,
                                std::optional<std::string> error, int status);
    /// Whether a card details reply has been read (with the card's status, or without it).
    bool holdsCardDetails() const;
    /// Runs `then` at once when the card details are held or none are on their way; otherwise once
    /// those on their way have been had or could not be. Asks for nothing.
    void afterCardDetails(std::function<void()> then);
    /// The same for the preferences.
    void afterPreferences(std::function<void()> then);
    /// A tile's wait: at once when `held` or nothing of `fetch` is on its way, otherwise once it has
    /// ended, in place of any other tile's wait.
    void afterFetch(bool held, AwaitedFetch& fetch, std::function<void()> then);
    /// The eye's wait for a card: for the card details on their way, or for its own request.
    void fetchCardForReveal(std::function<void()> then);
    /// The options of a request of `fetch` for `operation`: a dropped reply takes the operation's
    /// path, which lets what waits for it go.
    CardServiceRequestOptions awaitedRequest(AwaitedFetch NuvCDViewController::*fetch,
                                             CardOperation operation);
    /// The actions of a reply to `fetch` that was not confirmed: Retry asks again (`askAgain`) for
    /// what waits; Cancel, and a path that goes on, let it go with what is known.
    PathActions unconfirmedFetch(AwaitedFetch NuvCDViewController::*fetch, std::function<void()> askAgain);
    void showCard(const NuvResultModel& card);
    /// The lock overlay of a locked card, none for a card in another state, and for a card whose
    /// status the card service did not send the band that says so (`locked` absent).
    void showCardStatus(std::optional<bool> locked);
    /// A card status the card service confirmed on the manage-card screen: the held card takes it and
    /// the face follows at once, whether or not the card details can be fetched again.
    void showConfirmedStatus(CardStatus status);
    void fetchPreferences();
    /// A reply to "fetchPreferences": held when confirmed; otherwise its path, which changes nothing
    /// held. What waited for it goes on either way, once the path has let it go.
    void applyPreferences(ReplyOutcome<NuvFetchPreferrenceResponseModel> outcome);
    void fetchTransaction();
    /// Asks for the recent transactions again when the last answer was a failure: once the device
    /// is bound, since a service refuses them to a device it does not know.
    void fetchTransactionsAfterFailure();
    void showRecentTransactions(std::vector<NuvCDResult> transactions);
    /// The recent transactions could not be read: "View all" is offered, since the list asks for itself.
    void recentTransactionsNotRead();
    void closeFramework();

    // Actions and overlays.
    void toggleCardDetails(ui::Button& sender);
    void hideCardDetails(ui::Button& sender);
    std::vector<AuthenticationModelResponse> revealSteps() const;
    /// Runs a reveal's steps; `completion` learns the outcome only while this screen still shows.
    void validateAuthentication(std::vector<AuthenticationModelResponse> authList, AuthCompletion completion);
    /// What a reveal's steps take for this screen, made when none is.
    std::shared_ptr<ui::ViewController> revealStepScreen();
    /// Whether the reveal under way now still shows: false once the screen has been covered since.
    std::function<bool()> revealShows() const;
    /// The screen is covered: the reveal under way ends where it is, its pop-up and the device owner's
    /// prompt taken down, and what it still waits for finds its screen gone.
    void endReveal();
    void revealCardDetails(bool success, ui::Button& sender);
    /// Which of the number, expiry and security code labels show the card's own data.
    struct ShownCardData {
        bool number = false;
        bool expiry = false;
        bool securityCode = false;
    };
    /// Marks as secret exactly the labels that show the card's own data.
    void markCardData(ShownCardData shown);
    /// The reveal button's eye and label: hide while the details show, show otherwise.
    void showRevealState(ui::Button& reveal, bool detailsShown);
    void showOTPView(bool isBinding, std::function<void(const std::string&)> completion);
    void removeOTPView();
    void setCardLockState(bool isLocked);
    std::optional<CardPreferenceModelResponse> tile(std::size_t position) const;
    /// The tiles' pushes, with what the card screen holds when they run.
    void openTransactionLimitScreen();
    void openManageCardScreen();
    std::optional<std::string> expiryText() const;

    CardServiceRequester requester_ = CardServiceRequester::fromEntryObject();
    /// `nuvViewPageSeconds` at creation, 60 when unset.
    int timerSeconds_ = 60;
    std::optional<std::vector<std::string>> configurationArray_;
    std::shared_ptr<ui::Image> brandLogoImage_;
    std::shared_ptr<BiometricIDAuth> bioMetricAuth_ = BiometricIDAuth::create();

    std::optional<ViewCardModelResponse> viewCardModelData_;
    std::vector<CardPreferenceModelResponse> cardPreferenceListData_;
    std::vector<std::string> tenantPreferenceConfig_;
    /// Whether a "validateDevice" reply said the device is bound; the chain then skips validation.
    bool hasDeviceBinded_ = false;
    std::optional<QuestionsResultModel> questionsDict_;
    std::optional<NuvCardResponseModel> cardResultDict_;
    /// The "cardDetails" requests on their way, and what waits for them (the manage-card tile, the eye).
    AwaitedFetch cardDetailsFetch_;
    std::optional<std::string> cardNumber_;
    std::optional<std::string> hiddenCardNumber_;
    std::optional<NuvFetchPreferrenceResponseModel> fetchPreferrenceDict_;
    /// The "fetchPreferences" requests on their way, and what waits for them (a tile).
    AwaitedFetch preferencesFetch_;
    /// The recent transactions shown (at most four).
    std::vector<NuvCDResult> transactionsList_;
    std::shared_ptr<OTPView> otpView_;
    /// While this screen shows, the screen a reveal's steps hold: a child without a view, so that their
    /// alerts show where this screen's do. It goes as the screen disappears, and a step still under
    /// way then (its code on its way, the device owner's answer) finds it gone and ends there.
    std::shared_ptr<ui::ViewController> revealStepScreen_;
    int secureLinkCycles_ = 0;
    /// From the questions until "bindDevice" answers or the cardholder gives up: no new chain.
    bool bindingInFlight_ = false;
    /// Where the recent transactions stand: a failure is asked again when the screen next appears
    /// or the device has been bound.
    enum class RecentTransactions { asked, shown, failed };
    RecentTransactions recentTransactions_ = RecentTransactions::asked;

    std::weak_ptr<ui::View> navBarView_;
    std::weak_ptr<ui::ImageView> backImageView_;
    std::weak_ptr<ui::Label> pageTitle_;
    std::weak_ptr<ui::View> nuv_CardView_;
    std::weak_ptr<ui::View> nuv_OuterView_;
    std::weak_ptr<ui::Button> nuv_SecurityViewButton_;
    std::weak_ptr<ui::Button> nuv_copyButton_;
    std::weak_ptr<ui::Label> nuv_CardName_;
    std::weak_ptr<ui::Label> nuv_NumberOnCard_;
    std::weak_ptr<ui::Label> nuv_ExpiryLabel_;
    std::weak_ptr<ui::Label> nuv_SecurityCodeLabel_;
    std::weak_ptr<ui::Label> nuv_validThruLbl_;
    std::weak_ptr<ui::Label> nuv_cvvStaticLbl_;
    std::weak_ptr<ui::ImageView> nuv_BgCardImage_;
    std::weak_ptr<ui::ImageView> nuv_CardLogo_;
    std::weak_ptr<ui::View> nuv_cardLockOuterView_;
    std::weak_ptr<ui::View> nuv_cardLockView_;
    std::weak_ptr<ui::ImageView> nuv_LockImageView_;
    std::weak_ptr<ui::View> nuv_cardStatusUnknownView_;
    std::weak_ptr<ui::View> nuv_transaction_limit_view_;
    std::weak_ptr<ui::View> nuv_control_card_view_;
    std::weak_ptr<ui::View> nuv_limit_inner_view_;
    std::weak_ptr<ui::View> nuv_control_inner_view_;
    std::weak_ptr<ui::Button> viewAllButton_;
    std::shared_ptr<ui::TableView> transactionsTableView_;
    std::shared_ptr<ui::Label> transactionsEmptyLabel_;
};

} // namespace quelvarin
