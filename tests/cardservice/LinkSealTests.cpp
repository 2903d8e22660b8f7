// Links that hold nothing before their first use: what their address proves, over minutes that a
// test over loopback would wait for, and how many let-go links the service remembers.

#include "cardservice/LinkSeal.h"
#include "crypto/Crypto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace cardservice {
namespace {

using namespace std::chrono_literals;

// A fixed instant, twenty thousand days past the clock's epoch, keeps every check independent of
// the real time and leaves room for kMade - 1s.
const LinkSeal::Clock::time_point kMade = LinkSeal::Clock::time_point{} + 24h * 20000;

TEST(LinkSealTest, AnAddressOpensWithinItsFirstUseTimeAndOnlyAsMade) {
    const auto seal = LinkSeal::create();
    ASSERT_TRUE(seal);
    const ServiceAddress address = seal->address(7, kMade);
    EXPECT_TRUE(seal->opens(address, kMade));
    // The first-use window includes its end: at exactly kFirstUseTime the address still opens, and
    // one second later it is refused.
    EXPECT_TRUE(seal->opens(address, kMade + LinkSeal::kFirstUseTime));
    EXPECT_FALSE(seal->opens(address, kMade + LinkSeal::kFirstUseTime + 1s)) << "too late";
    EXPECT_FALSE(seal->opens(address, kMade - 1s)) << "made ahead of the clock";
    EXPECT_FALSE(seal->opens({8, address.token}, kMade)) << "another link's token";
    ServiceAddress altered = address;
    // Swapping between '0' and '1' always changes the last character, whatever it was.
    altered.token.back() = altered.token.back() == '0' ? '1' : '0';
    EXPECT_FALSE(seal->opens(altered, kMade));
    ServiceAddress upperCase = address;
    std::transform(upperCase.token.begin(), upperCase.token.end(), upperCase.token.begin(),
                   [](unsigned char digit) { return static_cast<char>(std::toupper(digit)); });
    // Without this check, a token with no letters would make the upper-case case prove nothing.
    ASSERT_NE(upperCase.token, address.token);
    EXPECT_FALSE(seal->opens(upperCase, kMade)) << "the same bytes spelt otherwise";
    // keysOf refuses the same address that opens refuses, so no keys come from a respelt token.
    EXPECT_FALSE(seal->keysOf(upperCase));
    // A second seal has its own secret, so it does not accept the first seal's address.
    EXPECT_FALSE(LinkSeal::create()->opens(address, kMade)) << "another service's secret";
}

TEST(LinkSealTest, ALinksKeysFollowFromItsAddressAndAgree) {
    const auto seal = LinkSeal::create();
    ASSERT_TRUE(seal);
    const auto keys = seal->keysOf(seal->address(7, kMade));
    ASSERT_TRUE(keys);
    EXPECT_EQ(crypto::publicKeyOf(keys->privateKey.span()), keys->publicKey);
    // The same id and time give the same keys again, and a different id gives different keys.
    EXPECT_EQ(seal->keysOf(seal->address(7, kMade))->publicKey, keys->publicKey);
    EXPECT_NE(seal->keysOf(seal->address(8, kMade))->publicKey, keys->publicKey);
}

TEST(LinkSealTest, ALinkLetGoOfNeverOpensAgainAndWhatIsRememberedIsBounded) {
    auto seal = LinkSeal::create();
    ASSERT_TRUE(seal);
    const ServiceAddress kept = seal->address(1, kMade);
    seal->retire(seal->address(2, kMade), kMade);
    EXPECT_FALSE(seal->opens(seal->address(2, kMade), kMade + 1s));
    EXPECT_TRUE(seal->opens(kept, kMade + 1s));
    // Past what it remembers, every link made up to the newest forgotten is refused.
    for (int id = 3; id < 3 + static_cast<int>(LinkSeal::kRetiredLinks); ++id) {
        seal->retire(seal->address(id, kMade), kMade);
    }
    EXPECT_FALSE(seal->opens(seal->address(2, kMade), kMade + 1s));
    // Link 1 was never retired, yet it is now refused, because its id lies below those forgotten.
    EXPECT_FALSE(seal->opens(kept, kMade + 1s));
    // A link with an id above every retired one still opens.
    EXPECT_TRUE(seal->opens(seal->address(5000, kMade), kMade + 1s));
}

} // namespace
} // namespace cardservice
