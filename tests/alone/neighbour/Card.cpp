/*
 * Returns a card's stored number unchanged, naming Card via namespace fixture.
 */
#include "Card.h"

using namespace fixture;

int cardNumber(const Card& card) {
    return card.number;
}
