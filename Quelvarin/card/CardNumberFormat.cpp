#include "Quelvarin/card/CardNumberFormat.h"

#include "foundation/Text.h"

#include <sstream>
#include <vector>

namespace quelvarin {

namespace {

/// Characters of a masked number's last group that stay in clear.
constexpr std::size_t clearTrailingCharacters = 4;

/// The last group with all but its last four characters masked: a number longer than 16 keeps
/// more than four characters in its last group, and a display shows no more than four at the end.
std::string maskedLastGroup(const std::string& group) {
    auto characters = foundation::graphemes(group);
    if (characters.size() <= clearTrailingCharacters) {
        return group;
    }
    const auto clearFrom = characters.size() - clearTrailingCharacters;
    std::string masked(clearFrom, 'X');
    for (auto character = characters.begin() + static_cast<std::ptrdiff_t>(clearFrom);
         character != characters.end(); ++character) {
        masked += *character;
    }
    return masked;
}

} // namespace

std::string formatCardNumber(std::string_view cardNo) {
    // Blanks and line breaks a card service puts between its own groups are no characters of the
    // number: counted, they would move its last four out of the last group.
    const auto number =
        foundation::filtering(cardNo, foundation::CharacterSet::whitespacesAndNewlines().inverted());
    const auto characters = foundation::graphemes(number);
    if (characters.size() < shortestGroupedCardNumber) {
        return number;
    }
    std::string grouped;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        grouped += characters[index];
        if (index == 3 || index == 7 || index == 11) {
            grouped += ' ';
        }
    }
    return grouped;
}

std::string maskedCardNumber(std::string_view cardNumber) {
    std::vector<std::string> pieces;
    std::istringstream stream{std::string(cardNumber)};
    for (std::string piece; stream >> piece;) {
        pieces.push_back(piece);
    }
    if (pieces.size() < 4) {
        return std::string(foundation::graphemeCount(cardNumber), 'X');
    }
    return pieces[0] + " XXXX XXXX " + maskedLastGroup(pieces[3]);
}

} // namespace quelvarin
