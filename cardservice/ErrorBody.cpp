/*
 * Builds the plain JSON error body {errorCode, detailMessage} and its wire text.
 */
#include "cardservice/ErrorBody.h"

namespace cardservice {

foundation::Json errorBody(std::string_view errorCode, std::string_view detailMessage) {
    return foundation::Json{{"errorCode", errorCode}, {"detailMessage", detailMessage}};
}

std::string errorBodyText(std::string_view errorCode, std::string_view detailMessage) {
    // When the text cannot be written, the wire gets {}.
    return foundation::jsonText(errorBody(errorCode, detailMessage)).value_or("{}");
}

} // namespace cardservice
