#pragma once

#include "Quelvarin/controls/LimitSection.h"
#include "Quelvarin/models/CardSectionListModelResponse.h"
#include "Quelvarin/models/NuvFetchPreferrenceResponseModel.h"
#include "Quelvarin/service/CardServiceRequester.h"
#include "Quelvarin/views/GenericAlertView.h"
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
class ImageView;
class Label;
class TableView;
class View;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

enum class AlertMessage;

/// The transaction-limits screen: one collapsible section per channel that both the master
/// configuration and the tenant's preference list name, each with one set-limit row showing the
/// channel's daily limit or a form to enter a new one. A save goes to the card service at once
/// ("setPreferences" with "limitConfig"); its success is announced in the generic alert and the
/// channel's row then shows the new limit. The scene "TransactionLimitViewController" of "NuvCD";
/// the card screen sets the inputs before it pushes the screen.
///
/// Each request carries its channel, so a reply updates the row it was sent for whatever was saved
/// meanwhile; an amount that is empty, not a number or not one the row could show back as typed is
/// refused, saying which, before anything is sent (zero is a limit). A channel the preferences give
/// no limit opens with the form; one whose limit cannot be shown as sent, and every channel when no
/// preferences could be read, says "Not known" beside "Edit Limit", which opens the form.
class TransactionLimitViewController : public ui::ViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate {
    FOUNDATION_OBJECT(TransactionLimitViewController)
public:
    /// The scene's identifier in "NuvCD".
    static const char* const storyboardIdentifier;
    /// Registers the scene in the storyboard "NuvCD"; the framework's start-up calls it.
    static void registerScene();

    // Inputs, set by the card screen before the push.
    /// The title of the limits tile's configuration entry.
    std::string navTitle;
    /// The tenant's preference list (channel keys such as "ATM"); no section shows without it.
    std::optional<std::vector<std::string>> limitSettingsArray;
    /// The card screen's last "fetchPreferences" reply, with the current limits; none when it could
    /// not be read.
    std::optional<NuvFetchPreferrenceResponseModel> fetchPreferrenceDict;
    /// The sections of the limits tile's configuration entry.
    std::vector<CardSectionListModelResponse> cardLimitSectionData;
    /// Told of every daily limit the card service confirmed: the channel ("ATM") and the amount.
    std::function<void(const std::string& txnType, const std::string& amount)> onLimitConfirmed;

    /// The sections shown, in configuration order.
    std::vector<LimitSection> limitSections;
    /// The generic alert on screen; never more than one.
    std::shared_ptr<GenericAlertView> genericAlertView;

    // Outlets of the scene.
    std::shared_ptr<ui::View> navBarView() const { return navBarView_.lock(); }
    std::shared_ptr<ui::ImageView> backimage() const { return backimage_.lock(); }
    std::shared_ptr<ui::TableView> nuvTransactionLimitTableView() const { return tableView_.lock(); }
    std::shared_ptr<ui::Label> navigationTitleLbl() const { return navigationTitleLbl_.lock(); }

    // Actions.
    /// `imageTapped(tapGestureRecognizer:)`: back to the card screen.
    void imageTapped();
    /// A section header's button: opens or closes the section its tag names.
    void expandCollapse(ui::Button& sender);
    /// A row's "Edit Limit": switches the row between its display and entry states.
    void editAction(ui::Button& sender);
    /// A row's save button: checks the entered amount and sends it for the row's channel.
    void saveAction(ui::Button& sender);
    /// A successful save of `amount` for `txnType`: the success alert, that channel's row shows the
    /// new limit, and the held preferences (and `onLimitConfirmed`) learn it.
    void setLimitSuccess(const std::string& amount, const std::string& txnType);
    /// Shows the generic alert of `alertType`, or returns the one already on screen; null when the
    /// alert cannot be made.
    std::shared_ptr<GenericAlertView> showGenericAlert(AlertMessage alertType);
    /// "setPreferences" with the channel's new daily limit; the reply comes back on the main queue.
    void setLimitPreferenceRequest(const std::string& dailyLimitValue, const std::string& txnType);

    int numberOfSections(ui::TableView& tableView) override;
    /// 0 while the section is collapsed, else 1.
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& tableView,
                                                    const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAt(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;

protected:
    explicit TransactionLimitViewController(const ui::Coder& coder);
    void viewDidLoad() override;
    /// The bar's gradient, on every pass.
    void viewDidLayoutSubviews() override;

private:
    void setupUI();
    void setupTableView();
    /// The sections of the configuration that the tenant also lists, all collapsed.
    void buildSections();
    /// The limits of the card screen's preferences, into the rows of their channels.
    void applyPreferenceLimits();
    /// The row of the button `sender` lies on, when it is a set-limit row of a shown section.
    std::optional<ui::IndexPath> rowOf(ui::Button& sender);
    /// The row of `txnType`'s channel in its confirmed state: with `amount` as its new limit when
    /// given, else with the limit it had; nothing for a channel that is not shown.
    void showConfirmedLimit(const std::string& txnType, const std::optional<std::string>& amount);
    void handleLimitReply(const ReplyOutcome<>& outcome, const std::string& dailyLimitValue,
                          const std::string& txnType);
    /// Builds the scene's view and connects its outlets.
    static void buildSceneView(ui::ViewController& controller);

    /// The key material and service URL copied from the entry object at creation.
    CardServiceRequester requester_ = CardServiceRequester::fromEntryObject();

    std::weak_ptr<ui::View> navBarView_;
    std::weak_ptr<ui::ImageView> backimage_;
    std::weak_ptr<ui::TableView> tableView_;
    std::weak_ptr<ui::Label> navigationTitleLbl_;
};

} // namespace quelvarin
