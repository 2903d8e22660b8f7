#pragma once

#include "Quelvarin/views/TransactionDetailModel.h"
#include "ui/controllers/ViewController.h"
#include "ui/lists/TableViewDataSource.h"
#include "ui/lists/TableViewDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {
class Button;
class Label;
class TableView;
class View;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

class SuccessFailurePopUpView;

/// The form on which the cardholder raises an issue about a transaction: its details, the reasons
/// as selectable tags and, for "Other Issues", a description. "Submit" waits for a reason; it sends
/// nothing and shows the success pop-up, whose close button ends the framework's presentation. The
/// scene "NuvRaiseDisputeViewController" of "NuvCD".
class NuvRaiseDisputeViewController : public ui::ViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
    FOUNDATION_OBJECT(NuvRaiseDisputeViewController)
public:
    static const char* const storyboardIdentifier;
    /// Registers the scene in the storyboard "NuvCD"; the framework's start-up calls it.
    static void registerScene();

    /// One cell identifier per row, in row order.
    std::vector<std::string> cellsList;
    /// The lines handed to the details row.
    std::vector<TransactionDetailModel> transactionDetailList;
    /// The last height the reasons row reported.
    std::optional<double> tagHeight;
    /// The pop-up of the last submission.
    std::shared_ptr<SuccessFailurePopUpView> successFailurePopUpView;

    // Outlets of the scene.
    std::shared_ptr<ui::View> navView() const { return navView_.lock(); }
    std::shared_ptr<ui::Button> backButton() const { return backButton_.lock(); }
    std::shared_ptr<ui::Label> navTitle() const { return navTitle_.lock(); }
    std::shared_ptr<ui::Button> submitButton() const { return submitButton_.lock(); }
    std::shared_ptr<ui::TableView> nuvDisputeTableView() const { return tableView_.lock(); }

    /// Pops back, animated.
    void backTapped();
    /// Shows the success pop-up over the screen.
    void submitTapped();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& tableView,
                                                    const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAt(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    explicit NuvRaiseDisputeViewController(const ui::Coder& coder);
    void didCreate() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    /// A reason was chosen: Submit becomes available; "Other Issues" adds the description row.
    void reasonChosen(const std::string& reason);
    /// The reasons row laid its tags out at `height`.
    void tagsLaidOut(double height);
    void reloadTable() const;
    static void buildSceneView(ui::ViewController& controller);

    std::weak_ptr<ui::View> navView_;
    std::weak_ptr<ui::Button> backButton_;
    std::weak_ptr<ui::Label> navTitle_;
    std::weak_ptr<ui::Button> submitButton_;
    std::weak_ptr<ui::TableView> tableView_;
};

} // namespace quelvarin
