#pragma once

#include "Quelvarin/models/CardPreferenceModelResponse.h"
#include "Quelvarin/transactions/TagListViewDelegate.h"
#include "ui/lists/TableViewCell.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {
class Label;
class LayoutConstraint;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

class TagListView;

/// The dispute form's reason row: the reason block's title and one selectable tag per dispute
/// reason (the "raise_issue" section with `seq_no` 2). Reports the chosen reason and the tags'
/// height to the form. Loaded from the nib "NuvDisputeTagTableViewCell".
class NuvDisputeTagTableViewCell : public ui::TableViewCell, public TagListViewDelegate {
    FOUNDATION_OBJECT(NuvDisputeTagTableViewCell)
public:
    static constexpr const char* nibName = "NuvDisputeTagTableViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    std::weak_ptr<TagListView> tagListView;
    /// The height of the tag area.
    std::weak_ptr<ui::LayoutConstraint> tagContentHeight;
    std::weak_ptr<ui::Label> sectionLbl;
    /// Called by every tag's tap with its reason; the cell sets it to its selection walk.
    std::function<void(const std::string&)> tagTap;
    /// The tag area's laid-out height.
    std::function<void(double)> tagheight;
    /// A newly chosen reason.
    std::function<void(const std::string&)> tagSelectedName;
    /// The preferences of the master configuration when the cell was made.
    std::optional<std::vector<CardPreferenceModelResponse>> configPreference;

    /// The base's, then the title, the tags' look, one tag per reason and the selection walk.
    void awakeFromNib() override;

    /// Sizes the tag area and tells the form.
    void viewHeight(double height) override;
    /// Flips the pressed tag's selection (after the walk ran in its `onTap`).
    void tagPressed(const std::string& title, TagView& tagView, TagListView& sender) override;
    void tagRemoveButtonPressed(const std::string& title, TagView& tagView, TagListView& sender) override;

protected:
    NuvDisputeTagTableViewCell() = default;
    /// Takes the configuration's preferences.
    void didCreate() override;

private:
    /// Gives the tapped reason's tags the chosen look and reports it when it was not chosen yet;
    /// every other tag is unselected.
    void selectReason(const std::string& reason);
};

} // namespace quelvarin
