#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string>

namespace web::inline quelvarin_platform {

/// Why a load failed: a code of the URL-loading domain and a sentence for people.
struct Error {
    static constexpr const char* urlDomain = "URLErrorDomain";
    /// The load was stopped or replaced by another one.
    static constexpr int cancelled = -999;
    static constexpr int unsupportedUrl = -1002;
    static constexpr int fileDoesNotExist = -1100;
    static constexpr int noPermissionsToReadFile = -1102;

    int code = 0;
    std::string domain = urlDomain;
    std::string localizedDescription;
};

} // namespace web::inline quelvarin_platform
