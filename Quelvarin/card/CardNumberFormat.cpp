#include "Quelvarin/card/CardNumberFormat.h"

#include <sstream>
#include <vector>

namespace quelvarin {

std::string formatCardNumber(std::string_view cardNo) {
    if (cardNo.size() < shortestGroupedCardNumber) {
        return std::string(cardNo);
    }
    std::string grouped;
    for (std::size_t index = 0; index < cardNo.size(); ++index) {
        grouped += cardNo[index];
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
        std::string masked;
        for (const char character : cardNumber) {
            masked += character == ' ' ? ' ' : 'X';
        }
        return masked;
    }
    return pieces[0] + " XXXX XXXX " + pieces[3];
}

} // namespace quelvarin
