#pragma once

#include "Quelvarin/controls/CardItemsValueUpdateDelegate.h"
#include "Quelvarin/controls/CardSection.h"
#include "Quelvarin/environment/BiometricIDAuth.h"
#include "Quelvarin/models/AlertMessage.h"
#include "Quelvarin/models/AlertMessageStruct.h"
#include "Quelvarin/models/AuthenticationModelResponse.h"
#include "Quelvarin/models/CardSectionListModelResponse.h"
#include "Quelvarin/models/CardStatus.h"
#include "Quelvarin/models/LockUnlockFlagEnum.h"
#include "Quelvarin/models/NuvCardResponseModel.h"
#include "Quelvarin/models/NuvFetchPreferrenceResponseModel.h"
#include "Quelvarin/models/NuvSetPinResponseModel.h"
#include "Quelvarin/models/PreferrenceEnum.h"
#include "Quelvarin/service/CardServiceRequester.h"
#include "Quelvarin/views/CardServiceReplies.h"
#include "ui/controllers/ViewController.h"
#include "ui/lists/TableViewDataSource.h"
#include "ui/lists/TableViewDelegate.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {
class Button;
class ImageView;
class Label;
class TableView;
class View;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

class GenericAlertView;
class OTPView;

/// The manage-card screen, pushed by the card screen's second tile: a form of collapsible sections
/// built from the tile's configuration and the card screen's last replies. Set the PIN (date of
/// birth, PIN and confirmation), block the card temporarily or for good, unlock it, and switch each
/// channel the tenant offers. Every action passes the steps configured on its item (one-time
/// password, device owner) before its card-service request goes out; the two blocks are first
/// confirmed in the generic alert, which also announces every success. A failed, cancelled or unsent
/// action puts its switch back where the card service last confirmed it: off, its row still saying
/// "Not known", where the card service never said.
class ManageCardViewController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public CardItemsValueUpdateDelegate {
    FOUNDATION_OBJECT(ManageCardViewController)
public:
    /// The scene's identifier in "NuvCD".
    static const char* const storyboardIdentifier;
    /// Registers the scene in the storyboard "NuvCD"; the framework's start-up calls it.
    static void registerScene();

    // What the card screen hands over before the push.
    /// The title: the tile's `header`.
    std::string navTitle;
    /// The tile's configured sections, sorted by sequence.
    std::vector<CardSectionListModelResponse> cardSectionListData;
    /// The card screen's last "cardDetails" reply, its status kept in step with each confirmed block.
    std::optional<NuvCardResponseModel> cardResultDict;
    /// The card screen's last "fetchPreferences" reply, kept in step with each confirmed switch.
    std::optional<NuvFetchPreferrenceResponseModel> fetchPreferrenceDict;
    /// The tenant's channels ("fetchTenantConfig"); only these card settings show.
    std::optional<std::vector<std::string>> cardSettingsArray;
    /// Told of every channel switch the card service confirmed: its key in lower case and its state.
    std::function<void(const std::string& key, bool allowed)> onChannelConfirmed;
    /// Told of the card status every confirmed "block" left: locked, allowed or blocked.
    std::function<void(CardStatus status)> onCardStatusConfirmed;

    /// The sections shown.
    const std::vector<CardSection>& cardSections() const { return cardSections_; }
    /// The generic alert on screen; null while none shows.
    const std::shared_ptr<GenericAlertView>& genericAlertView() const { return genericAlertView_; }
    /// The one-time-password pop-up on screen; null while none shows.
    const std::shared_ptr<OTPView>& otpView() const { return otpView_; }

    // Outlets of the scene.
    std::shared_ptr<ui::View> navBarView() const { return navBarView_.lock(); }
    std::shared_ptr<ui::ImageView> backimage() const { return backimage_.lock(); }
    std::shared_ptr<ui::Label> navigationTitleLbl() const { return navigationTitleLbl_.lock(); }
    std::shared_ptr<ui::TableView> nuvManageCardTableView() const { return nuvManageCardTableView_.lock(); }

    // The form.
    /// Registers the header and cells and sets the table up.
    void setupTableView();
    /// Builds `cardSections` from the configuration and the stored replies, all collapsed, and
    /// reloads the table. Run again after a card-setting change failed or was cancelled.
    void setupCardSections();
    /// Empties the set-PIN entries and flips that section.
    void resetSetPinSection();
    /// The back image: pops the screen.
    void imageTapped();
    /// A section header's button; its tag is the section.
    void expandCollapse(ui::Button& sender);
    /// A button cell's button: the set-PIN submission check.
    void customButtonTapped(ui::Button& sender);
    /// The live check of a set-PIN section after an edit.
    void validateSetPinSection(int section);

    // Actions.
    void itemValueChanged(const std::shared_ptr<ui::View>& sender,
                          const CardItemListModelResponse& item) override;
    /// A block switch flipped: BLOCKTEMPORARY, BLOCKPERMANENT or UNBLOCKTEMPORARYSUCCESS.
    void startBlockAction(AlertMessage kind);
    /// A card-settings switch flipped: ALLOWED (on) or NOTALLOWED (off).
    void startCardSettingAction(PreferrenceEnum status);
    /// The form's set-PIN button passed its checks.
    void startSetPinAction();
    /// Shows the generic alert for `alertType`, its buttons reporting to `genericAlertClicked`. While
    /// another alert is on screen the new one waits its turn; null then, and when none can be made.
    std::shared_ptr<GenericAlertView> showGenericAlert(AlertMessage alertType);
    /// A button of the generic alert: removes it, acts for `alertType`, then shows a waiting alert.
    void genericAlertClicked(bool isProceed, AlertMessage alertType);
    /// Puts the block switches back (BLOCKTEMPORARY, BLOCKPERMANENT; other types change nothing).
    void refreshBlockCardItems(AlertMessage alertType, bool isOn);

    // Card-service requests.
    /// "setPreferences" for one channel: its key in lower case, true exactly for ALLOWED.
    void updatePreferenceRequest(PreferrenceEnum status, const std::string& key);
    /// "generateOTP" for `asker` (an action's step or a resend); `completion` learns whether a code was
    /// sent (false also when nothing was). A reply that sent none offers Retry, whose outcome the
    /// completion learns, and Cancel (false).
    void sendOTPApiCall(CardOperation asker, std::function<void(bool)> completion);
    /// "block" for the action `alertType` with `flag`; "otp" only when `otp` is not empty.
    void lockUnlockDynamicRequest(AlertMessage alertType, LockUnlockFlagEnum flag, const std::string& otp);
    /// "setPin" with the submitted entries and `otp`.
    void setPinAPICall(const std::string& otp);

    int numberOfSections(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& tableView,
                                                    const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;

protected:
    explicit ManageCardViewController(const ui::Coder& coder);
    void viewDidLoad() override;
    /// The bar's gradient, on every pass.
    void viewDidLayoutSubviews() override;

private:
    // Tests read the state that no view shows through it.
    friend class ManageCardViewControllerTestApi;

    using Confirmation = std::function<void(bool confirmed, const std::string& code)>;

    static void buildSceneView(ui::ViewController& controller);

    std::shared_ptr<ManageCardViewController> self() { return sharedAs<ManageCardViewController>(); }
    /// The section at `index`, null when the index addresses none (a stale tag or row).
    CardSection* section(int index);
    CardItemListModelResponse* item(const ui::IndexPath& indexPath);
    /// After `index` was reloaded: its header at the top of the list, or as near as the content
    /// allows, so neither it nor its first row rests under the bar.
    void scrollToSectionTop(int index);
    /// The configured items of the first set-PIN section.
    std::vector<CardItemListModelResponse> configuredSetPinItems() const;
    /// The switch positions the stored replies give; a state they do not give shows off and the
    /// row says it is not known.
    void applyCardSettingsState(CardItemListModelResponse& item) const;
    void applyBlockState(CardItemListModelResponse& item) const;
    /// A confirmed "setPreferences": the held preferences take the channel's new state, and so does
    /// its switch, so a later rebuild shows what the card service confirmed.
    void confirmChannel(const std::string& key, bool allowed);
    /// The switch of channel `key` shows the held preferences again (a reply that never came).
    void showConfirmedChannel(const std::string& key);
    /// `apply` on every row of the section keyed `key`; the rows it changed are reloaded when shown.
    void showConfirmedRows(CardSectionType key, const std::function<void(CardItemListModelResponse&)>& apply);
    /// A confirmed "block": the held card status takes what the request made of the card, and so do
    /// the block rows.
    void confirmCardStatus(LockUnlockFlagEnum flag);
    std::shared_ptr<ui::TableViewCell> configuredCell(ui::TableView& tableView,
                                                      const ui::IndexPath& indexPath,
                                                      const CardItemListModelResponse& item,
                                                      CardSectionType key);

    // Confirmation.
    /// Runs the steps of `selectedItemData` with `reason`; without steps the action is confirmed at once.
    void confirmSelectedItem(const std::string& reason, Confirmation outcome);
    void validateAuthentication(std::vector<AuthenticationModelResponse> authList, const std::string& reason,
                                Confirmation completion);
    void showOTPView(std::function<void(const std::string&)> completion);
    void removeOTPView();
    /// The confirmation of a block action, and what its outcome does.
    void confirmBlock(AlertMessage kind, const std::string& reason);
    Confirmation blockOutcome(AlertMessage kind);
    Confirmation cardSettingOutcome(PreferrenceEnum status, std::string key);
    Confirmation setPinOutcome();
    /// Shows the next waiting generic alert, if any and none is on screen.
    void showWaitingAlert();
    void presentGenericAlert(AlertMessage alertType, const AlertMessageStruct& texts);
    /// What a "block" request left undone puts back: the Cancel of its error alert.
    void resetBlock(LockUnlockFlagEnum flag);

    // Replies.
    void handlePreferenceReply(PreferrenceEnum preference, const std::string& key,
                               const ReplyOutcome<>& outcome);
    void handleBlockReply(AlertMessage alertType, LockUnlockFlagEnum flag, const ReplyOutcome<>& outcome);
    /// A PIN the service confirmed or refused is told as such; one whose reply cannot be read is told
    /// as not confirmed, never as refused.
    void handleSetPinReply(const ReplyOutcome<NuvSetPinResponseModel>& outcome);
    void showCardSettingsSuccess(PreferrenceEnum status, const std::string& key);

    CardServiceRequester requester_ = CardServiceRequester::fromEntryObject();
    std::vector<CardSection> cardSections_;
    std::vector<CardItemListModelResponse> setPinItemsModelData_;
    std::optional<CardItemListModelResponse> selectedItemData_;
    std::shared_ptr<BiometricIDAuth> bioMetricAuth_ = BiometricIDAuth::create();
    std::optional<AlertMessageStruct> alertStruct_;
    std::shared_ptr<GenericAlertView> genericAlertView_;
    /// Alerts asked for while another was on screen, in order, with the texts of that moment.
    struct WaitingAlert {
        AlertMessage type;
        AlertMessageStruct texts;
    };
    std::deque<WaitingAlert> waitingAlerts_;
    std::shared_ptr<OTPView> otpView_;

    std::weak_ptr<ui::View> navBarView_;
    std::weak_ptr<ui::ImageView> backimage_;
    std::weak_ptr<ui::Label> navigationTitleLbl_;
    std::weak_ptr<ui::TableView> nuvManageCardTableView_;
};

} // namespace quelvarin
