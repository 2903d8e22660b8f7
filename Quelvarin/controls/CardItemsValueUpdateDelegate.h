#pragma once

#include "Quelvarin/models/CardItemListModelResponse.h"

#include <memory>

namespace ui::inline quelvarin_platform {
class View;
}

namespace quelvarin {

/// Receives the form items that the manage-card cells edit. The cells hold it weakly.
class CardItemsValueUpdateDelegate {
public:
    virtual ~CardItemsValueUpdateDelegate() = default;
    /// `sender` is the view whose value changed (may be null); `item` is the cell's copy of its item
    /// with the new value already written into it.
    virtual void itemValueChanged(const std::shared_ptr<ui::View>& sender,
                                  const CardItemListModelResponse& item) = 0;
};

} // namespace quelvarin
