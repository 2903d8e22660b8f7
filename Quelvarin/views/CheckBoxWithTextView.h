#pragma once

#include "Ostrevalkine/controls/NuvCheckBox.h"
#include "Quelvarin/models/HyperTextModel.h"
#include "ui/gestures/TapGestureRecognizer.h"
#include "ui/view/Label.h"
#include "ui/view/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace quelvarin {

/// A terms row: a check box beside a label whose text holds linked phrases. Reports each tap on the
/// check box, and opens the web view screen for a tapped phrase on the top-most navigation stack.
/// Its content comes from the nib "CheckBoxWithTextView"; the owner sets the label's text.
class CheckBoxWithTextView : public ui::View {
    FOUNDATION_OBJECT(CheckBoxWithTextView)
public:
    static constexpr const char* nibName = "CheckBoxWithTextView";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();
    /// `init(frame:)` and `init(coder:)` alike: loads the nib's content and sets the check box up.
    static std::shared_ptr<CheckBoxWithTextView> create(const ui::Rect& frame = {});

    // Outlets.
    std::weak_ptr<ostrevalkine::NuvCheckBox> checkBoxView;
    /// The label with the linked phrases.
    std::weak_ptr<ui::Label> textLabel;

    /// The state the check box shows after set-up (read only then, so it starts unselected).
    bool isChecked = false;
    /// True: a tap anywhere on the label opens the first phrase that passes the gate.
    bool isTestCaseCheck = false;
    /// The check box's new state after each tap on it.
    std::function<void(bool)> onClickCheck;
    /// The linked phrases, in the order taps are tested.
    std::vector<HyperTextModel> subString;

    /// Adds the nib's content; without it the view stays empty.
    void loadViewFromNib();
    /// The framework's checked and unchecked images on the check box, enabled and unselected.
    void setUpCheckBox();
    /// The label's tap: opens the web view screen for the tapped phrase (at most one per tap).
    void tapLabel(ui::TapGestureRecognizer& gesture);

protected:
    explicit CheckBoxWithTextView(const ui::Rect& frame);
    void didCreate() override;
};

} // namespace quelvarin
