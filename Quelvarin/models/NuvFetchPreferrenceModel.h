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
    /// Not a reply field: these preferences were written from confirmed changes alone, no reply was
    /// read, so a channel left out of `limitConfig` has a limit that is not known (not "none set").
    bool limitsNotRead = false;

    void mapping(foundation::Mapper& map) {
        map("allowedRuleConfig", allowedRuleConfig);
        map("disallowedRuleConfig", disallowedRuleConfig);
        map("atm", atm);
        map("pos", pos);
        map("ecom", ecom);
        map("international", international);
        map("contactless", contactless);
        map("dcc", dcc);
        map("nfc", nfc);
        map("limitConfig", limitConfig);
        map("categoryLimitConfig", categoryLimitConfig);
    }
};

} // namespace quelvarin
