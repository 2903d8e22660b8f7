#include "foundation/Json.h"

#include <cmath>

namespace foundation {

std::optional<Json> parseJson(std::string_view text) {
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

namespace {
bool hasJsonForm(const Json& value) {
    if (value.is_number_float()) {
        return std::isfinite(value.get<double>());
    }
    if (value.is_structured()) {
        for (const auto& element : value) {
            if (!hasJsonForm(element)) {
                return false;
            }
        }
    }
    return true;
}
} // namespace

std::optional<std::string> jsonText(const Json& value) {
    if (!hasJsonForm(value)) {
        return std::nullopt;
    }
    try {
        return value.dump();
    } catch (const Json::exception&) {
        return std::nullopt; // invalid UTF-8 in a text
    }
}

} // namespace foundation
