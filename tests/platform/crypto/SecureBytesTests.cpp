/*
 * Checks that SecureBytes copies own separate storage, moves leave the source empty, equality
 * compares contents, and resize keeps the leading bytes while padding new space with zero bytes.
 */
#include "crypto/SecureBytes.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SecureBytes, CopiesAreIndependentAndMovesLeaveTheSourceEmpty) {
    ui::testing::TestEnvironment env;
    crypto::SecureBytes secret(std::string_view("shared secret"));
    crypto::SecureBytes copy = secret;
    // Writing through the copy's data() must leave the original's text unchanged, which holds only
    // if the copy does not share the buffer.
    copy.data()[0] = 'S';
    EXPECT_EQ(secret.view(), "shared secret");
    EXPECT_EQ(copy.view(), "Shared secret");
    EXPECT_FALSE(copy == secret);

    crypto::SecureBytes moved = std::move(copy);
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(moved.view(), "Shared secret");

    moved = secret;
    EXPECT_TRUE(moved == secret);
    secret = std::move(moved);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(secret.view(), "shared secret");
}

TEST(SecureBytes, ResizeKeepsThePrefixAndFillsWithZeros) {
    ui::testing::TestEnvironment env;
    crypto::SecureBytes bytes(std::string_view("abcdef"));
    bytes.resize(3);
    EXPECT_EQ(bytes.view(), "abc");
    bytes.resize(64);
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(bytes.view().substr(0, 3), "abc");
    // 61 is 64 minus the three kept bytes; the whole tail must be zero bytes, not what was left of
    // "def".
    EXPECT_EQ(bytes.view().substr(3), std::string(61, '\0'));
    bytes.clear();
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(crypto::SecureBytes(4) == crypto::SecureBytes(std::string_view("\0\0\0\0", 4)));
}

} // namespace
