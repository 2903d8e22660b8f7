#pragma once

#include "dispatch/RequiresCpp20.h"

#include <optional>
#include <string>
#include <string_view>

namespace foundation::inline quelvarin_platform {

/// A locale by identifier ("en_US", "en_GB", "en_IN"; "en-us" and "en_us" mean "en_US"), with its
/// keywords ("hi_IN@numbers=deva": Devanagari digits). The device locale is settable; a reset of the
/// shared objects (every test) makes it "en_US".
class Locale {
public:
    /// "en_US".
    Locale();
    explicit Locale(std::string_view identifier);

    /// The device's locale: the one set with `setCurrent`, else the one of `LANG`, else "en_US".
    static Locale current();
    static void setCurrent(const Locale& locale);

    /// The canonical identifier ("en_US", "hi_IN@numbers=deva").
    const std::string& identifier() const { return identifier_; }
    /// "en" of "en_US".
    std::string languageCode() const;
    /// "US" of "en_US"; nothing when the identifier names no region.
    std::optional<std::string> regionCode() const;

    bool operator==(const Locale&) const = default;

private:
    std::string identifier_;
};

} // namespace foundation::inline quelvarin_platform
