#pragma once

#include "dispatch/RequiresCpp20.h"

#include <memory>
#include <string>

namespace foundation::inline quelvarin_platform {
class Bundle;
}

namespace quelvarin {

/// Which language the screens speak: the code in the user default "AppleLang".
class LocalizationSystem {
public:
    LocalizationSystem();
    static LocalizationSystem& shared();

    /// The text under "AppleLang"; "en" when it is unset or not a text.
    std::string getLanguage() const;

    /// The main bundle when the object was made; read by nothing.
    std::shared_ptr<foundation::Bundle> bundle;
};

} // namespace quelvarin
