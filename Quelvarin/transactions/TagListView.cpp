/*
 * Lays tag chips out in rows that wrap at the list's width, each chip inside its own background
 * view and each background inside a row view. tagViews_ and tagBackgroundViews_ are parallel
 * vectors, kept in the same order and length by every add, insert and remove. The styling fields
 * are copied into chips when makeTagView builds them and again by each setter. arrangeTagRows
 * tears down and rebuilds every row from those vectors and reports the resulting height.
 * layoutSubviews only reruns it when the width or the layout direction has changed since the last
 * arrangement.
 */
#include "Quelvarin/transactions/TagListView.h"

#include "Quelvarin/transactions/CloseButton.h"
#include "ui/graphics/Layer.h"
#include "ui/graphics/Path.h"
#include "ui/view/Label.h"

#include <algorithm>

namespace quelvarin {

std::shared_ptr<TagListView> TagListView::create(const ui::Rect& frame) {
    return foundation::make<TagListView>(frame);
}

TagListView::TagListView(const ui::Rect& frame)
    : ui::View(frame) {}

// `setter` is a pointer to a TagView member function. The field is stored first, and each chip
// then receives the stored value. Chips appended through addTagView without makeTagView get these
// values too.
template <class T, class Setter>
void TagListView::applyToChips(T& field, T value, Setter setter, bool layout) {
    field = std::move(value);
    for (const auto& chip : tagViews_) {
        ((*chip).*setter)(field);
    }
    if (layout) {
        arrangeTagRows();
    }
}

// These first ten setters leave the chips' size unchanged, so they skip arranging. The corner
// radius also shapes the shadow path, but only arrangeTagRows rebuilds that path.
void TagListView::setTextColor(ui::Color color) {
    applyToChips(textColor_, std::move(color), &TagView::setTextColor, false);
}
void TagListView::setSelectedTextColor(ui::Color color) {
    applyToChips(selectedTextColor_, std::move(color), &TagView::setSelectedTextColor, false);
}
void TagListView::setTagLineBreakMode(ui::LineBreakMode mode) {
    applyToChips(tagLineBreakMode_, mode, &TagView::setTitleLineBreakMode, false);
}
void TagListView::setTagBackgroundColor(ui::Color color) {
    applyToChips(tagBackgroundColor_, std::move(color), &TagView::setTagBackgroundColor, false);
}
void TagListView::setTagHighlightedBackgroundColor(std::optional<ui::Color> color) {
    applyToChips(tagHighlightedBackgroundColor_, std::move(color), &TagView::setHighlightedBackgroundColor,
                 false);
}
void TagListView::setTagSelectedBackgroundColor(std::optional<ui::Color> color) {
    applyToChips(tagSelectedBackgroundColor_, std::move(color), &TagView::setSelectedBackgroundColor, false);
}
void TagListView::setCornerRadius(double radius) {
    applyToChips(cornerRadius_, radius, &TagView::setCornerRadius, false);
}
void TagListView::setBorderWidth(double width) {
    applyToChips(borderWidth_, width, &TagView::setBorderWidth, false);
}
void TagListView::setBorderColor(std::optional<ui::Color> color) {
    applyToChips(borderColor_, std::move(color), &TagView::setBorderColor, false);
}
void TagListView::setSelectedBorderColor(std::optional<ui::Color> color) {
    applyToChips(selectedBorderColor_, std::move(color), &TagView::setSelectedBorderColor, false);
}
// Padding, the remove button and the font change a chip's intrinsic size, so rows are arranged
// again.
void TagListView::setPaddingY(double padding) {
    applyToChips(paddingY_, padding, &TagView::setPaddingY, true);
}
void TagListView::setPaddingX(double padding) {
    applyToChips(paddingX_, padding, &TagView::setPaddingX, true);
}
void TagListView::setEnableRemoveButton(bool enable) {
    applyToChips(enableRemoveButton_, enable, &TagView::setEnableRemoveButton, true);
}
void TagListView::setRemoveButtonIconSize(double size) {
    applyToChips(removeButtonIconSize_, size, &TagView::setRemoveButtonIconSize, true);
}
void TagListView::setRemoveIconLineWidth(double width) {
    applyToChips(removeIconLineWidth_, width, &TagView::setRemoveIconLineWidth, true);
}
void TagListView::setRemoveIconLineColor(ui::Color color) {
    applyToChips(removeIconLineColor_, std::move(color), &TagView::setRemoveIconLineColor, true);
}
void TagListView::setTextFont(ui::Font font) {
    applyToChips(textFont_, std::move(font), &TagView::setTextFont, true);
}

// The margins, alignment and shadow live only on the list. Shadows are applied to the background
// layers inside arrangeTagRows, so these setters rearrange rather than touch chips.
void TagListView::setMarginY(double margin) {
    marginY_ = margin;
    arrangeTagRows();
}
void TagListView::setMarginX(double margin) {
    marginX_ = margin;
    arrangeTagRows();
}
void TagListView::setAlignment(Alignment alignment) {
    alignment_ = alignment;
    arrangeTagRows();
}
void TagListView::setShadowColor(ui::Color color) {
    shadowColor_ = std::move(color);
    arrangeTagRows();
}
void TagListView::setShadowRadius(double radius) {
    shadowRadius_ = radius;
    arrangeTagRows();
}
void TagListView::setShadowOffset(ui::Size offset) {
    shadowOffset_ = offset;
    arrangeTagRows();
}
void TagListView::setShadowOpacity(float opacity) {
    shadowOpacity_ = opacity;
    arrangeTagRows();
}

// Clearing arrangedFor_ makes the next layoutSubviews see a mismatch and arrange the rows again,
// which reports the height to the new delegate.
void TagListView::setDelegate(const std::shared_ptr<TagListViewDelegate>& delegate) {
    delegate_ = delegate;
    arrangedFor_.reset();
    setNeedsLayout();
}

std::shared_ptr<TagView> TagListView::makeTagView(const std::string& title) {
    auto chip = TagView::create(title);
    chip->setTextColor(textColor_);
    chip->setSelectedTextColor(selectedTextColor_);
    chip->setTagBackgroundColor(tagBackgroundColor_);
    chip->setHighlightedBackgroundColor(tagHighlightedBackgroundColor_);
    chip->setSelectedBackgroundColor(tagSelectedBackgroundColor_);
    chip->setTitleLineBreakMode(tagLineBreakMode_);
    chip->setCornerRadius(cornerRadius_);
    chip->setBorderWidth(borderWidth_);
    chip->setBorderColor(borderColor_);
    chip->setSelectedBorderColor(selectedBorderColor_);
    chip->setPaddingX(paddingX_);
    chip->setPaddingY(paddingY_);
    chip->setTextFont(textFont_);
    chip->setRemoveIconLineWidth(removeIconLineWidth_);
    chip->setRemoveButtonIconSize(removeButtonIconSize_);
    chip->setEnableRemoveButton(enableRemoveButton_);
    chip->setRemoveIconLineColor(removeIconLineColor_);
    const auto self = sharedAs<TagListView>();
    chip->addTarget(self, &TagListView::tagPressed, ui::ControlEvents::touchUpInside);
    chip->removeButton()->addTarget(self, &TagListView::removeButtonPressed,
                                    ui::ControlEvents::touchUpInside);
    // The callback holds the list weakly, so a chip does not keep its list alive. A long press
    // selects the pressed chip and deselects every other one. For example, pressing the second of
    // three chips leaves only the second selected, and no delegate call is made.
    chip->onLongPress = [weakSelf = weakAs<TagListView>()](TagView& pressed) {
        if (const auto list = weakSelf.lock()) {
            for (const auto& each : list->tagViews_) {
                each->setSelected(each.get() == &pressed);
            }
        }
    };
    return chip;
}

// Starts at the chip's current size; arrangeTagRows sets its real frame.
std::shared_ptr<ui::View> TagListView::makeBackgroundView(const TagView& tagView) const {
    return foundation::make<ui::View>(tagView.bounds());
}

std::shared_ptr<TagView> TagListView::addTag(const std::string& title) {
    const auto chip = addTagView(makeTagView(title));
    arrangeTagRows();
    return chip;
}

// All chips are made first so that addTagViews arranges the rows once for the whole batch.
std::vector<std::shared_ptr<TagView>> TagListView::addTags(const std::vector<std::string>& titles) {
    std::vector<std::shared_ptr<TagView>> chips;
    chips.reserve(titles.size());
    for (const auto& title : titles) {
        chips.push_back(makeTagView(title));
    }
    return addTagViews(chips);
}

std::shared_ptr<TagView> TagListView::addTagView(const std::shared_ptr<TagView>& tagView) {
    tagViews_.push_back(tagView);
    // The background is pushed with the chip, keeping both vectors at the same index.
    tagBackgroundViews_.push_back(makeBackgroundView(*tagView));
    arrangeTagRows();
    return tagView;
}

std::vector<std::shared_ptr<TagView>>
TagListView::addTagViews(const std::vector<std::shared_ptr<TagView>>& views) {
    for (const auto& chip : views) {
        tagViews_.push_back(chip);
        tagBackgroundViews_.push_back(makeBackgroundView(*chip));
    }
    arrangeTagRows();
    // Returns the whole list, not just the chips passed in.
    return tagViews_;
}

std::shared_ptr<TagView> TagListView::insertTag(const std::string& title, std::size_t index) {
    // The check comes before makeTagView, so no chip is built for a bad index. An index equal to
    // the count appends.
    if (index > tagViews_.size()) {
        return nullptr;
    }
    return insertTagView(makeTagView(title), index);
}

std::shared_ptr<TagView> TagListView::insertTagView(const std::shared_ptr<TagView>& tagView,
                                                    std::size_t index) {
    // A position past the end names no place in the list: nothing changes.
    if (index > tagViews_.size()) {
        return nullptr;
    }
    // The same offset is used in both vectors so each background stays paired with its chip.
    const auto at = static_cast<std::ptrdiff_t>(index);
    tagViews_.insert(tagViews_.begin() + at, tagView);
    tagBackgroundViews_.insert(tagBackgroundViews_.begin() + at, makeBackgroundView(*tagView));
    arrangeTagRows();
    return tagView;
}

// The rows are not rearranged here, so the chip keeps its old width until the next arrangement.
void TagListView::setTitle(const std::string& title, std::size_t index) {
    if (index >= tagViews_.size()) {
        return;
    }
    if (const auto& label = tagViews_[index]->titleLabel()) {
        label->setText(title);
    }
}

void TagListView::removeTag(const std::string& title) {
    // Matches are gathered first because removeTagView erases from tagViews_, which would break a
    // walk over it. For titles [a, b, a], removeTag("a") removes index 2, then index 0, arranging
    // after each.
    std::vector<std::shared_ptr<TagView>> matches;
    for (auto chip = tagViews_.rbegin(); chip != tagViews_.rend(); ++chip) {
        if ((*chip)->currentTitle() == title) {
            matches.push_back(*chip);
        }
    }
    for (const auto& chip : matches) {
        removeTagView(chip);
    }
}

void TagListView::removeTagView(const std::shared_ptr<TagView>& tagView) {
    // The chip leaves its background even when it is not in the list, and the rows are arranged in
    // either case.
    tagView->removeFromSuperview();
    const auto found = std::find(tagViews_.begin(), tagViews_.end(), tagView);
    if (found != tagViews_.end()) {
        // The position is taken before the erase so the background at the same index goes with it.
        const auto at = found - tagViews_.begin();
        tagViews_.erase(found);
        tagBackgroundViews_.erase(tagBackgroundViews_.begin() + at);
    }
    arrangeTagRows();
}

void TagListView::removeAllTags() {
    for (const auto& chip : tagViews_) {
        chip->removeFromSuperview();
    }
    for (const auto& background : tagBackgroundViews_) {
        background->removeFromSuperview();
    }
    tagViews_.clear();
    tagBackgroundViews_.clear();
    // With no chips, no row is made. The placeholder row's zero frame gives a reported height of
    // 0, and rows_ becomes 0.
    arrangeTagRows();
}

std::vector<std::shared_ptr<TagView>> TagListView::selectedTags() const {
    std::vector<std::shared_ptr<TagView>> selected;
    std::copy_if(tagViews_.begin(), tagViews_.end(), std::back_inserter(selected),
                 [](const auto& chip) { return chip->isSelected(); });
    return selected;
}

void TagListView::arrangeTagRows() {
    // Chips, backgrounds and rows are detached, and the old rows are dropped, so every arrangement
    // starts empty.
    for (const auto& view : tagViews_) {
        view->removeFromSuperview();
    }
    for (const auto& view : tagBackgroundViews_) {
        view->removeFromSuperview();
    }
    for (const auto& view : rowViews_) {
        view->removeFromSuperview();
    }
    rowViews_.clear();

    const bool rightToLeft =
        effectiveUserInterfaceLayoutDirection() == ui::UserInterfaceLayoutDirection::rightToLeft;
    auto effective = alignment_;
    // Only leading and trailing depend on direction: in right-to-left, leading becomes right and
    // trailing becomes left.
    if (effective == Alignment::leading) {
        effective = rightToLeft ? Alignment::right : Alignment::left;
    } else if (effective == Alignment::trailing) {
        effective = rightToLeft ? Alignment::left : Alignment::right;
    }
    // Each row is mirrored in a right-to-left layout and each chip's background once more, so the
    // rows start at the right while the chips still read normally.
    const auto rowTransform =
        rightToLeft ? ui::AffineTransform::makeScale(-1, 1) : ui::AffineTransform::identity();
    const double width = frame().width();
    // This placeholder row exists so the height can be read even when no chip is placed.
    auto currentRow = foundation::make<ui::View>();
    double rowWidth = 0;
    int chipsInRow = 0;
    int rowCount = 0;
    for (std::size_t i = 0; i < tagViews_.size(); ++i) {
        const auto& chip = tagViews_[i];
        chip->setFrame({chip->frame().origin, chip->intrinsicContentSize()});
        // Row positions use the height of the chip being placed, and intrinsicContentSize uses the
        // last chip's height.
        tagViewHeight_ = chip->frame().height();
        // rowWidth already includes a trailing marginX. With width 300, marginX 5 and chips of 100
        // and 100, rowWidth is 210, so a 90-wide chip still fits (210+90 = 300) but a 100-wide
        // chip starts a new row.
        if (chipsInRow == 0 || rowWidth + chip->frame().width() > width) {
            ++rowCount;
            currentRow = foundation::make<ui::View>();
            currentRow->setTransform(rowTransform);
            // Rows sit one chip height plus marginY apart. With height 20 and marginY 2, the third
            // row is at y = 44.
            currentRow->setFrame({0, (rowCount - 1) * (tagViewHeight_ + marginY_), 0, 0});
            rowViews_.push_back(currentRow);
            addSubview(currentRow);
            auto narrowed = chip->frame();
            // A chip wider than the list always starts a row, so this is where every such chip is
            // cut down to the list's width.
            narrowed.size.width = std::min(width, narrowed.width());
            chip->setFrame(narrowed);
            chipsInRow = 0;
            rowWidth = 0;
        }
        const auto& background = tagBackgroundViews_[i];
        background->setTransform(rowTransform);
        // The background is placed at the row's running x, and the chip sits inside it.
        background->setFrame({{rowWidth, 0}, chip->bounds().size});
        const auto backgroundLayer = background->layer();
        backgroundLayer->setShadowColor(shadowColor_);
        backgroundLayer->setShadowPath(ui::Path::roundedRect(background->bounds(), cornerRadius_));
        backgroundLayer->setShadowOffset(shadowOffset_);
        backgroundLayer->setShadowOpacity(shadowOpacity_);
        backgroundLayer->setShadowRadius(shadowRadius_);
        background->addSubview(chip);
        currentRow->addSubview(background);
        ++chipsInRow;
        rowWidth += chip->frame().width() + marginX_;
        auto rowFrame = currentRow->frame();
        // `used` drops the trailing margin. With width 300 and used 210, a centred row starts at
        // 45 and a right-aligned row at 90.
        const double used = rowWidth - marginX_;
        switch (effective) {
        case Alignment::center:
            rowFrame.origin.x = (width - used) * 0.5;
            break;
        case Alignment::right:
            rowFrame.origin.x = width - used;
            break;
        default:
            rowFrame.origin.x = 0;
            break;
        }
        // The row is as wide as its chips and the gaps between them, so a mirrored row keeps its
        // chips inside the list.
        rowFrame.size.width = used;
        rowFrame.size.height = std::max(tagViewHeight_, rowFrame.height());
        currentRow->setFrame(rowFrame);
    }
    rows_ = rowCount;
    arrangedFor_ = Arrangement{width, rightToLeft};
    // The bottom of the last row is (rows−1)·(h+marginY)+h, the same as intrinsicContentSize. For
    // 3 rows of height 20 with marginY 2, both give 64.
    arrangedHeight_ = currentRow->frame().maxY();
    invalidateIntrinsicContentSize();
    if (const auto listener = delegate()) {
        listener->viewHeight(arrangedHeight_);
    }
    invalidateIntrinsicContentSize();
}

ui::Size TagListView::intrinsicContentSize() const {
    // With no rows the height is 0, not −marginY.
    const double height = rows_ > 0 ? rows_ * (tagViewHeight_ + marginY_) - marginY_ : 0;
    return {frame().width(), height};
}

void TagListView::layoutSubviews() {
    ui::View::layoutSubviews();
    // Every change of chips or styling arranges the rows itself; a layout pass only has to when the
    // width or the direction changed. Rebuilding on every pass would replace the rows under anyone
    // walking the views. The delegate still hears the height after every pass.
    const Arrangement now{frame().width(), effectiveUserInterfaceLayoutDirection() ==
                                               ui::UserInterfaceLayoutDirection::rightToLeft};
    // arrangedFor_ starts empty, so the first layout pass always arranges.
    if (arrangedFor_ != now) {
        arrangeTagRows();
    } else if (const auto listener = delegate()) {
        listener->viewHeight(arrangedHeight_);
    }
}

void TagListView::tagPressed(TagView& tagView) {
    // Holding the chip keeps it alive while onTap or the delegate removes it from the list.
    const auto keep = tagView.sharedAs<TagView>();
    if (tagView.onTap) {
        tagView.onTap(tagView);
    }
    if (const auto listener = delegate()) {
        // A chip with no current title is reported with an empty title.
        listener->tagPressed(tagView.currentTitle().value_or(""), tagView, *this);
    }
}

void TagListView::removeButtonPressed(CloseButton& button) {
    // The chip is reached through the button's weak link. If the chip is gone or there is no
    // delegate, nothing happens. The list does not remove the chip itself; the delegate decides.
    const auto chip = button.tagView.lock();
    const auto listener = delegate();
    if (chip && listener) {
        listener->tagRemoveButtonPressed(chip->currentTitle().value_or(""), *chip, *this);
    }
}

} // namespace quelvarin
