#include "Masking.h"

namespace demo {

std::string maskedCardNumber(std::string_view number) {
    // A number too short to keep four digits back is hidden whole.
    const std::size_t shown = number.size() > 8 ? 4 : 0;
    std::string text;
    for (std::size_t i = 0; i < number.size(); ++i) {
        if (i > 0 && i % 4 == 0) {
            text += ' ';
        }
        text += i + shown >= number.size() ? number[i] : '*';
    }
    return text;
}

std::string masked(std::string_view secret) {
    return std::string(secret.size(), '*');
}

} // namespace demo
