#include "Quelvarin/models/NuvFetchPreferrenceModel.h"

namespace quelvarin {

void NuvFetchPreferrenceModel::mapping(foundation::Mapper& map) {
    map("allowedRuleConfig", allowedRuleConfig);
    map("disallowedRuleConfig", disallowedRuleConfig);
    map("atm", atm);
    map("pos", pos);
    map("ecom", ecom);
    map("international", international);
    map("contactless", contactless);
    map("dcc", dcc);
    map("nfc", nfc);
    // Read entry by entry: one entry that is no object costs no other channel its limit.
    std::optional<std::vector<std::optional<NuvLimitResult>>> entries;
    map("limitConfig", entries);
    if (entries) {
        limitConfig.emplace();
        for (auto& entry : *entries) {
            if (entry) {
                limitConfig->push_back(std::move(*entry));
            } else {
                limitsNotRead = true;
            }
        }
    } else {
        // Limits were sent, as something that is no list: which channel has which is not known.
        limitsNotRead = map.holds("limitConfig");
    }
    map("categoryLimitConfig", categoryLimitConfig);
}

} // namespace quelvarin
