/*
 * Picks the alert text for an unexpected reply body, falling back to the body as it arrived.
 */
#include "Quelvarin/service/ErrorBodyText.h"

#include "foundation/Json.h"

namespace quelvarin {

std::string errorBodyText(std::string_view body) {
    const auto parsed = foundation::parseJson(body);
    if (!parsed || !parsed->is_object() || !parsed->contains("errorCode")) {
        return std::string(body);
    }
    const auto message = parsed->find("detailMessage");
    // A message that is not text or is empty also falls back to the body.
    if (message == parsed->end() || !message->is_string() || message->get_ref<const std::string&>().empty()) {
        return std::string(body);
    }
    return message->get<std::string>();
}

} // namespace quelvarin
