#pragma once

#include "foundation/TextRange.h"
#include "ui/view/ScrollView.h"

#include <string>

namespace ui::inline quelvarin_platform {

class TextView;

/// What a text view asks and tells its delegate; every method is optional (the defaults allow).
/// It also hears the scroll view's calls.
class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView& textView) {
        (void)textView;
        return true;
    }
    virtual void textViewDidBeginEditing(TextView& textView) { (void)textView; }
    virtual bool textViewShouldEndEditing(TextView& textView) {
        (void)textView;
        return true;
    }
    virtual void textViewDidEndEditing(TextView& textView) { (void)textView; }
    /// A user edit replacing `range` (UTF-16 units) with `text` ("" for a deletion, "\n" for Return).
    virtual bool textViewShouldChangeText(TextView& textView, foundation::TextRange range,
                                          const std::string& text) {
        (void)textView;
        (void)range;
        (void)text;
        return true;
    }
    /// After a user edit was applied.
    virtual void textViewDidChange(TextView& textView) { (void)textView; }
    virtual void textViewDidChangeSelection(TextView& textView) { (void)textView; }
    /// A tap on a link; true lets the application open it.
    virtual bool textViewShouldInteractWithURL(TextView& textView, const std::string& url,
                                               foundation::TextRange range) {
        (void)textView;
        (void)url;
        (void)range;
        return true;
    }
};

} // namespace ui::inline quelvarin_platform
