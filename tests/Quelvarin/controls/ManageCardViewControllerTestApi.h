#pragma once

#include "Quelvarin/controls/ManageCardViewController.h"

#include <optional>
#include <vector>

namespace quelvarin {

/// The manage-card screen's state that no view shows, for tests.
class ManageCardViewControllerTestApi {
public:
    explicit ManageCardViewControllerTestApi(const ManageCardViewController& screen)
        : screen_(screen) {}

    /// The set-PIN entries of the last submission, sent with "setPin".
    const std::vector<CardItemListModelResponse>& setPinItemsModelData() const {
        return screen_.setPinItemsModelData_;
    }
    /// The item whose action runs (or ran last).
    const std::optional<CardItemListModelResponse>& selectedItemData() const {
        return screen_.selectedItemData_;
    }

private:
    const ManageCardViewController& screen_;
};

} // namespace quelvarin
