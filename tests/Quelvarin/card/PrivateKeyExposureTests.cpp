// Only a screen's requests use the bytes of the application's private key: no screen hands them out.
#include "Quelvarin/card/NuvCDViewController.h"
#include "Quelvarin/controls/TransactionLimitViewController.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"

#include <gtest/gtest.h>

namespace {

template <class Screen>
concept HandsOutThePrivateKey = requires(const Screen& screen) {
    screen.privateKey();
};

TEST(PrivateKeyExposure, NoScreenWithRequestsHandsOutThePrivateKey) {
    EXPECT_FALSE(HandsOutThePrivateKey<quelvarin::NuvCDViewController>);
    EXPECT_FALSE(HandsOutThePrivateKey<quelvarin::TransactionLimitViewController>);
    EXPECT_FALSE(HandsOutThePrivateKey<quelvarin::NuvCDTransactionListViewController>);
}

} // namespace
