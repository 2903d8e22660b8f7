#pragma once

#include "cardservice/ServiceAddress.h"
#include "crypto/Crypto.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

namespace cardservice {

/// Secure links that hold nothing on the service before their first use. A link's token seals the
/// second it was made under a secret of the service's (a MAC), and its key pair is derived from the
/// same secret, so that the service recognises the link and rebuilds its keys when a request comes,
/// however many links were asked for meanwhile. A link may be used first within `kFirstUseTime` of
/// its making; from then on the service holds it (`SecureLinks`). A link the service let go of is
/// never taken as new again: it is remembered until its first-use time is over, at most
/// `kRetiredLinks` of them, past which every link made before the newest forgotten is refused.
/// Not thread-safe: the service's lock holds.
class LinkSeal {
public:
    using Clock = std::chrono::system_clock;

    static constexpr auto kFirstUseTime = std::chrono::minutes(2);
    static constexpr std::size_t kRetiredLinks = 4096;

    /// A new secret; nothing when no random bytes could be had.
    static std::optional<LinkSeal> create();

    /// The address of link `id` made at `now` (its token: the second it was made and its seal).
    ServiceAddress address(int id, Clock::time_point now) const;
    /// True when `address` is a link this service made, within its first-use time at `now`, and
    /// never let go of. Costs a MAC: fit to be asked of every head.
    bool opens(const ServiceAddress& address, Clock::time_point now) const;
    /// The key pair of link `address` (04‖X‖Y‖K and 04‖X‖Y), which follows from its address alone;
    /// nothing when this service did not make it. Costs a scalar multiplication.
    std::optional<crypto::KeyPair> keysOf(const ServiceAddress& address) const;
    /// The service let go of `address`'s link, which must not be taken as new again.
    void retire(const ServiceAddress& address, Clock::time_point now);

private:
    explicit LinkSeal(crypto::SecureBytes secret);
    /// The second the link's token says it was made, when its seal is this service's.
    std::optional<std::uint32_t> madeAt(const ServiceAddress& address) const;

    crypto::SecureBytes secret_;
    /// Links let go of while they could still be used first, by id: the second each was made.
    std::map<int, std::uint32_t> retired_;
    /// Links up to this id that are not held are refused: one after them was forgotten for room.
    int retiredFloor_ = 0;
};

} // namespace cardservice
