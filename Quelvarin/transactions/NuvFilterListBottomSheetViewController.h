#pragma once

#include "Ostrevalkine/controls/NuvBottomSheetViewController.h"
#include "Quelvarin/models/CardSectionListModelResponse.h"
#include "Quelvarin/transactions/NuvBottomSheetModel.h"
#include "ui/lists/IndexPath.h"
#include "ui/lists/TableViewDataSource.h"
#include "ui/lists/TableViewDelegate.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {
class TableView;
}

namespace quelvarin {

/// The bottom sheet in which the cardholder picks the transaction list's date range: one row per
/// filter entry; a preset row reports its range at once, the custom-range row opens two date fields
/// and reports once both hold a day. The scene "NuvFilterListBottomSheetViewController" of "NuvCD".
///
/// Between openings the last custom range lives in the user defaults "FromDate" and "Todate": they
/// are removed when a preset is chosen or the sheet opens on one, and put back on closing unless the
/// custom row holds both days.
class NuvFilterListBottomSheetViewController : public ostrevalkine::NuvBottomSheetViewController,
                                               public ui::TableViewDataSource,
                                               public ui::TableViewDelegate {
    FOUNDATION_OBJECT(NuvFilterListBottomSheetViewController)
public:
    /// The scene's identifier in "NuvCD".
    static const char* const storyboardIdentifier;
    /// Registers the scene in the storyboard "NuvCD"; the framework's start-up calls it.
    static void registerScene();
    /// The height of a closed row; the presenter sizes the sheet from it.
    static constexpr double rowHeight = 55;

    /// Receives the chosen range: the label (both days in "MMM d, yyyy" joined by " - "), the entry's
    /// index and the from and to days in "yyyy-MM-dd".
    using SelectedItem = std::function<void(const std::string& label, std::size_t index,
                                            const std::string& fromDate, const std::string& toDate)>;
    SelectedItem selectedItem;
    /// The entries, one row each.
    std::vector<CardSectionListModelResponse> filterListArr;
    /// Index of the chosen entry (0 when empty).
    std::optional<std::size_t> selectedIndex;
    /// The custom-range row is open.
    std::optional<bool> isExpand;

    // Look settings; empty ones fall back to the sheet's defaults.
    std::optional<double> height;
    std::optional<double> topCornerRadius;
    std::optional<double> presentDuration;
    std::optional<double> dismissDuration;
    std::optional<bool> shouldDismissInteractivelty;
    std::optional<bool> shouldBeganDismiss;

    /// The row configured last.
    ui::IndexPath indexPath;
    /// "FromDate" and "Todate" as they stood when the sheet loaded.
    std::string fromText;
    std::string toText;

    /// Copies the six look settings, empty ones included; without a model all become empty.
    void applySheetModel(const std::optional<NuvBottomSheetModel>& model);

    /// The list of entries (an outlet of the scene).
    std::shared_ptr<ui::TableView> nuvFilterListTableView() const { return tableView_.lock(); }

    double NuvPopupHeight() const override { return height.value_or(500); }
    double NuvPopupTopCornerRadius() const override { return topCornerRadius.value_or(10); }
    double NuvPopupPresentDuration() const override { return presentDuration.value_or(1.0); }
    double NuvPopupDismissDuration() const override { return dismissDuration.value_or(1.0); }
    bool NuvPopupShouldDismissInteractivelty() const override {
        return shouldDismissInteractivelty.value_or(true);
    }
    double NuvPopupDimmingViewAlpha() const override;
    bool NuvPopupShouldBeganDismiss() const override { return shouldBeganDismiss.value_or(true); }

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& tableView,
                                                    const ui::IndexPath& indexPath) override;
    /// 110 for the open custom-range row, 55 for the others.
    std::optional<double> heightForRowAt(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    /// A preset reports its range; the custom range opens its row.
    void didSelectRowAt(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    explicit NuvFilterListBottomSheetViewController(const ui::Coder& coder);
    void viewDidLoad() override;
    /// Puts the custom range of the opening back unless the custom row holds both days.
    void viewDidDisappear(bool animated) override;

private:
    std::size_t chosenIndex() const { return selectedIndex.value_or(0); }
    /// The entry at `index`; none outside the list.
    const CardSectionListModelResponse* entry(std::size_t index) const;
    void reportRange(const std::string& label, const std::string& fromDate, const std::string& toDate) const;
    static void buildSceneView(ui::ViewController& controller);

    std::weak_ptr<ui::TableView> tableView_;
};

} // namespace quelvarin
