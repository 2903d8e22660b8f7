/*
 * Returns a card's number raised by three, through the shared Card type.
 */
#include "Card.h"

int fourthNumber(const fixture::Card& card) {
    return card.number + 3;
}
