#pragma once

#include "Quelvarin/models/NuvLimitResult.h"
#include "foundation/JsonMapper.h"

#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// The channel switches and limits of a "fetchPreferences" reply.
struct NuvFetchPreferrenceModel {
    std::optional<std::string> allowedRuleConfig;
    std::optional<std::string> disallowedRuleConfig;
    std::optional<bool> atm;
    std::optional<bool> pos;
    std::optional<bool> ecom;
    std::optional<bool> international;
    std::optional<bool> contactless;
    std::optional<bool> dcc;
    std::optional<bool> nfc;
    std::optional<std::vector<NuvLimitResult>> limitConfig;
    std::optional<std::string> categoryLimitConfig;
    /// Not a reply field: some daily limit is not known, so a channel left out of `limitConfig` has
    /// a limit that is not known either (not "none set"). So it is when an entry of "limitConfig"
    /// could not be read (null, text, a number: `limitConfig` keeps the entries that could), when
    /// "limitConfig" came as another kind of value than a list, and when these preferences were
    /// written from confirmed changes alone, no reply having been read.
    bool limitsNotRead = false;

    void mapping(foundation::Mapper& map);
};

} // namespace quelvarin
