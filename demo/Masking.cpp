#include "Masking.h"

#include "foundation/CharacterSet.h"
#include "foundation/Text.h"

namespace demo {

std::string maskedCardNumber(std::string_view number) {
    // Counted in characters, without the blanks a card service may send between its groups: whatever
    // the digits' script or the bytes they take, only the last four show.
    const auto characters = foundation::graphemes(
        foundation::filtering(number, foundation::CharacterSet::whitespacesAndNewlines().inverted()));
    // A number too short to keep four digits back is hidden whole.
    const std::size_t shown = characters.size() > 8 ? 4 : 0;
    std::string text;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (i > 0 && i % 4 == 0) {
            text += ' ';
        }
        text += i + shown >= characters.size() ? characters[i] : "*";
    }
    return text;
}

std::string masked(std::string_view secret) {
    return std::string(secret.size(), '*');
}

} // namespace demo
