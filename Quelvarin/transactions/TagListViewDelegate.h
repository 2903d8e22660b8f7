#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string>

namespace quelvarin {

class TagListView;
class TagView;

/// Hears a tag list: its laid-out height after every layout, and taps on its chips and their
/// remove crosses.
class TagListViewDelegate {
public:
    virtual ~TagListViewDelegate() = default;
    /// The bottom of the last row after a layout (0 without chips).
    virtual void viewHeight(double height) = 0;
    virtual void tagPressed(const std::string& title, TagView& tagView, TagListView& sender) {
        (void)title;
        (void)tagView;
        (void)sender;
    }
    virtual void tagRemoveButtonPressed(const std::string& title, TagView& tagView, TagListView& sender) {
        (void)title;
        (void)tagView;
        (void)sender;
    }
};

} // namespace quelvarin
