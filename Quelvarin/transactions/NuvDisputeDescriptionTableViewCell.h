#pragma once

#include "ui/lists/TableViewCell.h"
#include "ui/text/TextViewDelegate.h"

#include <functional>
#include <memory>
#include <string>

namespace ui::inline quelvarin_platform {
class Button;
class Label;
class TextView;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// The dispute form's description row for "Other Issues": a bordered box with a free text of at
/// most 250 characters as a reader counts them, a placeholder, a counter and an attachment button.
/// Loaded from the nib "NuvDisputeDescriptionTableViewCell".
class NuvDisputeDescriptionTableViewCell : public ui::TableViewCell, public ui::TextViewDelegate {
    FOUNDATION_OBJECT(NuvDisputeDescriptionTableViewCell)
public:
    static constexpr const char* nibName = "NuvDisputeDescriptionTableViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();
    /// The most characters (grapheme clusters) a description holds.
    static constexpr std::size_t maximumCharacters = 250;

    std::weak_ptr<ui::View> lineView;
    /// The bordered box.
    std::weak_ptr<ui::View> mainView;
    std::weak_ptr<ui::Label> charCountLbl;
    /// No operation handles it.
    std::weak_ptr<ui::Button> attachmentBtn;
    std::weak_ptr<ui::TextView> disputeTextView;
    /// The description, when editing ends with text.
    std::function<void(const std::string&)> onDisputeText;

    /// The base's, then the box's look and the placeholder.
    void awakeFromNib() override;

    /// Leaves the placeholder.
    void textViewDidBeginEditing(ui::TextView& textView) override;
    /// Refuses an edit that would make the text longer than the limit, whole.
    bool textViewShouldChangeText(ui::TextView& textView, foundation::TextRange range,
                                  const std::string& text) override;
    /// Updates the counter.
    void textViewDidChange(ui::TextView& textView) override;
    /// Reports the text, or puts the placeholder back when it is empty.
    void textViewDidEndEditing(ui::TextView& textView) override;

protected:
    NuvDisputeDescriptionTableViewCell() = default;

private:
    void showCount(const ui::TextView& textView);
    void showPlaceholder(ui::TextView& textView);
};

} // namespace quelvarin
