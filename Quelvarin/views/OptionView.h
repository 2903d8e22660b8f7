#pragma once

#include "Quelvarin/models/CardItemListModelResponse.h"
#include "Quelvarin/views/OptionViewType.h"
#include "ui/controls/Button.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/layout/StackView.h"
#include "ui/lists/CollectionView.h"
#include "ui/lists/CollectionViewDelegateFlowLayout.h"
#include "ui/view/Label.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// Offers configuration items either as chips in a collection (single or multiple choice, one
/// scrolling line or wrapped lines) or as a row of call-to-action buttons, and reports the texts
/// of the chosen chips or which button was tapped. Its content comes from the nib "OptionView".
class OptionView : public ui::View,
                   public ui::CollectionViewDataSource,
                   public ui::CollectionViewDelegateFlowLayout {
    FOUNDATION_OBJECT(OptionView)
public:
    static constexpr const char* nibName = "OptionView";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();
    /// `init(frame:)` and `init(coder:)` alike: loads the nib's content into the view.
    static std::shared_ptr<OptionView> create(const ui::Rect& frame = {});

    // Outlets.
    /// The list of chips.
    std::weak_ptr<ui::CollectionView> optionCollectionView;
    /// The title above the options.
    std::weak_ptr<ui::Label> typeLabel;
    /// The row of call-to-action buttons.
    std::weak_ptr<ui::StackView> optionStackView;
    /// The height of the list.
    std::weak_ptr<ui::LayoutConstraint> optionCollectionHeightCst;

    /// The call-to-action buttons of the current configuration, in creation order.
    std::vector<std::shared_ptr<ui::Button>> optionButtonsArr;
    /// Index of the next item whose text titles a call-to-action button.
    std::size_t textInd = 0;
    std::optional<ListScrollDirection> listScrollType;
    std::optional<ListOptionSelectionType> listSelectionType;
    OptionViewType selectedOptionType = OptionViewType::none;
    /// The options.
    std::vector<CardItemListModelResponse> textButtonArr;
    /// A call-to-action tap: true when the first button was tapped.
    std::function<void(bool)> onClickCTAOption;
    /// The texts of the chosen chips, after every change.
    std::function<void(const std::vector<std::string>&)> onChoosenOption;
    /// Indexes of the chosen items, in the order they were chosen.
    std::vector<int> selectedTag;
    /// The texts of the chosen items, rebuilt from `selectedTag` after every change.
    std::vector<std::string> selectedOptionArr;

    /// Shows `items` as `type`; replaces the items, the title and the choice (nothing is chosen
    /// afterwards) and any earlier call-to-action buttons. A list reloads on the next turn of the
    /// main queue.
    void configure(OptionViewType type, std::vector<CardItemListModelResponse> items,
                   std::optional<std::string> title, std::optional<ListOptionSelectionType> selectionType,
                   std::optional<ListScrollDirection> scrollDirection);
    /// Registers the chip cell's nib with the list.
    virtual void setupCollectionView();
    /// Adds the nib's content, then sets the list up; without the nib the view stays empty.
    virtual void loadViewFromNib();
    /// A call-to-action button's tap: paints the tapped button chosen and reports it.
    void optionsBtnTapped(ui::Button& sender);

    // The list (one section).
    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAt(ui::CollectionView& collectionView,
                                                          const ui::IndexPath& indexPath) override;
    std::optional<ui::Size> sizeForItemAt(ui::CollectionView& collectionView,
                                          const ui::IndexPath& indexPath) override;
    std::optional<double> minimumLineSpacingForSectionAt(ui::CollectionView& collectionView,
                                                         int section) override;
    std::optional<double> minimumInteritemSpacingForSectionAt(ui::CollectionView& collectionView,
                                                              int section) override;
    void willDisplayCell(ui::CollectionView& collectionView, ui::CollectionViewCell& cell,
                         const ui::IndexPath& indexPath) override;
    void didSelectItemAt(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;
    void didDeselectItemAt(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

protected:
    explicit OptionView(const ui::Rect& frame);
    void didCreate() override;

private:
    void removeButtons();
    void buildList();
    void buildButtons();
    void updateListHeight();
    /// Toggles item `item` in the choice, repaints its chip and reports the new choice.
    void changeChoice(ui::CollectionView& collectionView, int item, bool selecting);
    void reportChoice();
    /// The item at `item`, when the index is one.
    const CardItemListModelResponse* itemAt(int item) const;
};

} // namespace quelvarin
