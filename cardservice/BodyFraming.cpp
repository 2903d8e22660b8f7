#include "cardservice/BodyFraming.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <strings.h>

namespace cardservice {

namespace {

constexpr const char* kLengthHeader = "Content-Length";
constexpr const char* kEncodingHeader = "Transfer-Encoding";

bool plainDecimal(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

/// Whether the decimal `text` is above `limit`, without overflowing whatever its length.
bool above(const std::string& text, std::size_t limit) {
    std::size_t value = 0;
    for (const char digit : text) {
        value = value * 10 + static_cast<std::size_t>(digit - '0');
        if (value > limit) {
            return true;
        }
    }
    return false;
}

} // namespace

BodyFraming bodyFramingOf(const httplib::Request& request, std::size_t limit) {
    const std::size_t lengths = request.get_header_value_count(kLengthHeader);
    const std::size_t encodings = request.get_header_value_count(kEncodingHeader);
    if (lengths + encodings > 1) {
        return BodyFraming::Invalid;
    }
    if (encodings == 1) {
        return strcasecmp(request.get_header_value(kEncodingHeader).c_str(), "chunked") == 0
                   ? BodyFraming::Chunked
                   : BodyFraming::Invalid;
    }
    if (lengths == 0) {
        return BodyFraming::None;
    }
    const std::string length = request.get_header_value(kLengthHeader);
    if (!plainDecimal(length)) {
        return BodyFraming::Invalid;
    }
    return above(length, limit) ? BodyFraming::TooLarge : BodyFraming::Length;
}

bool carriesBody(const httplib::Request& request, BodyFraming framing) {
    switch (framing) {
    case BodyFraming::None:
        return false;
    case BodyFraming::Length:
        return request.get_header_value(kLengthHeader).find_first_not_of('0') != std::string::npos;
    case BodyFraming::Chunked:
    case BodyFraming::TooLarge:
    case BodyFraming::Invalid:
        return true;
    }
    return true;
}

} // namespace cardservice
