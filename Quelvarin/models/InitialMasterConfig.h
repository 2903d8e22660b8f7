#pragma once

#include "Quelvarin/models/InitialMasterConfigModelResponse.h"

#include <optional>
#include <string>

namespace quelvarin {

/// The one holder of the decoded master configuration, resource "Initial_MasterConfig" of type
/// ".json" in the framework bundle. Every load reads the file again and replaces `data`.
class InitialMasterConfig {
public:
    /// The shared holder, created on first use.
    static InitialMasterConfig& shared();

    /// Reads and decodes the file, prints it, stores the result in `data` (also when there is none)
    /// and returns it. Without the framework bundle the load stops: nothing is returned and `data`
    /// is left as it was.
    std::optional<InitialMasterConfigModelResponse> loadInitialMasterConfig();
    /// The bytes of the file; nothing when the bundle or the resource is missing or unreadable.
    std::optional<std::string> readInitialMasterConfigData();
    /// The record of the bytes; nothing without bytes or when they are not valid JSON
    /// ("Error in Decoding jsons" is printed then). Any valid JSON gives a record.
    std::optional<InitialMasterConfigModelResponse>
    decodeInitialMasterConfig(const std::optional<std::string>& data);

    /// The last loaded configuration; empty until the first load and after a failed one.
    std::optional<InitialMasterConfigModelResponse> data;
};

} // namespace quelvarin
