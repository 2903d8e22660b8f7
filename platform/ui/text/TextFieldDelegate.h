#pragma once

#include "foundation/TextRange.h"

#include <string>

namespace ui::inline quelvarin_platform {

class TextField;

/// What a text field asks and tells its delegate; every method is optional (the defaults allow).
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField& textField) {
        (void)textField;
        return true;
    }
    virtual void textFieldDidBeginEditing(TextField& textField) { (void)textField; }
    virtual bool textFieldShouldEndEditing(TextField& textField) {
        (void)textField;
        return true;
    }
    virtual void textFieldDidEndEditing(TextField& textField) { (void)textField; }
    /// A user edit replacing `range` (UTF-16 units) with `replacement` ("" for a deletion).
    virtual bool textFieldShouldChangeCharacters(TextField& textField, foundation::TextRange range,
                                                 const std::string& replacement) {
        (void)textField;
        (void)range;
        (void)replacement;
        return true;
    }
    /// The clear button was tapped.
    virtual bool textFieldShouldClear(TextField& textField) {
        (void)textField;
        return true;
    }
    virtual bool textFieldShouldReturn(TextField& textField) {
        (void)textField;
        return true;
    }
    virtual void textFieldDidChangeSelection(TextField& textField) { (void)textField; }
};

} // namespace ui::inline quelvarin_platform
