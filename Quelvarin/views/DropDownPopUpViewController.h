#pragma once

#include "ui/controllers/ViewController.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/lists/TableView.h"
#include "ui/view/Label.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// A small modal list over a dimmed background: reports the option picked, or that it was closed,
/// then dismisses itself without animation. The owner fills `dropDownArr`, `headerName` and the
/// callbacks before the view loads, and presents it.
class DropDownPopUpViewController : public ui::ViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
    FOUNDATION_OBJECT(DropDownPopUpViewController)
public:
    /// The nib of the pop-up's scene.
    static constexpr const char* nibName = "DropDownPopUpViewController";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    /// `init(nibName:bundle:)`; a null bundle is the main bundle.
    static std::shared_ptr<DropDownPopUpViewController> create(std::optional<std::string> nibName,
                                                               std::shared_ptr<foundation::Bundle> bundle);
    /// The pop-up from its nib in the framework bundle.
    static std::shared_ptr<DropDownPopUpViewController> create();

    // Outlets.
    /// Height of the panel.
    std::weak_ptr<ui::LayoutConstraint> viewContentHeight;
    /// The background around the panel; a tap on it closes.
    std::shared_ptr<ui::View> dimmedView;
    /// The panel.
    std::weak_ptr<ui::View> viewContent;
    std::weak_ptr<ui::TableView> dropDownListTableView;
    /// The title above the options.
    std::weak_ptr<ui::Label> dropDownListHeaderLabel;

    /// The chosen text and its index.
    std::function<void(const std::string&, int)> selectedOption;
    /// Closed without a choice.
    std::function<void()> onClose;
    /// The options, in display order.
    std::vector<std::string> dropDownArr;
    /// The title shown above the options.
    std::string headerName;

    /// Reports the close and dismisses (the dimmed background's tap).
    void closeTapped();

    // The list (one section).
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::optional<double> heightForRowAt(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& tableView,
                                                    const ui::IndexPath& indexPath) override;
    void didSelectRowAt(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    DropDownPopUpViewController(std::optional<std::string> nibName,
                                std::shared_ptr<foundation::Bundle> bundle);
    void viewDidLoad() override;

private:
    void setUpList();
};

} // namespace quelvarin
