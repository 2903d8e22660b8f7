#include "Quelvarin/views/ModuleTexts.h"

#include "foundation/Shared.h"

namespace quelvarin {

namespace {
struct ModuleTexts {
    std::string currencySymbol = "$";
    std::string countryCode = "IN";
    std::string errorColorHex;
};

ModuleTexts& texts() {
    return foundation::sharedInstance<ModuleTexts>();
}
} // namespace

std::string& currencySymbol() {
    return texts().currencySymbol;
}

std::string& countryCode() {
    return texts().countryCode;
}

std::string& errorColorHex() {
    return texts().errorColorHex;
}

void adoptModuleTexts(const std::optional<InitialMasterConfigModelResponse>& configuration) {
    const auto value = [&](const std::optional<std::string> InitialMasterConfigModelResponse::*field,
                           const char* fallback) {
        return configuration && (*configuration).*field ? *((*configuration).*field) : std::string(fallback);
    };
    errorColorHex() = value(&InitialMasterConfigModelResponse::error_color, "");
    currencySymbol() = value(&InitialMasterConfigModelResponse::currency, "$");
    countryCode() = value(&InitialMasterConfigModelResponse::country, "IN");
}

} // namespace quelvarin
