#pragma once

#include "Ostrevalkine/extras/NuvLeadingContentList.h"
#include "Ostrevalkine/extras/NuvTrailingContentList.h"
#include "ui/layout/LayoutAnchor.h"
#include "ui/view/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui::inline quelvarin_platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class StackView;
class Switch;
} // namespace ui::inline quelvarin_platform

namespace ostrevalkine {

class NuvCheckBox;
class NuvRadioButton;

/// The library's list row: a leading part (an optional icon or avatar above nothing, a header
/// over a sub text) and a trailing part of one kind (two texts, an icon, a text button, a switch,
/// a radio button or a check box), with an optional hairline at the bottom. The host describes
/// it with content records and `NuvSetupList`; a new row shows "NuvList". Setting up only adds:
/// a row is meant to be set up once with its content.
class NuvList : public ui::View {
    FOUNDATION_OBJECT(NuvList)
public:
    /// A row in code or from a nib: both run the same set-up, sized by the frame at that moment.
    static std::shared_ptr<NuvList> create(const ui::Rect& frame = {});

    /// Fills the row: the leading texts and icon that are given, the trailing control of
    /// `trailingContent`'s kind (or only the console line "None type" without one), and the bottom
    /// line shown or hidden.
    void NuvSetupList(const std::shared_ptr<NuvLeadingContentList>& leadingContent,
                      const std::shared_ptr<NuvTrailingContentList>& trailingContent, bool isbottomLineView);

    /// Called with the row when its action button is released inside or its trailing icon tapped.
    std::function<void(ui::View& row)> onActionClick;

    /// The trailing switch, for the host's own value-changed target.
    const std::shared_ptr<ui::Switch>& toggleSwitch() const { return toggleSwitch_; }
    /// The trailing radio button, for the host's `NuvOnClick`.
    const std::shared_ptr<NuvRadioButton>& radioButtonView() const { return radioButtonView_; }
    /// The trailing check box, for the host's `NuvOnClick`.
    const std::shared_ptr<NuvCheckBox>& checkBoxView() const { return checkBoxView_; }

    const std::shared_ptr<ui::StackView>& contentStackView() const { return contentStackView_; }
    const std::shared_ptr<ui::StackView>& leadingStackView() const { return leadingStackView_; }
    const std::shared_ptr<ui::StackView>& trailingStackView() const { return trailingStackView_; }
    const std::shared_ptr<ui::Label>& leadingHeaderLabel() const { return leadingHeaderLabel_; }
    const std::shared_ptr<ui::Label>& leadingSubLabel() const { return leadingSubLabel_; }
    const std::shared_ptr<ui::Label>& trailingHeaderLabel() const { return trailingHeaderLabel_; }
    const std::shared_ptr<ui::Label>& trailingSubLabel() const { return trailingSubLabel_; }
    const std::shared_ptr<ui::Button>& actionButton() const { return actionButton_; }
    const std::shared_ptr<ui::ImageView>& leadingImageView() const { return leadingImageView_; }
    const std::shared_ptr<ui::ImageView>& trailingImageView() const { return trailingImageView_; }
    /// Holds the leading icon.
    const std::shared_ptr<ui::View>& leadingView() const { return leadingView_; }
    /// Holds the trailing icon, switch, radio button or check box.
    const std::shared_ptr<ui::View>& trailingView() const { return trailingView_; }
    const std::shared_ptr<ui::View>& bottomLineView() const { return bottomLineView_; }
    /// The leading icon's side, from the width the row had when it was made.
    double leadingIconSize() const { return leadingIconSize_; }

protected:
    explicit NuvList(const ui::Rect& frame);
    void didCreate() override;
    void layoutSubviews() override;

private:
    void setUpList();
    void activateListConstraints();
    void setUpLeading(const NuvLeadingContentList& content);
    void setUpTrailing(const NuvTrailingContentList& content);
    /// Puts `control` at the right of the trailing view, centred vertically.
    void placeTrailingControl(const std::shared_ptr<ui::View>& control, double trailingInset,
                              std::optional<double> side);
    /// Fixes the leading texts to `fraction` of the content's width.
    void fixLeadingWidth(double fraction);
    /// Holds `anchor` (a width) at `fraction` of the content's width plus `extra`, pass after pass.
    void holdToContentWidth(const ui::LayoutAnchor& anchor, double fraction, double extra);
    void onActionButton();
    /// The content stack's width: the row's less its side insets.
    double contentWidth() const;

    std::shared_ptr<ui::StackView> contentStackView_;
    std::shared_ptr<ui::StackView> leadingStackView_;
    std::shared_ptr<ui::StackView> trailingStackView_;
    std::shared_ptr<ui::Label> leadingHeaderLabel_;
    std::shared_ptr<ui::Label> leadingSubLabel_;
    std::shared_ptr<ui::Label> trailingHeaderLabel_;
    std::shared_ptr<ui::Label> trailingSubLabel_;
    std::shared_ptr<ui::Button> actionButton_;
    std::shared_ptr<ui::Switch> toggleSwitch_;
    std::shared_ptr<ui::ImageView> leadingImageView_;
    std::shared_ptr<ui::ImageView> trailingImageView_;
    std::shared_ptr<ui::View> leadingView_;
    std::shared_ptr<ui::View> trailingView_;
    std::shared_ptr<ui::View> bottomLineView_;
    std::shared_ptr<NuvRadioButton> radioButtonView_;
    std::shared_ptr<NuvCheckBox> checkBoxView_;
    /// A width that follows the content's: `fraction` of it plus `extra`.
    struct ContentFraction {
        std::shared_ptr<ui::LayoutConstraint> width;
        double fraction = 0;
        double extra = 0;
    };
    std::vector<ContentFraction> contentFractions_;
    double leadingIconSize_ = 0;
    double leadingImgMultiplier_ = 0.072;
};

} // namespace ostrevalkine
