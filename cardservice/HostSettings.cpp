#include "cardservice/HostSettings.h"

namespace cardservice {

foundation::Json HostSettings::toJson() const {
    foundation::Json json{{"dynamicURLString", dynamicURLString}, {"serverPublicString", serverPublicString}};
    if (privateKeyString) {
        json["privateKeyString"] = std::string(privateKeyString->view());
    }
    if (certificatePem) {
        json["certificatePem"] = *certificatePem;
    }
    json["nuvTenantName"] = nuvTenantName;
    json["nuvCDParams"] = nuvCDParams;
    return json;
}

HostSettings HostSettings::fromJson(const foundation::Json& json) {
    const auto field = [&](const char* key, foundation::Json::value_t type) -> const foundation::Json* {
        const auto value = json.is_object() ? json.find(key) : json.end();
        return value != json.end() && value->type() == type ? &*value : nullptr;
    };
    const auto text = [&](const char* key) -> const std::string* {
        const auto* value = field(key, foundation::Json::value_t::string);
        return value ? &value->get_ref<const std::string&>() : nullptr;
    };
    HostSettings settings;
    if (const auto* value = text("dynamicURLString")) {
        settings.dynamicURLString = *value;
    }
    if (const auto* value = text("serverPublicString")) {
        settings.serverPublicString = *value;
    }
    if (const auto* value = text("privateKeyString")) {
        settings.privateKeyString = crypto::SecretText(*value);
    }
    if (const auto* value = text("certificatePem")) {
        settings.certificatePem = *value;
    }
    if (const auto* value = text("nuvTenantName")) {
        settings.nuvTenantName = *value;
    }
    if (const auto* value = field("nuvCDParams", foundation::Json::value_t::object)) {
        settings.nuvCDParams = *value;
    }
    return settings;
}

} // namespace cardservice
