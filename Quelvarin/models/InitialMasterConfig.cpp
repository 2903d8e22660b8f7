/*
 * Loads the bundled master configuration in three steps: it locates and reads the file, parses the
 * bytes as JSON and decodes them, then stores the record in the shared holder. The read and the
 * decode each pass on a missing input as nothing, so the load handles no errors of its own.
 */
#include "Quelvarin/models/InitialMasterConfig.h"

#include "Quelvarin/environment/NuvBundle.h"
#include "foundation/Bundle.h"
#include "foundation/Console.h"
#include "foundation/FileContents.h"
#include "foundation/Json.h"
#include "foundation/Shared.h"
#include "foundation/Url.h"

namespace quelvarin {

namespace {
constexpr const char* resourceName = "Initial_MasterConfig";
constexpr const char* resourceType = ".json";
} // namespace

InitialMasterConfig& InitialMasterConfig::shared() {
    return foundation::sharedInstance<InitialMasterConfig>();
}

std::optional<InitialMasterConfigModelResponse> InitialMasterConfig::loadInitialMasterConfig() {
    // Checked first so that a missing bundle leaves `data` as it was instead of clearing it.
    if (!NuvBundle::shared().frameworkBundle()) {
        return std::nullopt;
    }
    auto loaded = decodeInitialMasterConfig(readInitialMasterConfigData());
    // Prints the decoded record encoded back to JSON text, not the raw file.
    const auto text = loaded ? foundation::jsonText(foundation::encode(*loaded)) : std::nullopt;
    foundation::print("Initial Master JsonConfig>>> " + text.value_or("nil"));
    // Assigned even when `loaded` is empty, so a failed read or parse clears the previous
    // configuration.
    data = loaded;
    return loaded;
}

std::optional<std::string> InitialMasterConfig::readInitialMasterConfigData() {
    const auto bundle = NuvBundle::shared().frameworkBundle();
    const auto path = bundle ? bundle->pathForResource(resourceName, resourceType) : std::nullopt;
    if (!path) {
        return std::nullopt;
    }
    foundation::print("fileurl " + foundation::Url::fileUrl(*path).absoluteString());
    return foundation::dataOfFile(*path);
}

std::optional<InitialMasterConfigModelResponse>
InitialMasterConfig::decodeInitialMasterConfig(const std::optional<std::string>& bytes) {
    if (!bytes) {
        return std::nullopt;
    }
    const auto value = foundation::parseJson(*bytes);
    if (!value) {
        foundation::print("Error in Decoding jsons dataCorrupted: The given data was not valid JSON.");
        return std::nullopt;
    }
    return foundation::decode<InitialMasterConfigModelResponse>(*value);
}

} // namespace quelvarin
