/*
 * Checks NuvBundle's look-ups: the framework bundle found by its identifier, the host bundle's
 * identifier, and a device identifier made from the vendor identifier and kept in the keychain
 * with the host's identifier as service name. Each test builds a fresh TestEnvironment and
 * installs a host bundle before reading the device identifier, because the keychain entry is keyed
 * by that host.
 */
#include "HostBundle.h"
#include "Quelvarin/environment/NuvBundle.h"
#include "keychain/Keychain.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Device.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;

TEST(NuvBundle, FindsTheFrameworkBundleByItsIdentifier) {
    ui::testing::TestEnvironment env;
    const auto bundle = NuvBundle::shared().frameworkBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundleIdentifier(), "com.quelvarin.sdk");
    // With an empty search path there is no folder left to search, so the same shared object now
    // finds no framework bundle; the look-up is made again on each call.
    foundation::Bundle::setSearchPath(std::vector<std::filesystem::path>{});
    EXPECT_FALSE(NuvBundle::shared().frameworkBundle());
}

TEST(NuvBundle, TheDeviceIdentifierIsMadeOnceAndKept) {
    ui::testing::TestEnvironment env;
    entrytest::installHostBundle(env.dataFolder() / "Host", "com.example.host", {});
    ui::Device::current().setIdentifierForVendor("01234567-89AB-CDEF-0123-456789ABCDEF");
    EXPECT_EQ(NuvBundle::shared().hostBundleIdentifier(), "com.example.host");
    // The dashes are stripped, so "01234567-89AB-CDEF-0123-456789ABCDEF" becomes the 32 characters
    // "0123456789ABCDEF0123456789ABCDEF", and that value is also written to the keychain.
    EXPECT_EQ(NuvBundle::shared().deviceID(), "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(keychain::Keychain::shared().get("com.example.host", "deviceID"),
              "0123456789ABCDEF0123456789ABCDEF");
    // Once stored, the keychain value wins: a changed vendor identifier, or a missing one, no
    // longer alters deviceID.
    ui::Device::current().setIdentifierForVendor("FFFFFFFF-89AB-CDEF-0123-456789ABCDEF");
    EXPECT_EQ(NuvBundle::shared().deviceID(), "0123456789ABCDEF0123456789ABCDEF");
    ui::Device::current().setIdentifierForVendor(std::nullopt);
    EXPECT_EQ(NuvBundle::shared().deviceID(), "0123456789ABCDEF0123456789ABCDEF");
}

TEST(NuvBundle, AHostWithoutIdentifierKeepsTheDeviceUnderAnEmptyServiceName) {
    ui::testing::TestEnvironment env;
    entrytest::installHostBundle(env.dataFolder() / "Host", std::nullopt, {});
    ui::Device::current().setIdentifierForVendor("01234567-89AB-CDEF-0123-456789ABCDEF");
    EXPECT_FALSE(NuvBundle::shared().hostBundleIdentifier());
    EXPECT_EQ(NuvBundle::shared().deviceID(), "0123456789ABCDEF0123456789ABCDEF");
    // A host without an identifier uses the empty string as the keychain service name.
    EXPECT_EQ(keychain::Keychain::shared().get("", "deviceID"), "0123456789ABCDEF0123456789ABCDEF");
}

TEST(NuvBundle, WithoutVendorIdentifierOrAWritableKeychainThereIsNoDevice) {
    ui::testing::TestEnvironment env;
    entrytest::installHostBundle(env.dataFolder() / "Host", "com.example.host", {});
    ui::Device::current().setIdentifierForVendor(std::nullopt);
    // With no vendor identifier, nothing is made and nothing is written to the keychain.
    EXPECT_FALSE(NuvBundle::shared().deviceID());
    EXPECT_FALSE(keychain::Keychain::shared().get("com.example.host", "deviceID"));

    ui::Device::current().setIdentifierForVendor("01234567-89AB-CDEF-0123-456789ABCDEF");
    // When the keychain write fails, deviceID gives no value rather than one that was never saved;
    // once writes work again, the next call makes the value and keeps it.
    keychain::Keychain::shared().setWritesFail(true);
    EXPECT_FALSE(NuvBundle::shared().deviceID());
    keychain::Keychain::shared().setWritesFail(false);
    EXPECT_EQ(NuvBundle::shared().deviceID(), "0123456789ABCDEF0123456789ABCDEF");
}

} // namespace
