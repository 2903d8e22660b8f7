#pragma once

#include "dispatch/RequiresCpp20.h"

#include <memory>

namespace ui::inline quelvarin_platform {
class TableView;
}

namespace quelvarin {

/// `scrollToBottom(animated:)`: on the next turn of the main queue (after a reload asked for just
/// before), scrolls the last row of the last section to the bottom; nothing when the table has no
/// section, its last section no row, or it is gone by then.
void scrollToBottom(const std::shared_ptr<ui::TableView>& table, bool animated);

/// A section just opened on request whose top has scrolled past the top of the view would show its
/// first row under its own pinned header: scrolls back up until the row shows below the header.
/// Nothing for a section whose top is in view or that has no row.
void showFirstRowBelowHeader(ui::TableView& table, int section);

} // namespace quelvarin
