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

} // namespace quelvarin
