/*
 * Builds the option selector's content in code under the nib name and then fills it per
 * configuration. In list mode the items become chips in a one-section collection whose data source
 * and flow-layout delegate is this view; in call-to-action mode they become buttons in a stack.
 * `configure` resets the title, items and choice, removes earlier buttons and shows the list or
 * the button row (neither for `none`). Chip taps reach `changeChoice` through the select and
 * deselect callbacks, which keeps `selectedTag` in choice order and rebuilds `selectedOptionArr`
 * for `onChoosenOption`. A button tap repaints the row and fires `onClickCTAOption`.
 */
#include "Quelvarin/views/OptionView.h"

#include "Ostrevalkine/controls/NuvControlSupport.h"
#include "Quelvarin/environment/NuvBundle.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/LeftAlignedCollectionViewFlowLayout.h"
#include "Quelvarin/views/ModuleTexts.h"
#include "Quelvarin/views/OptionalButtonCell.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "ui/graphics/Layer.h"
#include "ui/graphics/TextMeasurer.h"

#include <algorithm>

namespace quelvarin {

namespace {
// Height of the one-line list and of the button row; the content starts 20 + 4 + 45 = 69 points
// tall.
constexpr double listHeight = 45;
constexpr double chipHeight = 40;
// Added to a chip's measured title width, so a title 70 points wide gives a 100 by 40 chip.
constexpr double chipPadding = 30;
constexpr double titleHeight = 20;
constexpr double optionTitleGap = 4;

// The same font the chip cell sets on its title, so measured widths match the drawn text.
ui::Font chipTitleFont() {
    return ui::Font::systemFont(14, ui::FontWeight::semibold);
}

// Printed when a button tap arrives outside call-to-action mode; a value not listed also falls
// through to "none".
const char* caseName(OptionViewType type) {
    switch (type) {
    case OptionViewType::list:
        return "list";
    case OptionViewType::cta:
        return "cta";
    case OptionViewType::none:
        break;
    }
    return "none";
}
} // namespace

// The title on top; the list and the button row share the space under it (one of them shows).
void OptionView::registerNib() {
    // Content is 375 points wide whatever the owner's frame. Outlets are wired only when the owner
    // is an `OptionView`; any other owner gets content with nothing connected.
    registerFrameworkNib(nibName, [](const std::shared_ptr<foundation::Object>& owner) {
        auto content =
            foundation::make<ui::View>(ui::Rect{0, 0, 375, titleHeight + optionTitleGap + listHeight});
        auto title = foundation::make<ui::Label>();
        auto list =
            foundation::make<ui::CollectionView>(ui::Rect{0, titleHeight + optionTitleGap, 375, listHeight},
                                                 foundation::make<ui::CollectionViewFlowLayout>());
        list->setBackgroundColor(ui::Color::clear());
        auto buttons = foundation::make<ui::StackView>();
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{title, list, buttons}) {
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            content->addSubview(view);
        }
        // Kept so it can be handed to `optionCollectionHeightCst` and later changed by
        // `updateListHeight`; the button row's height stays fixed.
        const auto height = list->heightAnchor().equalToConstant(listHeight);
        ui::LayoutConstraint::activate({
            title->topAnchor().equalTo(content->topAnchor()),
            title->leadingAnchor().equalTo(content->leadingAnchor()),
            title->trailingAnchor().equalTo(content->trailingAnchor()),
            title->heightAnchor().equalToConstant(titleHeight),
            list->topAnchor().equalTo(title->bottomAnchor(), optionTitleGap),
            list->leadingAnchor().equalTo(content->leadingAnchor()),
            list->trailingAnchor().equalTo(content->trailingAnchor()),
            height,
            buttons->topAnchor().equalTo(title->bottomAnchor(), optionTitleGap),
            buttons->leadingAnchor().equalTo(content->leadingAnchor()),
            buttons->trailingAnchor().equalTo(content->trailingAnchor()),
            buttons->heightAnchor().equalToConstant(listHeight),
        });
        if (const auto view = std::dynamic_pointer_cast<OptionView>(owner)) {
            view->optionCollectionView = list;
            view->typeLabel = title;
            view->optionStackView = buttons;
            view->optionCollectionHeightCst = height;
        }
        return std::vector<std::shared_ptr<foundation::Object>>{content};
    });
}

std::shared_ptr<OptionView> OptionView::create(const ui::Rect& frame) {
    return foundation::make<OptionView>(frame);
}

OptionView::OptionView(const ui::Rect& frame)
    : ui::View(frame) {}

// The nib is embedded as soon as the object is created, so `create` returns a populated view.
void OptionView::didCreate() {
    ui::View::didCreate();
    loadViewFromNib();
}

void OptionView::loadViewFromNib() {
    // Without the nib, the list gets no cell nib, delegate or data source, and `configure` finds
    // its outlets empty and skips them.
    if (!embedFrameworkNib(sharedAs<ui::View>(), nibName)) {
        return;
    }
    setupCollectionView();
    if (const auto list = optionCollectionView.lock()) {
        // The view answers the list's questions about counts, cells, sizes, spacing and selection.
        list->setDelegate(sharedAs<OptionView>());
        list->setDataSource(sharedAs<OptionView>());
    }
}

void OptionView::setupCollectionView() {
    if (const auto list = optionCollectionView.lock()) {
        list->registerNib(frameworkNib(OptionalButtonCell::nibName), OptionalButtonCell::nibName);
    }
}

void OptionView::configure(OptionViewType type, std::vector<CardItemListModelResponse> items,
                           std::optional<std::string> title,
                           std::optional<ListOptionSelectionType> selectionType,
                           std::optional<ListScrollDirection> scrollDirection) {
    // The type, selection mode and items are stored before building, because `buildList`,
    // `buildButtons` and the list callbacks read them.
    selectedOptionType = type;
    listSelectionType = selectionType;
    textButtonArr = std::move(items);
    if (const auto label = typeLabel.lock()) {
        label->setHidden(!title);
        // A missing title hides the label.
        label->setText(std::move(title));
    }
    // Indexes chosen among the old items would point at unrelated new ones.
    selectedTag.clear();
    // Buttons of an earlier configuration would be titled past the new items.
    removeButtons();
    const auto list = optionCollectionView.lock();
    const auto buttons = optionStackView.lock();
    switch (type) {
    case OptionViewType::list:
        // The scroll direction is stored only for lists; other types keep the earlier value.
        listScrollType = scrollDirection;
        buildList();
        break;
    case OptionViewType::cta:
        if (list) {
            list->setHidden(true);
        }
        if (buttons) {
            buttons->setHidden(false);
        }
        buildButtons();
        break;
    case OptionViewType::none:
        if (list) {
            list->setHidden(true);
        }
        if (buttons) {
            buttons->setHidden(true);
        }
        foundation::print("Type none");
        break;
    }
}

// Resets `textInd`, so the next `buildButtons` titles buttons from the first item again.
void OptionView::removeButtons() {
    const auto stack = optionStackView.lock();
    for (const auto& button : optionButtonsArr) {
        if (stack) {
            stack->removeArrangedSubview(button);
        }
        button->removeFromSuperview();
    }
    optionButtonsArr.clear();
    textInd = 0;
}

void OptionView::buildList() {
    if (const auto label = typeLabel.lock()) {
        label->setFont(ui::Font::systemFont(12, ui::FontWeight::medium));
        label->setTextColor(ui::Color::lightGray());
    }
    const auto list = optionCollectionView.lock();
    if (const auto buttons = optionStackView.lock()) {
        buttons->setHidden(true);
    }
    if (!list) {
        return;
    }
    list->setHidden(false);
    // Only `multiple` lets the collection keep several chips selected; `single` or no mode keeps
    // one.
    list->setAllowsMultipleSelection(listSelectionType == ListOptionSelectionType::multiple);
    // Wrapped lines get a new left-aligned layout; otherwise the current flow layout is kept and
    // set to scroll horizontally.
    if (listScrollType == ListScrollDirection::vertical) {
        auto layout = foundation::make<LeftAlignedCollectionViewFlowLayout>();
        layout->setScrollDirection(ui::CollectionViewFlowLayout::ScrollDirection::vertical);
        list->setCollectionViewLayout(layout);
    } else if (const auto flow =
                   std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(list->collectionViewLayout())) {
        flow->setScrollDirection(ui::CollectionViewFlowLayout::ScrollDirection::horizontal);
    }
    // The reload waits for the next main-queue turn; the weak capture skips it if the view is gone
    // by then.
    dispatch::main().async([weak = weakAs<OptionView>()] {
        const auto self = weak.lock();
        if (const auto collection = self ? self->optionCollectionView.lock() : nullptr) {
            collection->reloadData();
        }
    });
    // Sized now from the current layout, and again for each cell displayed after the reload.
    updateListHeight();
}

// Wrapped lines take the layout's content height; three lines of 40-point chips with 15 between
// them give 150. One-line or unset scrolling keeps 45.
void OptionView::updateListHeight() {
    const auto height = optionCollectionHeightCst.lock();
    if (!height) {
        return;
    }
    const auto list = optionCollectionView.lock();
    if (listScrollType == ListScrollDirection::vertical && list) {
        height->setConstant(list->collectionViewLayout()->collectionViewContentSize().height);
    } else {
        height->setConstant(listHeight);
    }
}

// One button per item, tagged with the item's index so `optionsBtnTapped` can tell the first
// button from the others.
void OptionView::buildButtons() {
    const auto stack = optionStackView.lock();
    const auto theme = themeColor();
    for (std::size_t k = 0; k < textButtonArr.size(); ++k) {
        auto button = foundation::make<ui::Button>(ui::Button::ButtonType::system);
        button->setTag(static_cast<int>(k));
        button->layer()->setCornerRadius(6);
        button->setTitleColor(theme);
        button->setBackgroundColor(ui::Color::white());
        button->titleLabel()->setNumberOfLines(0);
        button->setContentEdgeInsets({5, 10, 5, 10});
        button->titleLabel()->setFont(ui::Font::systemFont(14, ui::FontWeight::semibold));
        button->titleLabel()->sizeToFit();
        button->addTarget(sharedAs<OptionView>(), &OptionView::optionsBtnTapped,
                          ui::ControlEvents::touchUpInside);
        optionButtonsArr.push_back(button);
        if (stack) {
            stack->addArrangedSubview(button);
        }
    }
    if (const auto label = typeLabel.lock()) {
        label->setTextColor(colorFromHex("#2B2C3E"));
        label->setFont(ui::Font::systemFont(16));
    }
    if (stack) {
        stack->setDistribution(ui::StackView::Distribution::fillEqually);
        stack->setSpacing(14);
        stack->setHidden(false);
    }
    if (const auto list = optionCollectionView.lock()) {
        list->setHidden(true);
    }
    // Titles come in a second pass through `textInd`, which starts at zero after `removeButtons`;
    // the guard keeps it inside the items.
    for (const auto& button : optionButtonsArr) {
        if (textInd < textButtonArr.size()) {
            button->setTitle(textButtonArr[textInd].field_name);
        }
        ++textInd;
    }
}

void OptionView::optionsBtnTapped(ui::Button& sender) {
    // Taps are ignored unless the view is in call-to-action mode.
    if (selectedOptionType != OptionViewType::cta) {
        foundation::print(caseName(selectedOptionType));
        return;
    }
    foundation::print(std::to_string(sender.tag()));
    const auto theme = themeColor();
    // Every button is repainted unchosen first, so only the tapped one looks chosen.
    for (const auto& button : optionButtonsArr) {
        button->setBackgroundColor(ui::Color::lightGray());
        button->setTitleColor(theme);
    }
    sender.setBackgroundColor(theme);
    sender.setTitleColor(ui::Color::white());
    // Reports true only for the button tagged 0; any other button reports false.
    ostrevalkine::fireClosure(onClickCTAOption, sharedAs<OptionView>(), sender.tag() == 0);
}

// Null for a negative or past-the-end index, which callers treat as no item.
const CardItemListModelResponse* OptionView::itemAt(int item) const {
    return item >= 0 && static_cast<std::size_t>(item) < textButtonArr.size() ? &textButtonArr[item]
                                                                              : nullptr;
}

int OptionView::numberOfItemsInSection(ui::CollectionView&, int) {
    return static_cast<int>(textButtonArr.size());
}

std::shared_ptr<ui::CollectionViewCell> OptionView::cellForItemAt(ui::CollectionView& collectionView,
                                                                  const ui::IndexPath& indexPath) {
    const auto cell = std::dynamic_pointer_cast<OptionalButtonCell>(
        collectionView.dequeueReusableCell(OptionalButtonCell::nibName, indexPath));
    const auto* item = itemAt(indexPath.item());
    // A cell of another class or an index without an item yields an empty plain cell.
    if (!cell || !item) {
        return foundation::make<ui::CollectionViewCell>();
    }
    // Items without a design type are drawn as primary chips.
    cell->configure(item->design_type.value_or(DesignType::primaryButton), item->field_name);
    // The chips' look follows the choice only, so a reused cell is painted afresh.
    cell->updateSelectionStyle(std::ranges::find(selectedTag, indexPath.item()) != selectedTag.end());
    return cell;
}

std::optional<ui::Size> OptionView::sizeForItemAt(ui::CollectionView&, const ui::IndexPath& indexPath) {
    const auto* item = itemAt(indexPath.item());
    // An item without a name gets a 30-point chip, padding only.
    const auto text = item ? item->field_name.value_or("") : "";
    return ui::Size{ui::TextMeasurer::width(text, chipTitleFont()) + chipPadding, chipHeight};
}

std::optional<double> OptionView::minimumLineSpacingForSectionAt(ui::CollectionView&, int) {
    return 15;
}

std::optional<double> OptionView::minimumInteritemSpacingForSectionAt(ui::CollectionView&, int) {
    return 12;
}

void OptionView::willDisplayCell(ui::CollectionView&, ui::CollectionViewCell& cell, const ui::IndexPath&) {
    // Laying each cell out before resizing lets a wrapped list grow as the reload places chips.
    cell.layoutIfNeeded();
    updateListHeight();
}

void OptionView::didSelectItemAt(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
    changeChoice(collectionView, indexPath.item(), true);
}

void OptionView::didDeselectItemAt(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
    changeChoice(collectionView, indexPath.item(), false);
}

// Only when the list gives an `OptionalButtonCell` for the item does the choice change or get
// reported.
void OptionView::changeChoice(ui::CollectionView& collectionView, int item, bool selecting) {
    const auto cell = std::dynamic_pointer_cast<OptionalButtonCell>(collectionView.cellForItem({0, item}));
    if (!cell || !itemAt(item)) {
        return;
    }
    if (selecting) {
        collectionView.scrollToItem({0, item}, ui::CollectionView::ScrollPosition::centeredHorizontally,
                                    false);
    }
    selectedOptionArr.clear();
    const auto chosen = std::ranges::find(selectedTag, item);
    // A chosen item is dropped on either select or deselect; an unchosen item is added only on
    // select.
    if (chosen != selectedTag.end()) {
        selectedTag.erase(chosen);
    } else if (selecting) {
        selectedTag.push_back(item);
        // A single-choice list drops the oldest entry, so [2] then a tap on 5 gives [2, 5], then
        // [5].
        if (listSelectionType == ListOptionSelectionType::single && selectedTag.size() >= 2) {
            selectedTag.erase(selectedTag.begin());
        }
    }
    cell->updateSelectionStyle(std::ranges::find(selectedTag, item) != selectedTag.end());
    reportChoice();
}

void OptionView::reportChoice() {
    selectedOptionArr.clear();
    for (const int index : selectedTag) {
        if (const auto* item = itemAt(index)) {
            // Texts follow choice order; an item without a name is reported as the currency text
            // followed by " 0".
            selectedOptionArr.push_back(item->field_name.value_or(currencyText() + " 0"));
        }
    }
    ostrevalkine::fireClosure(onChoosenOption, sharedAs<OptionView>(), selectedOptionArr);
}

} // namespace quelvarin
