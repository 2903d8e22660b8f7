#pragma once

#include "dispatch/RequiresCpp20.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation::inline quelvarin_platform {

/// A random (version 4) universally unique identifier.
class Uuid {
public:
    /// A new random identifier.
    Uuid();
    /// Reads "E621E1F8-C36C-495A-93FC-0C247A3E6E5F" (either case); nothing for any other text.
    static std::optional<Uuid> fromString(std::string_view text);

    /// Upper-case hex in the 8-4-4-4-12 form.
    std::string uuidString() const;

    bool operator==(const Uuid&) const = default;

private:
    explicit Uuid(const std::array<std::uint8_t, 16>& bytes)
        : bytes_(bytes) {}

    std::array<std::uint8_t, 16> bytes_{};
};

} // namespace foundation::inline quelvarin_platform
