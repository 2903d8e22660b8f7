#pragma once

#include "Quelvarin/environment/NuvFlowType.h"
#include "Quelvarin/models/CardSectionListModelResponse.h"
#include "Quelvarin/service/CardServiceRequester.h"
#include "Quelvarin/transactions/NuvCDTransactionListModel.h"
#include "ui/controllers/ViewController.h"
#include "ui/lists/TableViewDataSource.h"
#include "ui/lists/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {
class Image;
class ImageView;
class Label;
class TableView;
class View;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// The transaction list, first screen of the statements flow and pushed by the card screen: the
/// scene "NuvCDTransactionListViewController" of the storyboard "NuvCD" in the framework bundle. It
/// copies its key material from the entry object when it is created, shows the current month when
/// it loads, refetches each range chosen in the filter sheet and opens the details of a row.
///
/// Each reply with rows replaces the rows, unless rows of a later request are already shown; a
/// request that ends without rows (a failed, unreadable or dropped reply, no network, a stop before
/// sending) leaves the rows, and puts back the filter label and index of the range those rows
/// belong to.
class NuvCDTransactionListViewController : public ui::ViewController,
                                           public ui::TableViewDataSource,
                                           public ui::TableViewDelegate {
    FOUNDATION_OBJECT(NuvCDTransactionListViewController)
public:
    /// The scene's identifier in "NuvCD".
    static const char* const storyboardIdentifier;
    /// Registers the scene in the storyboard "NuvCD"; the framework's start-up calls it.
    static void registerScene();

    /// `statements` when the screen is the root of the statements flow (start-up sets it); empty
    /// when the card screen pushes it.
    std::optional<NuvFlowType> sdkFlowType;
    /// The title the screen shows.
    std::string navTitle;
    /// The date-range entries of the filter sheet (the card screen sets them; the statements flow
    /// takes them from the master configuration).
    std::vector<CardSectionListModelResponse> filterArrayList;
    /// Index in `filterArrayList` of the range shown.
    std::size_t selectedFilterIndex = 0;
    /// The last reply applied, without its `result`: its rows are moved to `resultModel` (a year of
    /// history is not held twice).
    std::optional<NuvCDTransactionListModel> transactionListModel;
    /// The rows of the table, in reply order.
    std::vector<NuvCDResult> resultModel;

    // Outlets of the scene.
    std::shared_ptr<ui::View> navBarView() const { return navBarView_.lock(); }
    std::shared_ptr<ui::ImageView> backimage() const { return backimage_.lock(); }
    std::shared_ptr<ui::Label> navigationTitle() const { return navigationTitle_.lock(); }
    /// The box showing the chosen range; a tap opens the filter sheet.
    std::shared_ptr<ui::View> filterView() const { return filterView_.lock(); }
    std::shared_ptr<ui::Label> filterLabel() const { return filterLabel_.lock(); }
    std::shared_ptr<ui::TableView> nuvTransactionListTableView() const { return tableView_.lock(); }
    /// "No transactions", shown when a reply holds none.
    const std::shared_ptr<ui::Label>& transactionsEmptyLabel() const { return transactionsEmptyLabel_; }

    /// `imageTapped(tapGestureRecognizer:)`: the back image. At the root of the statements flow the
    /// screen dismisses itself (the framework's navigation controller goes, nothing is reported);
    /// otherwise it pops.
    void imageTapped();
    /// Presents the filter sheet over the navigation controller, with the index of the range shown
    /// (0 when there are no filter entries: the sheet then opens with no row).
    void filterButtonTapped();
    /// Takes the title, filter entries and module texts of the statements flow from the master
    /// configuration, loaded again.
    void applyMasterConfiguration();
    /// With an entry whose `month` is 0: selects it, fetches this month so far and shows its label.
    void applyDefaultRange(std::size_t index, const CardSectionListModelResponse& section);
    /// Asks the card service for the first page of transactions between two "yyyy-MM-dd" days.
    void fetchTransaction(const std::string& fromDate, const std::string& toDate);

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& tableView,
                                                    const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAt(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    /// Pushes the transaction details screen.
    void didSelectRowAt(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    explicit NuvCDTransactionListViewController(const ui::Coder& coder);
    void viewDidLoad() override;
    /// The bar's gradient and the filter box's border, on every pass.
    void viewDidLayoutSubviews() override;

private:
    // Tests read the key material through it; it never hands out the private key.
    friend class NuvCDTransactionListViewControllerTestApi;

    /// A filter label and index: the range a request was sent for, or whose rows are shown.
    struct ShownRange {
        std::string label;
        std::size_t index = 0;
    };

    /// The range the sheet reported: shown at once, then fetched.
    void applyChosenRange(const std::string& label, std::size_t index, const std::string& fromDate,
                          const std::string& toDate);
    void handleReply(std::uint64_t request, const ShownRange& range,
                     ReplyOutcome<NuvCDTransactionListModel> outcome);
    /// The request layer dropped the reply to `request` ("Unauthenticated.").
    void handleNoReply(std::uint64_t request);
    /// The label and index on screen now.
    ShownRange labelledRange() const;
    /// Puts `range`'s label and index on screen.
    void showRange(const ShownRange& range);
    /// Puts the label and index of `shownRange_` back, once the screen has one.
    void restoreShownRange();
    /// Builds the scene's view and connects its outlets.
    static void buildSceneView(ui::ViewController& controller);

    /// The key material and service URL copied from the entry object at creation.
    CardServiceRequester requester_ = CardServiceRequester::fromEntryObject();
    /// The number of the latest request sent.
    std::uint64_t latestRequest_ = 0;
    /// The latest request sent, until it ends; meanwhile the label names its range.
    std::optional<std::uint64_t> awaitedRequest_;
    /// The request whose rows are shown (0: none yet); replies to older ones are dropped.
    std::uint64_t shownRequest_ = 0;
    /// The range whose rows are shown; until a reply is shown, the one the screen opened on (none
    /// while it loads). Every request that ends without rows puts it back on screen.
    std::optional<ShownRange> shownRange_;

    std::weak_ptr<ui::View> navBarView_;
    std::weak_ptr<ui::Label> navigationTitle_;
    std::weak_ptr<ui::ImageView> backimage_;
    std::weak_ptr<ui::View> filterView_;
    std::weak_ptr<ui::Label> filterLabel_;
    std::weak_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Label> transactionsEmptyLabel_;
    std::shared_ptr<ui::Image> brandLogoImage_;
};

} // namespace quelvarin
