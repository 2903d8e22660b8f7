#pragma once

#include "Quelvarin/service/CopiedKeyMaterial.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"

namespace quelvarin {

/// The transaction list's state that no view shows, for tests.
class NuvCDTransactionListViewControllerTestApi {
public:
    explicit NuvCDTransactionListViewControllerTestApi(const NuvCDTransactionListViewController& screen)
        : screen_(screen) {}

    /// The key material copied at creation.
    servicetest::CopiedKeyMaterial keyMaterial() const {
        return servicetest::CopiedKeyMaterial::of(screen_.requester_);
    }

private:
    const NuvCDTransactionListViewController& screen_;
};

} // namespace quelvarin
