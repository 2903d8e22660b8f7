#pragma once

#include "dispatch/RequiresCpp20.h"

#include <cstdint>
#include <optional>

namespace net::inline quelvarin_platform {

/// Whether the system can reach a network: it has a default route or an up, non-loopback
/// interface with an address. The host or a test can force the answer.
class Reachability {
public:
    /// The flags word read for an address, with the platform's bit values.
    using Flags = std::uint32_t;
    static constexpr Flags reachableFlag = 2;
    static constexpr Flags connectionRequiredFlag = 4;

    static Reachability& shared();

    /// True when the flags for 0.0.0.0 can be read, are reachable and need no connection first.
    bool isReachable() const;
    /// The flags for the IPv4 zero address (0.0.0.0, port 0); nothing when the reachability
    /// reference cannot be created or its flags cannot be read.
    std::optional<Flags> flagsForIPv4Zero() const;

    /// Forces the answer (true: reachable; false: no flags set); nothing returns to the system's.
    void force(std::optional<bool> reachable);
    /// Forces the exact flags word (e.g. reachable plus connection-required); takes precedence
    /// over `force`. Nothing returns to what `force` or the system says.
    void forceFlags(std::optional<Flags> flags);
    /// Test hook: creating the reachability reference fails, so no flags can be read.
    void setReferenceCreationFails(bool fails);

private:
    std::optional<bool> forced_;
    std::optional<Flags> forcedFlags_;
    bool referenceCreationFails_ = false;
};

} // namespace net::inline quelvarin_platform
