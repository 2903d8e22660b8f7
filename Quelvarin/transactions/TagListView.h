#pragma once

#include "Quelvarin/transactions/TagListViewDelegate.h"
#include "Quelvarin/transactions/TagView.h"
#include "ui/view/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

class CloseButton;

/// Tag chips in wrapped rows: chips run along a row until the next no longer fits the list's width.
/// Copies its styling into every chip, aligns the rows (mirrored in right-to-left layouts), selects
/// a chip exclusively on a long press, and reports taps and its laid-out height to its delegate.
class TagListView : public ui::View {
    FOUNDATION_OBJECT(TagListView)
public:
    /// Where a row goes; `leading` and `trailing` follow the layout direction.
    enum class Alignment { left = 0, center = 1, right = 2, leading = 3, trailing = 4 };

    static std::shared_ptr<TagListView> create(const ui::Rect& frame = {});

    // Styling: each setter copies the value into every chip; those marked "lays out" also arrange
    // the rows again.
    const ui::Color& textColor() const { return textColor_; }
    void setTextColor(ui::Color color);
    const ui::Color& selectedTextColor() const { return selectedTextColor_; }
    void setSelectedTextColor(ui::Color color);
    ui::LineBreakMode tagLineBreakMode() const { return tagLineBreakMode_; }
    void setTagLineBreakMode(ui::LineBreakMode mode);
    const ui::Color& tagBackgroundColor() const { return tagBackgroundColor_; }
    void setTagBackgroundColor(ui::Color color);
    const std::optional<ui::Color>& tagHighlightedBackgroundColor() const {
        return tagHighlightedBackgroundColor_;
    }
    void setTagHighlightedBackgroundColor(std::optional<ui::Color> color);
    const std::optional<ui::Color>& tagSelectedBackgroundColor() const { return tagSelectedBackgroundColor_; }
    void setTagSelectedBackgroundColor(std::optional<ui::Color> color);
    double cornerRadius() const { return cornerRadius_; }
    /// The shadow outlines follow at the next layout.
    void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    const std::optional<ui::Color>& borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<ui::Color> color);
    const std::optional<ui::Color>& selectedBorderColor() const { return selectedBorderColor_; }
    void setSelectedBorderColor(std::optional<ui::Color> color);
    double paddingY() const { return paddingY_; }
    /// Lays out.
    void setPaddingY(double padding);
    double paddingX() const { return paddingX_; }
    /// Lays out.
    void setPaddingX(double padding);
    double marginY() const { return marginY_; }
    /// The gap between rows; lays out.
    void setMarginY(double margin);
    double marginX() const { return marginX_; }
    /// The gap after each chip; lays out.
    void setMarginX(double margin);
    Alignment alignment() const { return alignment_; }
    /// Lays out.
    void setAlignment(Alignment alignment);
    const ui::Color& shadowColor() const { return shadowColor_; }
    void setShadowColor(ui::Color color);
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius);
    ui::Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(ui::Size offset);
    float shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(float opacity);
    bool enableRemoveButton() const { return enableRemoveButton_; }
    /// Lays out.
    void setEnableRemoveButton(bool enable);
    double removeButtonIconSize() const { return removeButtonIconSize_; }
    /// Lays out.
    void setRemoveButtonIconSize(double size);
    double removeIconLineWidth() const { return removeIconLineWidth_; }
    /// Lays out.
    void setRemoveIconLineWidth(double width);
    const ui::Color& removeIconLineColor() const { return removeIconLineColor_; }
    /// Lays out.
    void setRemoveIconLineColor(ui::Color color);
    const ui::Font& textFont() const { return textFont_; }
    /// Lays out.
    void setTextFont(ui::Font font);

    std::shared_ptr<TagListViewDelegate> delegate() const { return delegate_.lock(); }
    /// Held weakly; it hears the height at the next layout pass.
    void setDelegate(const std::shared_ptr<TagListViewDelegate>& delegate);

    /// The chips in display order.
    const std::vector<std::shared_ptr<TagView>>& tagViews() const { return tagViews_; }

    /// A chip made by `makeTagView` and appended; returns it.
    virtual std::shared_ptr<TagView> addTag(const std::string& title);
    /// One made chip per title, appended with one layout; returns every chip of the list.
    virtual std::vector<std::shared_ptr<TagView>> addTags(const std::vector<std::string>& titles);
    /// Appends `tagView` (not styled or wired: only made chips report to the list); returns it.
    virtual std::shared_ptr<TagView> addTagView(const std::shared_ptr<TagView>& tagView);
    /// Appends the chips with one layout; returns every chip of the list.
    virtual std::vector<std::shared_ptr<TagView>>
    addTagViews(const std::vector<std::shared_ptr<TagView>>& views);
    /// A made chip inserted at `index`; null, changing nothing, for an index past the end.
    virtual std::shared_ptr<TagView> insertTag(const std::string& title, std::size_t index);
    /// Inserts `tagView` at `index` (0 to the number of chips); null, changing nothing, otherwise.
    virtual std::shared_ptr<TagView> insertTagView(const std::shared_ptr<TagView>& tagView,
                                                   std::size_t index);
    /// Sets the shown text of the chip at `index` without laying out; nothing for a bad index.
    virtual void setTitle(const std::string& title, std::size_t index);
    /// Removes every chip whose current title is `title`, last first.
    virtual void removeTag(const std::string& title);
    /// Removes `tagView` from the list when it is there; lays out in every case.
    virtual void removeTagView(const std::shared_ptr<TagView>& tagView);
    virtual void removeAllTags();
    /// The selected chips, in list order.
    virtual std::vector<std::shared_ptr<TagView>> selectedTags() const;
    /// A chip styled from the list and wired to it (taps, remove taps, exclusive long-press selection).
    virtual std::shared_ptr<TagView> makeTagView(const std::string& title);
    /// Places every chip in wrapped, aligned rows and reports the height to the delegate.
    virtual void arrangeTagRows();

    /// Width: the list's; height: the rows of the last layout with their gaps.
    ui::Size intrinsicContentSize() const override;

protected:
    explicit TagListView(const ui::Rect& frame);
    /// The platform's, then `arrangeTagRows()` when the width or the layout direction changed since
    /// the rows were last arranged; otherwise the rows stay and the delegate hears their height again.
    void layoutSubviews() override;

private:
    void tagPressed(TagView& tagView);
    void removeButtonPressed(CloseButton& button);
    /// Sets `field` and passes the value to every chip through `setter`; then lays out when asked.
    template <class T, class Setter>
    void applyToChips(T& field, T value, Setter setter, bool layout);
    std::shared_ptr<ui::View> makeBackgroundView(const TagView& tagView) const;

    ui::Color textColor_ = ui::Color::white();
    ui::Color selectedTextColor_ = ui::Color::white();
    ui::LineBreakMode tagLineBreakMode_ = ui::LineBreakMode::byTruncatingMiddle;
    ui::Color tagBackgroundColor_ = ui::Color::gray();
    std::optional<ui::Color> tagHighlightedBackgroundColor_;
    std::optional<ui::Color> tagSelectedBackgroundColor_;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    std::optional<ui::Color> borderColor_;
    std::optional<ui::Color> selectedBorderColor_;
    double paddingY_ = 2;
    double paddingX_ = 5;
    double marginY_ = 2;
    double marginX_ = 5;
    Alignment alignment_ = Alignment::leading;
    ui::Color shadowColor_ = ui::Color::white();
    double shadowRadius_ = 0;
    ui::Size shadowOffset_;
    float shadowOpacity_ = 0;
    bool enableRemoveButton_ = false;
    double removeButtonIconSize_ = 12;
    double removeIconLineWidth_ = 1;
    ui::Color removeIconLineColor_ = ui::Color::white().withAlphaComponent(0.54);
    ui::Font textFont_ = ui::Font::named("SFProDisplay-Regular", 10).value_or(ui::Font::systemFont(16));

    std::weak_ptr<TagListViewDelegate> delegate_;
    std::vector<std::shared_ptr<TagView>> tagViews_;
    std::vector<std::shared_ptr<ui::View>> tagBackgroundViews_;
    std::vector<std::shared_ptr<ui::View>> rowViews_;
    double tagViewHeight_ = 0;
    int rows_ = 0;
    /// The bottom of the last row of the last arrangement, as the delegate heard it.
    double arrangedHeight_ = 0;
    /// What the rows were last arranged for.
    struct Arrangement {
        double width = 0;
        bool rightToLeft = false;
        bool operator==(const Arrangement&) const = default;
    };
    std::optional<Arrangement> arrangedFor_;
};

} // namespace quelvarin
