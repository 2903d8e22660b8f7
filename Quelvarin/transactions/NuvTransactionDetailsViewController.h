#pragma once

#include "Quelvarin/views/TransactionDetailModel.h"
#include "ui/controllers/ViewController.h"
#include "ui/lists/TableViewDataSource.h"
#include "ui/lists/TableViewDelegate.h"

#include <memory>
#include <vector>

namespace ui::inline quelvarin_platform {
class Button;
class Label;
class TableView;
class View;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// One transaction's details as label/value rows under "Transaction Details", with "Download
/// Reciept" and "Raise an Issue" (which opens the dispute form). The scene
/// "NuvTransactionDetailsViewController" of "NuvCD"; its opener hands it nothing, so it shows the
/// fixed sample rows.
class NuvTransactionDetailsViewController : public ui::ViewController,
                                            public ui::TableViewDataSource,
                                            public ui::TableViewDelegate {
    FOUNDATION_OBJECT(NuvTransactionDetailsViewController)
public:
    static const char* const storyboardIdentifier;
    /// Registers the scene in the storyboard "NuvCD"; the framework's start-up calls it.
    static void registerScene();

    /// The rows shown.
    std::vector<TransactionDetailModel> transactionDetailList;

    // Outlets of the scene.
    std::shared_ptr<ui::View> navView() const { return navView_.lock(); }
    std::shared_ptr<ui::Button> backButton() const { return backButton_.lock(); }
    std::shared_ptr<ui::Label> navTitle() const { return navTitle_.lock(); }
    std::shared_ptr<ui::TableView> nuvDetailTableView() const { return tableView_.lock(); }
    std::shared_ptr<ui::Button> downloadButton() const { return downloadButton_.lock(); }
    std::shared_ptr<ui::Button> disputeButton() const { return disputeButton_.lock(); }

    /// Pops back, animated.
    void backTapped();
    /// Pushes the raise-dispute screen without animation.
    void raiseAnIssueAction();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& tableView,
                                                    const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAt(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    /// The header cell titled "Transaction Details".
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;

protected:
    explicit NuvTransactionDetailsViewController(const ui::Coder& coder);
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    static void buildSceneView(ui::ViewController& controller);

    std::weak_ptr<ui::View> navView_;
    std::weak_ptr<ui::Button> backButton_;
    std::weak_ptr<ui::Label> navTitle_;
    std::weak_ptr<ui::TableView> tableView_;
    std::weak_ptr<ui::Button> downloadButton_;
    std::weak_ptr<ui::Button> disputeButton_;
};

} // namespace quelvarin
