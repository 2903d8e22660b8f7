#pragma once

#include "foundation/AttributedString.h"
#include "ui/gestures/TouchResponder.h"
#include "ui/text/TextInput.h"
#include "ui/text/TextViewDelegate.h"
#include "ui/view/ScrollView.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace ui::inline quelvarin_platform {

/// A scrolling, multi-line text, editable or read-only. Editing follows TextInput's order with the
/// delegate's calls only: `textViewShouldBeginEditing`, first responder,
/// `textViewDidBeginEditing`, keyboard; each edit `textViewShouldChangeText` then (when allowed)
/// `textViewDidChange` and `textViewDidChangeSelection`; Return inserts "\n" through the same
/// question; `textViewShouldEndEditing`, `textViewDidEndEditing`, keyboard. Setting `text` from code
/// sends nothing.
///
/// Text layout: the TextMeasurer wraps the text in the view's font at the width inside
/// `textContainerInset` less `lineFragmentPadding` on each side. A tap on a read-only, selectable
/// view over a run with a link asks `textViewShouldInteractWithURL` and then opens the link.
class TextView : public ScrollView, public TouchResponder, public TextInput {
    FOUNDATION_OBJECT(TextView)
public:
    void setText(std::string text);
    void setAttributedText(const foundation::AttributedString& text);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    /// (8, 0, 8, 0) unless set.
    EdgeInsets textContainerInset() const { return textContainerInset_; }
    void setTextContainerInset(const EdgeInsets& insets);
    /// Space at each end of a line (5).
    double lineFragmentPadding() const { return lineFragmentPadding_; }
    void setLineFragmentPadding(double padding);

    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TextViewDelegate>& delegate);

    /// The link under `point` (view coordinates) and its range, if any.
    std::optional<std::pair<std::string, foundation::TextRange>> linkAt(Point point) const;

    // Focus and keystrokes.
    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    /// Ends editing without asking the delegate (a forced `endEditing`, or leaving the window).
    void forceResignFirstResponder() override;
    bool isEditing() const override { return isFirstResponder(); }
    void insertReturn() override { insertText("\n"); }

    // Touches: a tap begins editing, or follows a link when read-only.
    bool touchBegan(Point point) override;
    void touchEnded(Point point) override;
    void touchCancelled() override {}

    /// The given width, and the height of the wrapped text with the insets.
    Size sizeThatFits(Size size) const override;
    /// The text's height at the current width when scrolling is off (self-sizing), else none.
    Size intrinsicContentSize() const override;
    /// A text view that does not scroll is as tall as its text at the width layout gives it.
    double intrinsicHeightForWidth(double width) const override;
    std::optional<std::string> visibleText() const override;
    std::vector<std::string> dumpAttributes() const override;
    /// Draws every wrapped line of the text in content coordinates (the scroll offset is the
    /// bounds' origin); the view's clipping shows the lines in view.
    void draw(const Rect& rect) override;

protected:
    TextView();
    explicit TextView(const Rect& frame);
    void layoutSubviews() override;
    void willMoveToWindow(const std::shared_ptr<Window>& newWindow) override;
    bool shouldChangeText(foundation::TextRange range, const std::string& replacement) override;
    void didChangeText() override;
    void didChangeSelection() override;
    void fontDidChange() override { textDidChange(); }

    View& editingView() override { return *this; }
    bool takeFocus() override { return ScrollView::becomeFirstResponder(); }
    bool releaseFocus() override { return ScrollView::resignFirstResponder(); }
    void dropFocus() override { ScrollView::forceResignFirstResponder(); }
    bool shouldBeginEditing() override;
    void didBeginEditing() override;
    bool shouldEndEditing() override;
    void didEndEditing() override;

private:
    double textWidth(double viewWidth) const;
    void textDidChange();

    bool editable_ = true;
    bool selectable_ = true;
    EdgeInsets textContainerInset_{8, 0, 8, 0};
    double lineFragmentPadding_ = 5;
    std::weak_ptr<TextViewDelegate> delegate_;
    bool tracking_ = false;
};

} // namespace ui::inline quelvarin_platform
