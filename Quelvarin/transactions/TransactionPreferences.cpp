/*
 * Walks the optional chain from the configuration through its card management config to its card
 * preferences, and searches those preferences and their sections. A missing link at any step gives
 * an empty list or nothing instead of an error. The results are copies of the configuration's
 * entries.
 */
#include "Quelvarin/transactions/TransactionPreferences.h"

#include "Quelvarin/models/InitialMasterConfig.h"

#include <algorithm>

namespace quelvarin {

std::vector<CardPreferenceModelResponse>
cardPreferences(const std::optional<InitialMasterConfigModelResponse>& configuration) {
    // An absent configuration is treated the same as one without preferences.
    if (!configuration || !configuration->cardManagementConfig ||
        !configuration->cardManagementConfig->cardPreferences) {
        return {};
    }
    return *configuration->cardManagementConfig->cardPreferences;
}

std::vector<CardPreferenceModelResponse> loadedCardPreferences() {
    // Reads the shared configuration on every call, so the result follows the configuration loaded
    // last.
    return cardPreferences(InitialMasterConfig::shared().data);
}

std::optional<CardPreferenceModelResponse>
firstPreference(const std::vector<CardPreferenceModelResponse>& preferences, CardHeaderType kind) {
    const auto found = std::find_if(preferences.begin(), preferences.end(),
                                    [kind](const auto& preference) { return preference.header_key == kind; });
    // Only the first match counts; later preferences of the same kind are ignored.
    return found == preferences.end() ? std::nullopt : std::optional(*found);
}

std::optional<CardSectionListModelResponse>
raiseIssueSection(const std::vector<CardPreferenceModelResponse>& preferences, std::int64_t seqNo) {
    // Only the first raise-issue preference is searched, so a matching section in a later one is
    // never found.
    const auto preference = firstPreference(preferences, CardHeaderType::raiseIssue);
    if (!preference || !preference->sectionList) {
        return std::nullopt;
    }
    const auto& sections = *preference->sectionList;
    const auto found = std::find_if(sections.begin(), sections.end(),
                                    [seqNo](const auto& section) { return section.seq_no == seqNo; });
    // With duplicate `seq_no` values, the first section in list order is returned.
    return found == sections.end() ? std::nullopt : std::optional(*found);
}

} // namespace quelvarin
