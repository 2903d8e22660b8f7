#pragma once

#include "Quelvarin/models/CardHeaderType.h"
#include "Quelvarin/models/CardPreferenceModelResponse.h"
#include "Quelvarin/models/CardSectionListModelResponse.h"
#include "Quelvarin/models/InitialMasterConfigModelResponse.h"

#include <optional>
#include <vector>

// How the statements screens read their preferences of the master configuration.

namespace quelvarin {

/// The card preferences of `configuration`, in file order; none when any link is missing.
std::vector<CardPreferenceModelResponse>
cardPreferences(const std::optional<InitialMasterConfigModelResponse>& configuration);

/// The card preferences of the configuration loaded last (`InitialMasterConfig::shared().data`).
std::vector<CardPreferenceModelResponse> loadedCardPreferences();

/// The first preference of kind `kind` in list order; none when no preference is of that kind.
std::optional<CardPreferenceModelResponse>
firstPreference(const std::vector<CardPreferenceModelResponse>& preferences, CardHeaderType kind);

/// The first section, in list order, of the first "raise_issue" preference whose `seq_no` is
/// `seqNo`; none when any link is missing.
std::optional<CardSectionListModelResponse>
raiseIssueSection(const std::vector<CardPreferenceModelResponse>& preferences, std::int64_t seqNo);

} // namespace quelvarin
