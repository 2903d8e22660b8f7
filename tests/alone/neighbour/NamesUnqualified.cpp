#include "Card.h"

// `Card` is found only through the `using namespace` of the file before it in the batch.
int secondNumber(const Card& card) {
    return card.number + 1;
}
